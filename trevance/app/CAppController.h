#pragma once

#include "platform/actions/ActionTarget.h"

#include <QLatin1StringView>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace platform {
class Application;
class DocumentController;
} // namespace platform

// The application's menu target at the end of every responder chain: New, Open and Quit. It
// runs the quit sequence when the user quits, when the last document window closes (a Linux
// application has nothing left to show then) and when the session asks the process to end.
// Main thread only.
class CAppController : public QObject, public platform::ActionTarget {
    Q_OBJECT
public:
    // "CreateNewDocumentAtStartup": open an untitled document when a launch opens no file.
    static constexpr QLatin1StringView kStartupCreateNewDocumentKey{"CreateNewDocumentAtStartup"};

    explicit CAppController(platform::DocumentController& documents, QObject* parent = nullptr);
    ~CAppController() override;

    // Registers the application's preference defaults.
    static void registerDefaults();

    // SIGTERM and SIGINT run the quit sequence.
    void connectTerminationRequests(platform::Application& application);

    // The launch: opens the files (open requests from the command line or the file manager);
    // when none opened, an untitled document.
    void openLaunchDocuments(const QStringList& files);
    bool shouldCreateNewDocumentAtStartup() const;
    // A later launch's files, handed over by the running instance: each is opened (or brought
    // to the front); a launch without files brings the front document forward, or opens an
    // untitled one when none is open.
    void openRequestedDocuments(const QStringList& files);

    void newDocument();
    void openDocument();
    // The quit sequence: every edited document is asked about in turn; the event loop ends when
    // all of them are closed.
    void terminate();

private:
    platform::DocumentController& mDocuments;
};
