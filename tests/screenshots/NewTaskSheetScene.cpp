// The new-task sheet as a user first sees it: the name, the start day in the short date format
// and the target range, over a document-sized window.
#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "tests/screenshots/Scene.h"
#include "trevance/sheets/CNewTaskSheetController.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

namespace {

std::unique_ptr<QWidget> makeNewTaskSheet()
{
    // The parent window and the controller stay until the program ends; the scene is the sheet.
    auto* parent = new QMainWindow;
    parent->resize(560, 400);
    parent->show();
    auto* controller = new CNewTaskSheetController(parent, trevance::TargetRangeInfo{3, 5, true},
                                                   QStringLiteral("Untitled Task"), CFixedDate(2026, 7, 5));
    controller->setParent(parent);
    if (!controller->runWithEndTarget([](std::optional<QVariant>) {}))
        return std::make_unique<QWidget>();
    QApplication::processEvents();
    return std::unique_ptr<QWidget>(controller->sheet());
}

const scenes::Registration sNewTaskSheet(QStringLiteral("NewTaskSheet"), makeNewTaskSheet);

} // namespace
