/*
 * Copies tasks to the clipboard in two forms at once: their names as plain text and, when it can
 * be built, the application's own task data. Other programs can use the text, while the task
 * format carries more than names.
 */
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/TaskPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// The caller owns the returned object. Walking the model's rows also leaves out selected rows
// beyond its end. Tasks named Read and Walk give the text "Read\nWalk\n".
QMimeData* CDocumentWindowController::mimeDataForRowSelection(const CModel& model, const RowSelection& rows)
{
    QString text;
    trevance::TaskList tasks;
    // Ascending row order, whatever order the rows were selected in.
    for (unsigned row = 0; row < model.rowCount(); ++row) {
        if (!rows.contains(row))
            continue;
        const std::shared_ptr<CTask>& task = model.taskAtIndex(row);
        text += QStringLiteral("%1\n").arg(task->name());
        tasks.push_back(task);
    }
    auto* data = new QMimeData;
    data->setText(text);
    const QByteArray tasksData = trevance::tasksPasteboardData(tasks);
    // Null data means there is no task format to offer, so the type is left out and only the text
    // remains.
    if (!tasksData.isNull())
        data->setData(trevance::kTrevanceTasksMimeType, tasksData);
    return data;
}

void CDocumentWindowController::putRowSelection(const RowSelection& rows) const
{
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(mimeDataForRowSelection(mModel, rows));
}

void CDocumentWindowController::putSelectedRowsOnPasteboard() const
{
    putRowSelection(mRowSelection);
}
