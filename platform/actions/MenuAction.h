#pragma once

#include <QAction>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// A menu item that sends its action along the responder chain of its window when triggered, and
// takes its enabled state, title and check mark from that chain's validation.
class MenuAction : public QAction {
    Q_OBJECT
public:
    MenuAction(const QString& actionName, const QString& title, QWidget* targetWindow, QObject* parent = nullptr);
    ~MenuAction() override;

    const QString& actionName() const { return mActionName; }
    // The window whose responder chain receives the action; null once it is gone.
    QWidget* targetWindow() const { return mTargetWindow; }

    // The title as plain text; the item's text() escapes ampersands.
    const QString& title() const { return mTitle; }
    void setTitle(const QString& title);
    // The title the item was made with.
    const QString& defaultTitle() const { return mDefaultTitle; }

    // Asks the target of the action whether the item is enabled and applies its answer, title and
    // check mark; disabled when nobody responds. Returns the enabled state.
    bool validate();

private:
    void send();

    QString mActionName;
    QString mTitle;
    QString mDefaultTitle;
    QPointer<QWidget> mTargetWindow;
};

} // namespace platform
