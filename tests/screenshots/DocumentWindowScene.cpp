#include "tests/screenshots/DocumentWindowScene.h"

#include "tests/trevance/views/GridTestDocument.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/document/DocumentFile.h"
#include "trevance/views/CDocumentView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>

namespace scenes {
namespace {

// Names that the task column must cut, among the generated ones.
void giveLongNames(CModel& model)
{
    const struct {
        unsigned row;
        const char* name;
    } names[] = {
        {1, "Practise the piano for half an hour before dinner"},
        {4, "Water the plants"},
        {9, "Call grandmother and ask about the garden, the cat and the neighbours"},
        {12, "Floss"},
    };
    for (const auto& n : names)
        if (n.row < model.rowCount())
            model.taskAtIndex(n.row)->setName(QString::fromUtf8(n.name));
}

} // namespace

DocumentWindowScene::DocumentWindowScene(int tasks, QSize size)
    : mPreferences({mFolder.path(), QStringLiteral("com.zorvane.Trevance"), QStringLiteral("scenes")})
    , mController(std::make_unique<platform::DocumentController>())
{
    mController->setRecentDocumentsFile(QDir(mFolder.path()).filePath(QStringLiteral("RecentDocuments.plist")));
    CDocument::registerDocumentType(*mController);
    gridtest::GridDocumentShape shape;
    shape.tasks = tasks;
    const auto model = gridtest::generatedGridModel(kToday, shape);
    giveLongNames(*model);
    // The saved frame: origin bottom-left on a 1280 x 1024 screen.
    const QString frame =
        QStringLiteral("40 %1 %2 %3 0 0 1280 1024").arg(1024 - 40 - size.height()).arg(size.width()).arg(size.height());
    const QString path = QDir(mFolder.path()).filePath(QStringLiteral("Habits.trevance"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(trevance::documentData(*model, QString(CModel::sDocumentTypeName), frame).value());
    file.close();
    mDocument = static_cast<CDocument*>(mController->openDocumentWithContentsOfFile(path));
    if (!mDocument)
        return;
    QWidget* window = documentWindow();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    resize(window->size());
    window->setParent(this, window->windowFlags() & ~Qt::Window);
    layout->addWidget(window);
    window->show();
    // Shown and made active here, as a user's front window is, so that selections show their
    // active colours (a virtual X server has no window manager to activate it).
    show();
    activateWindow();
    QApplication::processEvents();
}

DocumentWindowScene::~DocumentWindowScene()
{
    // The window goes back to its controller, which closes it with the document.
    if (QWidget* window = documentWindow()) {
        layout()->removeWidget(window);
        window->hide();
        window->setParent(nullptr);
    }
    mController.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* DocumentWindowScene::documentWindow() const
{
    return mDocument ? mDocument->windowController()->window() : nullptr;
}

CDocumentView* DocumentWindowScene::documentView() const
{
    QWidget* window = documentWindow();
    return window ? window->findChild<CDocumentView*>() : nullptr;
}

} // namespace scenes
