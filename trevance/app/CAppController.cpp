#include "trevance/app/CAppController.h"

#include "platform/application/Application.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/document/Document.h"
#include "platform/document/DocumentController.h"
#include "platform/services/Log.h"

CAppController::CAppController(platform::DocumentController& documents, QObject* parent)
    : QObject(parent), mDocuments(documents)
{
    addAction(QStringLiteral("newDocument"), [this](QObject*) { newDocument(); });
    addAction(QStringLiteral("openDocument"), [this](QObject*) { openDocument(); });
    addAction(QStringLiteral("terminate"), [this](QObject*) { terminate(); });
    connect(&mDocuments, &platform::DocumentController::lastDocumentClosed, this, &CAppController::terminate);
}

CAppController::~CAppController() = default;

void CAppController::registerDefaults()
{
    platform::UserDefaults::standard().registerDefaults({{kStartupCreateNewDocumentKey, true}});
}

void CAppController::connectTerminationRequests(platform::Application& application)
{
    connect(&application, &platform::Application::terminationRequested, this, &CAppController::terminate);
}

bool CAppController::shouldCreateNewDocumentAtStartup() const
{
    return platform::UserDefaults::standard().boolForKey(kStartupCreateNewDocumentKey, true);
}

void CAppController::openLaunchDocuments(const QStringList& files)
{
    for (const QString& file : files)
        mDocuments.openDocumentWithContentsOfFile(file);
    if (!mDocuments.documents().isEmpty())
        return;
    // Without a window a Linux application has nothing to show and could not be quit by the
    // user, so a launch that opened nothing opens an untitled document even when the
    // preference is off.
    if (!shouldCreateNewDocumentAtStartup())
        platform::Log::write(QStringLiteral("Nothing to open at launch: opening an untitled document"));
    mDocuments.newDocument();
}

void CAppController::openRequestedDocuments(const QStringList& files)
{
    for (const QString& file : files)
        mDocuments.openDocumentWithContentsOfFile(file);
    if (!files.isEmpty())
        return;
    if (mDocuments.documents().isEmpty()) {
        mDocuments.newDocument();
        return;
    }
    platform::Document* front = mDocuments.currentDocument();
    (front ? front : mDocuments.documents().last())->showWindows();
}

void CAppController::newDocument()
{
    mDocuments.newDocument();
}

void CAppController::openDocument()
{
    mDocuments.openDocument();
}

void CAppController::terminate()
{
    mDocuments.reviewUnsavedDocumentsThenQuit();
}
