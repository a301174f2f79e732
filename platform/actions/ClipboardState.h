#pragma once

#include <QObject>
#include <QStringList>

namespace platform {

// What the clipboard holds, cached: the MIME types are read once each time the clipboard
// announces a change (QClipboard::dataChanged), so menu validation never waits for the owner of
// the clipboard to answer a format query. Main thread only.
class ClipboardState : public QObject {
    Q_OBJECT
public:
    // The application's instance, made on first use after the application object and destroyed
    // with it.
    static ClipboardState& shared();

    const QStringList& formats() const { return mFormats; }
    bool hasFormat(const QString& mimeType) const;
    // Plain text in any encoding ("text/plain", "text/plain;charset=...").
    bool hasText() const;

signals:
    // The cached formats were read again.
    void changed();

private:
    explicit ClipboardState(QObject* parent);
    void refresh();

    QStringList mFormats;
};

} // namespace platform
