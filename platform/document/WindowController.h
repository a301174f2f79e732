#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace platform {

class Document;

// Owns one top-level window of a document. The window is made on the first window() request
// (loadWindow(), then windowDidLoad()). A click on the window's close button does not close it
// directly: the controller asks its document, which may ask the user about unsaved changes and
// then closes the window (close()) or the whole document.
class WindowController : public QObject {
    Q_OBJECT
public:
    WindowController();
    // Takes ownership of a top-level window.
    explicit WindowController(std::unique_ptr<QWidget> window);
    ~WindowController() override;

    // The window, loaded on the first request; nullptr when loading made none.
    virtual QWidget* window();
    bool isWindowLoaded() const;
    // Takes ownership of a top-level window (the previous one is destroyed).
    void setWindow(std::unique_ptr<QWidget> window);

    Document* document() const;
    // Called by Document::addWindowController and removeWindowController.
    virtual void setDocument(Document* document);

    // Closing this window closes the whole document, even while it has other windows.
    bool shouldCloseDocument() const;
    void setShouldCloseDocument(bool shouldCloseDocument);

    // Shows the window and brings it to the front.
    void showWindow();
    // Closes the window without asking anything.
    void close();

    // Sets the window's title from the document's display name and its modified mark from the
    // document's edited state.
    virtual void synchronizeWindowTitleWithDocumentName();
    // "Name[*] — Application" (the placeholder shows the modified mark).
    virtual QString windowTitleForDocumentDisplayName(const QString& displayName) const;

protected:
    // Makes the window with setWindow(); the default makes none.
    virtual void loadWindow();
    virtual void windowWillLoad();
    virtual void windowDidLoad();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adoptWindow(QWidget* window);
    void windowShouldClose();

    QPointer<QWidget> mWindow;
    QPointer<Document> mDocument;
    bool mShouldCloseDocument = false;
    bool mClosing = false;
    bool mLoading = false;
};

} // namespace platform
