#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// Records inverse operations in groups and replays them as undo and redo.
//
// A registration is a closure with the object it acts on. Closures capture their target as a
// plain pointer (never a shared_ptr to the document that owns this manager, which would keep it
// alive); an object that goes away first removes its registrations with
// removeAllActionsWithTarget(). A closure never destroys the manager that runs it.
//
// Grouping: registrations land in the innermost open group. With groupsByEvent() (the default) the
// first registration outside a group opens a top-level group, and the application object closes it
// when its outermost notify() returns, so one user event makes one undo step. Without it, a
// registration outside a group is a programming error. Groups that end empty are dropped.
//
// Undo replays the newest step in reverse order of registration; what the replay registers forms
// the redo step, and the other way round for redo. A registration outside undo and redo discards
// the redo steps. An action name set with setActionName() travels with the step to its redo step
// and back; a name set during the replay takes its place.
//
// Saved position: markSavedPosition() remembers the current position in the history;
// isAtSavedPosition() tells whether the manager is back there, which is how a document follows
// its edited state. A new manager is at its saved position. The saved position is lost for good
// once it can no longer be reached: its redo side discarded, or the level limit dropping the step
// above it. Removing registrations keeps it when it is the current position, and loses it
// otherwise. Actions removed during an undo or redo do not run, also those of the step being
// replayed.
//
// A closure that throws during undo or redo leaves the document in an unknown state: the manager
// then removes all actions, loses the saved position and rethrows.
//
// Lives on the main thread; changed() is emitted after every change to the history, the open
// groups, the action names or the saved position (once after an undo or redo, not during it).
class UndoManager : public QObject {
    Q_OBJECT
public:
    explicit UndoManager(QObject* parent = nullptr);
    ~UndoManager() override;

    virtual void registerUndo(void* target, std::function<void()> action);
    virtual void removeAllActions();
    virtual void removeAllActionsWithTarget(void* target);

    virtual void beginUndoGrouping();
    virtual void endUndoGrouping();
    virtual int groupingLevel() const;
    virtual bool groupsByEvent() const;
    virtual void setGroupsByEvent(bool groupsByEvent);

    virtual void disableUndoRegistration();
    virtual void enableUndoRegistration();
    virtual bool isUndoRegistrationEnabled() const;

    // undo() and redo() close an open top-level group first; more than one open level is an error.
    virtual void undo();
    virtual void redo();
    // Undoes the newest step without closing anything; no group may be open.
    virtual void undoNestedGroup();
    virtual bool canUndo() const;
    virtual bool canRedo() const;
    virtual bool isUndoing() const;
    virtual bool isRedoing() const;

    // Names the open top-level group, or the newest undo step when none is open.
    virtual void setActionName(const QString& actionName);
    virtual QString undoActionName() const;
    virtual QString redoActionName() const;
    // "Undo Name" / "Redo Name", plain "Undo" / "Redo" for an unnamed step.
    virtual QString undoMenuItemTitle() const;
    virtual QString redoMenuItemTitle() const;
    virtual QString undoMenuTitleForUndoActionName(const QString& actionName) const;
    virtual QString redoMenuTitleForUndoActionName(const QString& actionName) const;

    // The number of top-level steps kept on each side; 0 (the default) keeps all. The oldest
    // steps are dropped first.
    virtual void setLevelsOfUndo(int levels);
    virtual int levelsOfUndo() const;

    virtual void markSavedPosition();
    virtual bool isAtSavedPosition() const;

    // Closes the top-level group of every manager that groups by event. The application object
    // calls this when its outermost notify() returns.
    static void closeEventGroups();

signals:
    void changed();

private:
    struct Private;
    void closeEventGroup();
    void replayNewest(bool undoing);
    void notifyChanged();

    std::unique_ptr<Private> d;
};

} // namespace platform
