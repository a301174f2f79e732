#pragma once

#include "trevance/views/CGridView.h"

// The task column: one row per task with today's status dimple and the task's name. It selects
// rows by mouse and keys, renames a task in place, starts drags of the selected tasks and takes
// drops of tasks. Main thread only.
class CTasksGridView : public CGridView {
    Q_OBJECT
public:
    explicit CTasksGridView(QWidget* parent = nullptr);
    ~CTasksGridView() override;

    // The width the document view gives the column: the widest name and its dimple, 100 to 300.
    float idealWidth() const;

    bool isRenaming() const;
    // Opens the rename editor when exactly one row is selected.
    void initiateRenameForSelectedRow();
    // Commits a rename in progress (a rename in which nothing was typed changes nothing).
    void finishRename();
    // Drops a rename in progress.
    void abortRename();

protected:
    void paintEvent(QPaintEvent* event) override;
};
