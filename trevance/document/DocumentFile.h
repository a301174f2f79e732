#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class CModel;
class QWidget;

namespace trevance {

// The alert shown when a file's format is more recent than the application reads.
extern const QString kIncompatibleVersionTitle;
extern const QString kIncompatibleVersionMessage;

struct DocumentReadResult {
    bool ok = false;
    // Why the document cannot be opened; empty on success.
    QString errorString;
    // The failure has been shown to the user (the alert of a more recent format).
    bool alertShown = false;
    // The saved frame of the document window ("PlatformValues"/"PlatformDesktop"/"WindowFrame"),
    // to restore when the window loads.
    std::optional<QString> windowFrameString;
};

// Reads a document file of the given type into the model. A file of a more recent format shows
// the critical alert "Incompatible File Version" (over parent's window, when given) and fails;
// every other refusal fails without an alert. On failure the model is unchanged and the document
// must not open.
DocumentReadResult readDocumentData(CModel& model, const QByteArray& data, const QString& type,
                                    QWidget* parent = nullptr);

// The document file of the model, with {"PlatformDesktop": {"WindowFrame": windowFrameString}}
// as its platform values when a frame is given. A null QByteArray when the writer refuses; the
// reason then goes to outError when it is not null.
QByteArray documentData(const CModel& model, const QString& type, const std::optional<QString>& windowFrameString,
                        QString* outError = nullptr);

} // namespace trevance
