// A document window with a rename open on a task whose name is being typed over: the editor in
// the task column's row, the other rows drawn as usual.
#include "tests/screenshots/DocumentWindowScene.h"
#include "tests/screenshots/Scene.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/views/CDocumentView.h"
#include "trevance/views/CTasksGridView.h"

#include <QApplication>
#include <QLineEdit>

namespace {

std::unique_ptr<QWidget> makeRenameScene()
{
    auto scene = std::make_unique<scenes::DocumentWindowScene>(30, QSize(900, 600));
    CDocumentView* view = scene->documentView();
    if (!view)
        return scene;
    CDocument* document = scene->document();
    document->windowController()->setRowSelection({3});
    view->makeTasksViewFirstResponder();
    view->initiateRenameForSelectedRow();
    if (QLineEdit* editor = view->tasksGridView()->fieldEditor()) {
        editor->setText(QStringLiteral("Practise the violin every evening"));
        editor->setCursorPosition(editor->text().size());
    }
    QApplication::processEvents();
    return scene;
}

const scenes::Registration sRename(QStringLiteral("document-rename"), makeRenameScene);

} // namespace
