#pragma once

#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "platform/actions/ActionTarget.h"
#include "platform/document/Document.h"
#include "trevance/model/CTargetRange.h"
#include "trevance/model/CTask.h"
#include "trevance/model/TargetRangeInfo.h"
#include "trevance/model/TaskComparator.h"
#include "trevance/model/TaskListReading.h"

#include <QLatin1StringView>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CDocumentWindowController;
class CModel;
class CNewTaskSheetController;
class CTaskStartDateSheetController;
class CTask;
class QMimeData;

namespace platform {
class DocumentController;
struct DocumentType;
} // namespace platform

// One open document file or untitled document: it owns its model, makes its window controller,
// reads and writes its file through the document file format, and carries the document's menu
// commands with undo (50 levels). Whether it is edited follows its undo manager alone.
// Main thread only.
class CDocument : public platform::Document, public platform::ActionTarget {
    Q_OBJECT
public:
    // The file extension of documents (the type name is CModel::sDocumentTypeName).
    static constexpr QLatin1StringView sDocumentExtension{"trevance"};

    CDocument();
    ~CDocument() override;

    // The type for the document controller: "Zorvane Trevance Document", extension "trevance".
    static platform::DocumentType documentType();
    static void registerDocumentType(platform::DocumentController& controller);

    CModel& model() const { return *mModel; }
    CDocumentWindowController* windowController() const;

    // The window frame read from the file, for the window controller to apply.
    const std::optional<QString>& windowFrameStringToRestore() const { return mWindowFrameStringToRestore; }
    void setWindowFrameStringToRestore(const std::optional<QString>& frame) { mWindowFrameStringToRestore = frame; }

    // Names the open (or newest) undo step.
    void setActionName(const QString& name);
    // True while a task name is being edited in place.
    bool isBusy() const;
    // Ends an edit in progress (a task rename) so that it is part of the document; quit and
    // autosave call it first instead of asking isBusy.
    virtual void commitEditing();

    platform::Result<QByteArray> dataRepresentationOfType(const QString& type) override;
    platform::Result<void> loadDataRepresentation(const QByteArray& data, const QString& type) override;
    qint64 maximumFileSize() const override;
    platform::Result<void> revertToSavedFromFile(const QString& path, const QString& type) override;
    void makeWindowControllers() override;

    // The menu commands. Each checks its own preconditions; a refused request beeps.
    // A task named uniqueTaskName, starting today with the default target range, after the last
    // row ("New Task").
    void newTask();
    // The menu's New Task: opens the new-task sheet on the document window with the default
    // target range, uniqueTaskName and today; on OK the task is made ("New Task"). Refused with a
    // beep while the window runs another sheet or has none.
    void runNewTaskSheet();
    // The end of the new-task sheet: unless it was cancelled, actionNewTask with its value.
    void endNewTaskSheet(const std::optional<QVariant>& value);
    // Makes the task the new-task sheet describes ("New Task").
    void actionNewTask(const QString& name, const CFixedDate& startDate, const trevance::TargetRangeInfo& info);
    CNewTaskSheetController* newTaskSheetController() const { return mNewTaskSheetController.get(); }
    // The start-date sheet over the window, proposing a day; its OK changes the selected tasks' start.
    void runTaskStartDateSheet(const CFixedDate& proposed);
    void endTaskStartDateSheet(const std::optional<QVariant>& value);
    CTaskStartDateSheetController* taskStartDateSheetController() const { return mTaskStartDateSheetController.get(); }
    void actionDelete();
    void actionCut();
    void internalCopy();
    // Pastes the clipboard's tasks after the last row ("Paste Task").
    void actionPaste();
    void goToToday();
    void selectAll();

    // The sorts ("Sort by Name", "Sort by Due Date", "Sort by Priority", "Sort by Trevance"),
    // each refused without tasks.
    void sortTasksByName();
    void sortTasksByDueDate();
    void sortTasksByPriority();
    void sortTasksByTrevance();

    // Runs the start-date sheet for the document, proposing a day; the sheet ends in
    // actionChangeTaskStartDate. Tests install one; without one the start-date sheet runs.
    using StartDateSheetRunner = std::function<void(CDocument& document, const CFixedDate& proposed)>;
    static void setStartDateSheetRunner(StartDateSheetRunner runner);
    // Opens the start-date sheet with the earliest start day among the selected tasks.
    void changeTaskStartDate();
    // None without selected rows.
    std::optional<CFixedDate> earliestStartDateOfSelectedTasks() const;
    // Moves the start day of the selected tasks ("Change Start Date"). Refused without selected
    // rows and when a task would need more day records than a task may hold.
    void actionChangeTaskStartDate(const CFixedDate& date);

    // The countdown switches: no undo step, so the document is not marked edited.
    void toggleCountdownPast();
    void toggleCountdownPresent();
    void toggleCountdownFuture();

    // Whether the clipboard holds the private tasks type (as last announced, never waiting).
    static bool tasksOnPasteboard();

    // The undoable workers; each registers its inverse and lets the grid size be recomputed.
    void newTaskWithNameStartDateTargetRangeInfo(const QString& name, const CFixedDate& startDate,
                                                 const trevance::TargetRangeInfo& info);
    void deleteSelectedTasksCopying(bool copying);
    // Inserts the tasks of the clipboard data before row; false (nothing changes) when it holds
    // no tasks type or the data are not valid tasks. An empty list pastes nothing and answers true.
    bool pasteFromMimeDataBeforeRow(const QMimeData* data, unsigned row);
    // The tasks of clipboard or drag data, checked as a file's tasks are; an error when the data
    // hold no tasks type or no valid tasks.
    static platform::Result<trevance::TaskList> tasksFromMimeData(const QMimeData* data);
    // Inserts the tasks in order before row (kept within the rows), the first clearing the
    // selection; the inserted tasks become the row selection. One undoable insertion per task.
    void pasteTasksBeforeRow(const trevance::TaskList& tasks, unsigned row);
    // The drop of a task column: the data's tasks are checked first; with deleteSelectionFirst the
    // selected tasks are deleted and row is lowered by the selected rows above it, then the tasks
    // are inserted before row. False, changing nothing, when the data hold no valid task.
    bool dropFromMimeDataBeforeRow(const QMimeData* data, unsigned row, bool deleteSelectionFirst);
    void pasteTaskAtRow(const std::shared_ptr<CTask>& task, unsigned row, bool clearSelectionFirst);
    // Clears the selection, numbers the tasks by row, sorts them and names its own step (so a
    // redone sort is named too). Refused, with a beep and no step, without tasks.
    void actionSortTasksWithComparator(trevance::TaskComparator comparator, const QString& actionName);
    // Moves the start day of each selected task; false, registering nothing, without selected
    // rows or for a day a task cannot take.
    bool changeStartDateOfSelectedTasks(const CFixedDate& date);

private:
    struct DeletedRow {
        unsigned row;
        std::shared_ptr<CTask> task;
    };
    using RowSelection = std::set<unsigned>;
    // What a start-date change replaced in one task, restored into the same task.
    struct ChangedRow {
        std::shared_ptr<CTask> task;
        CFixedDate startDate;
        std::vector<_DayData> dayData;
        std::vector<CTargetRange> targetRanges;
    };

    void addCommands();
    void addTargetRangeCommands();
    void addSortAndViewCommands();
    void undoSortTasksWithComparator(trevance::TaskComparator comparator, const QString& actionName,
                                     const std::vector<std::shared_ptr<CTask>>& oldTasks);
    void undoChangeStartDateOfSelectedTasks(const CFixedDate& newStartDate, const std::vector<ChangedRow>& changedRows,
                                            const RowSelection& selection);
    void redoChangeStartDateOfSelectedTasks(const RowSelection& selection, const CFixedDate& date);
    // Whether every selected task can take the start day within the record limit.
    bool selectedTasksCanStartOn(const CFixedDate& date) const;
    void undoNewTaskWithTargetRangeInfo(const trevance::TargetRangeInfo& info);
    void undoDeleteSelectedTasks(const std::vector<DeletedRow>& deletedRows, const RowSelection& selection,
                                 bool copying);
    void redoDeleteSelectedTasks(const RowSelection& selection, bool copying);
    void undoPasteTaskAtRow(const std::shared_ptr<CTask>& task, unsigned row, bool selectionCleared);
    void gridSizeChanged();
    bool hasTasks() const;
    bool rowsSelected() const;

    struct DeleteLater {
        void operator()(QObject* object) const;
    };
    std::unique_ptr<CNewTaskSheetController, DeleteLater> mNewTaskSheetController;
    std::unique_ptr<CTaskStartDateSheetController, DeleteLater> mTaskStartDateSheetController;
    QPointer<CDocumentWindowController> mWindowController; // owned by the window controller list
    std::optional<QString> mWindowFrameStringToRestore;
    std::unique_ptr<CModel> mModel;
};
