/*
 * Keeps a stack of undo steps, a stack of redo steps and a stack of groups still open. A
 * registered closure goes into the innermost open group; a group that ends is folded into its
 * parent or, at top level, put on one of the two step stacks. A replay takes a step off one stack,
 * runs its closures backwards and collects what they register in an open group, which lands on the
 * other stack under the same id. These ids double as positions in the history, so the saved
 * position is a remembered id.
 */
#include "platform/undo/UndoManager.h"

#include "platform/services/AssertionHandler.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Group;

// A registered action, or a nested group when `group` is set.
struct Entry {
    void* target = nullptr;
    std::function<void()> action;
    std::unique_ptr<Group> group;
};

struct Group {
    std::uint64_t id = 0; // top-level groups: the step's identity, kept between its undo and redo sides
    QString actionName;
    std::vector<Entry> entries;
};

// An entry whose action was emptied, because it ran or was cancelled, does not count, and neither
// does a nested group holding only such entries.
bool hasActions(const Group& group)
{
    return std::any_of(group.entries.begin(), group.entries.end(),
                       [](const Entry& entry) { return entry.group ? hasActions(*entry.group) : bool(entry.action); });
}

// Removes the target's actions and the nested groups left empty; true when anything went.
bool removeTarget(Group& group, void* target)
{
    const std::size_t before = group.entries.size();
    bool removed = false;
    for (Entry& entry : group.entries) {
        if (entry.group)
            removed |= removeTarget(*entry.group, target);
    }
    std::erase_if(group.entries, [target](const Entry& entry) {
        return entry.group ? !hasActions(*entry.group) : entry.target == target;
    });
    return removed || group.entries.size() != before;
}

// Drops actions (of one target, or all) from a group being replayed, without moving its entries.
void cancelActions(Group& group, const std::function<bool(void*)>& matches)
{
    // replayGroup may be holding a reference to one of these entries further up the call stack, so
    // erasing here would leave it dangling. An emptied action is skipped when the replay reaches
    // it.
    for (Entry& entry : group.entries) {
        if (entry.group)
            cancelActions(*entry.group, matches);
        else if (matches(entry.target))
            entry.action = nullptr;
    }
}

std::vector<UndoManager*>& liveManagers()
{
    static std::vector<UndoManager*> managers;
    return managers;
}

} // namespace

struct UndoManager::Private {
    std::vector<Group> undoStack; // newest last
    std::vector<Group> redoStack; // next to redo last
    std::vector<Group> open;      // open groups, outermost first
    Group* replaying = nullptr;   // the step being undone or redone
    std::uint64_t nextId = 1;
    // Initialisers run in declaration order: floor takes 1, nextId becomes 2 and saved copies 1,
    // so the first group gets id 2. The id 0 is not handed out, which frees it to mean a lost
    // position.
    std::uint64_t floor = nextId++; // the position below the oldest undo step
    std::uint64_t saved = floor;    // 0: lost
    int disableCount = 0;
    int levels = 0;
    bool groupsByEvent = true;
    bool undoing = false;
    bool redoing = false;

    bool openHasActions() const { return !open.empty() && hasActions(open.front()); }

    std::uint64_t position() const
    {
        // An open group with actions already counts as the newest step, under the id it keeps when
        // closed. During a replay the open group belongs to the opposite side and is left out.
        if (!undoing && !redoing && openHasActions())
            return open.front().id;
        return undoStack.empty() ? floor : undoStack.back().id;
    }

    void trim()
    {
        if (levels <= 0)
            return;
        const auto limit = static_cast<std::size_t>(levels);
        while (undoStack.size() > limit) {
            // The dropped step's id becomes the bottom position. With two levels and steps 2, 3
            // and 4, step 2 goes and floor becomes 2, the position reached after undoing 4 and 3;
            // a saved position of 1 can no longer match.
            floor = undoStack.front().id;
            undoStack.erase(undoStack.begin());
        }
        if (redoStack.size() > limit)
            redoStack.erase(redoStack.begin(), redoStack.end() - static_cast<std::ptrdiff_t>(limit));
    }

    void clearAll()
    {
        undoStack.clear();
        redoStack.clear();
        // Open groups are emptied but stay open, so the endUndoGrouping calls still to come find
        // their match.
        for (Group& group : open)
            group.entries.clear();
        // A new id keeps a previously remembered floor from matching the emptied history.
        floor = nextId++;
    }
};

UndoManager::UndoManager(QObject* parent) : QObject(parent), d(std::make_unique<Private>())
{
    liveManagers().push_back(this);
}

UndoManager::~UndoManager()
{
    std::erase(liveManagers(), this);
}

void UndoManager::registerUndo(void* target, std::function<void()> action)
{
    PLATFORM_ASSERT(bool(action), "UndoManager", QStringLiteral("registerUndo called without an action"));
    if (d->disableCount > 0)
        return;
    if (d->open.empty()) {
        PLATFORM_ASSERT(d->groupsByEvent, "UndoManager",
                        QStringLiteral("registerUndo called outside an undo group while not grouping by event"));
        beginUndoGrouping();
        PLATFORM_ASSERT(!d->open.empty(), "UndoManager", QStringLiteral("beginUndoGrouping opened no group"));
    }
    // During a replay the redo stack must survive: a redo may have further steps on it, and an
    // undo is about to add one.
    if (!d->undoing && !d->redoing)
        d->redoStack.clear();
    d->open.back().entries.push_back(Entry{target, std::move(action), nullptr});
    notifyChanged();
}

void UndoManager::removeAllActions()
{
    // This comparison has to come first because clearAll gives the floor a new id; saved then
    // follows to that id or becomes 0.
    const bool keepSaved = !d->undoing && !d->redoing && d->saved == d->position();
    d->clearAll();
    d->saved = keepSaved ? d->floor : 0;
    if (d->replaying)
        cancelActions(*d->replaying, [](void*) { return true; });
    notifyChanged();
}

void UndoManager::removeAllActionsWithTarget(void* target)
{
    // Removal can empty the newest step and so move the position. With steps 2 and 3 and saved at
    // 3, dropping step 3 makes the position 2, and saved is moved to 2 below.
    const std::uint64_t before = d->position();
    bool removed = false;
    for (std::vector<Group>* stack : {&d->undoStack, &d->redoStack}) {
        for (Group& group : *stack)
            removed |= removeTarget(group, target);
        std::erase_if(*stack, [](const Group& group) { return !hasActions(group); });
    }
    for (Group& group : d->open)
        removed |= removeTarget(group, target);
    if (d->replaying)
        cancelActions(*d->replaying, [target](void* other) { return other == target; });
    if (!removed)
        return;
    const bool keepSaved = !d->undoing && !d->redoing && d->saved == before;
    d->saved = keepSaved ? d->position() : 0;
    notifyChanged();
}

void UndoManager::beginUndoGrouping()
{
    Group group;
    // Only a top-level group takes a number; a nested group keeps 0, as it is no position of its
    // own.
    if (d->open.empty())
        group.id = d->nextId++;
    d->open.push_back(std::move(group));
}

void UndoManager::endUndoGrouping()
{
    PLATFORM_ASSERT(!d->open.empty(), "UndoManager",
                    QStringLiteral("endUndoGrouping called without a matching beginUndoGrouping"));
    Group group = std::move(d->open.back());
    d->open.pop_back();
    if (!hasActions(group))
        return;
    if (!d->open.empty()) {
        d->open.back().entries.push_back(Entry{nullptr, nullptr, std::make_unique<Group>(std::move(group))});
        return;
    }
    (d->undoing ? d->redoStack : d->undoStack).push_back(std::move(group));
    // Either stack may have grown: a group finished while undoing went to the redo stack, any
    // other, also during a redo, to the undo stack.
    d->trim();
}

int UndoManager::groupingLevel() const
{
    return static_cast<int>(d->open.size());
}

bool UndoManager::groupsByEvent() const
{
    return d->groupsByEvent;
}

void UndoManager::setGroupsByEvent(bool groupsByEvent)
{
    d->groupsByEvent = groupsByEvent;
}

void UndoManager::disableUndoRegistration()
{
    ++d->disableCount;
}

void UndoManager::enableUndoRegistration()
{
    PLATFORM_ASSERT(d->disableCount > 0, "UndoManager",
                    QStringLiteral("enableUndoRegistration called without a matching disableUndoRegistration"));
    --d->disableCount;
}

bool UndoManager::isUndoRegistrationEnabled() const
{
    return d->disableCount == 0;
}

void UndoManager::undo()
{
    PLATFORM_ASSERT(!d->undoing && !d->redoing, "UndoManager", QStringLiteral("undo called during undo or redo"));
    PLATFORM_ASSERT(d->open.size() <= 1, "UndoManager", QStringLiteral("undo called with too many nested undo groups"));
    if (!d->open.empty())
        endUndoGrouping();
    undoNestedGroup();
}

void UndoManager::redo()
{
    PLATFORM_ASSERT(!d->undoing && !d->redoing, "UndoManager", QStringLiteral("redo called during undo or redo"));
    PLATFORM_ASSERT(d->open.size() <= 1, "UndoManager", QStringLiteral("redo called with too many nested undo groups"));
    // If this group holds actions, registering them has already emptied the redo stack, and the
    // replay then finds nothing to do.
    if (!d->open.empty())
        endUndoGrouping();
    replayNewest(false);
}

void UndoManager::undoNestedGroup()
{
    PLATFORM_ASSERT(!d->undoing && !d->redoing, "UndoManager",
                    QStringLiteral("undoNestedGroup called during undo or redo"));
    PLATFORM_ASSERT(d->open.empty(), "UndoManager", QStringLiteral("undoNestedGroup called with an open undo group"));
    replayNewest(true);
}

namespace {

void replayGroup(Group& group)
{
    // Nested groups run backwards too: entries A, [B, C], D run as D, C, B, A.
    for (std::size_t i = group.entries.size(); i-- > 0;) {
        Entry& entry = group.entries[i];
        if (entry.group) {
            replayGroup(*entry.group);
        } else if (entry.action) {
            // The closure is moved out before it runs, so a removal it triggers cannot destroy it
            // in mid-call, and it is not run a second time.
            const std::function<void()> action = std::exchange(entry.action, nullptr);
            action();
        }
    }
}

} // namespace

void UndoManager::replayNewest(bool undoing)
{
    std::vector<Group>& from = undoing ? d->undoStack : d->redoStack;
    if (from.empty())
        return;
    Group step = std::move(from.back());
    from.pop_back();

    Group opposite;
    // With the id carried over, undoing and redoing step 3 brings the position back to 3, where a
    // saved position of 3 matches again. beginUndoGrouping is not used here because it would hand
    // out a new id.
    opposite.id = step.id;
    opposite.actionName = step.actionName;
    d->open.push_back(std::move(opposite));
    (undoing ? d->undoing : d->redoing) = true;
    d->replaying = &step;
    try {
        replayGroup(step);
        PLATFORM_ASSERT(d->open.size() == 1, "UndoManager",
                        QStringLiteral("undo groups left unbalanced while replaying an undo step"));
        // Must run while the undoing or redoing flag is still set, as that decides which stack
        // receives the group.
        endUndoGrouping();
    } catch (...) {
        // The document stands somewhere inside the step: no position in the history is known.
        d->replaying = nullptr;
        d->undoing = d->redoing = false;
        d->open.clear();
        d->clearAll();
        d->saved = 0;
        notifyChanged();
        throw;
    }
    d->replaying = nullptr;
    d->undoing = d->redoing = false;
    notifyChanged();
}

bool UndoManager::canUndo() const
{
    // During an undo the open group is the redo step being built, so it counts for canRedo
    // instead.
    return !d->undoStack.empty() || (!d->undoing && d->openHasActions());
}

bool UndoManager::canRedo() const
{
    return !d->redoStack.empty() || (d->undoing && d->openHasActions());
}

bool UndoManager::isUndoing() const
{
    return d->undoing;
}

bool UndoManager::isRedoing() const
{
    return d->redoing;
}

void UndoManager::setActionName(const QString& actionName)
{
    // During a replay this is the opposite step, so a name given now replaces the copied one.
    if (!d->open.empty())
        d->open.front().actionName = actionName;
    else if (!d->undoStack.empty())
        d->undoStack.back().actionName = actionName;
    else
        return;
    notifyChanged();
}

QString UndoManager::undoActionName() const
{
    if (!d->undoing && d->openHasActions())
        return d->open.front().actionName;
    return d->undoStack.empty() ? QString() : d->undoStack.back().actionName;
}

QString UndoManager::redoActionName() const
{
    if (d->undoing && d->openHasActions())
        return d->open.front().actionName;
    return d->redoStack.empty() ? QString() : d->redoStack.back().actionName;
}

QString UndoManager::undoMenuItemTitle() const
{
    return undoMenuTitleForUndoActionName(undoActionName());
}

QString UndoManager::redoMenuItemTitle() const
{
    return redoMenuTitleForUndoActionName(redoActionName());
}

QString UndoManager::undoMenuTitleForUndoActionName(const QString& actionName) const
{
    return actionName.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + actionName;
}

QString UndoManager::redoMenuTitleForUndoActionName(const QString& actionName) const
{
    return actionName.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + actionName;
}

void UndoManager::setLevelsOfUndo(int levels)
{
    PLATFORM_ASSERT(levels >= 0, "UndoManager", QStringLiteral("setLevelsOfUndo called with a negative count"));
    d->levels = levels;
    // trim only removes steps, so an unchanged total means that nothing was dropped.
    const std::size_t before = d->undoStack.size() + d->redoStack.size();
    d->trim();
    if (d->undoStack.size() + d->redoStack.size() != before)
        notifyChanged();
}

int UndoManager::levelsOfUndo() const
{
    return d->levels;
}

void UndoManager::markSavedPosition()
{
    d->saved = d->position();
    notifyChanged();
}

bool UndoManager::isAtSavedPosition() const
{
    return d->saved != 0 && d->saved == d->position();
}

void UndoManager::closeEventGroups()
{
    // Managers could come or go while groups are being closed, so the loop walks a copy and looks
    // each pointer up in the live list before using it.
    const std::vector<UndoManager*> managers = liveManagers();
    for (UndoManager* manager : managers) {
        if (std::find(liveManagers().begin(), liveManagers().end(), manager) != liveManagers().end())
            manager->closeEventGroup();
    }
}

void UndoManager::closeEventGroup()
{
    // During a replay the open group belongs to replayNewest, which closes it itself.
    if (!d->groupsByEvent || d->undoing || d->redoing || d->open.empty())
        return;
    if (d->open.size() > 1) {
        Log::write(QStringLiteral("Undo groups left open at the end of an event were closed"));
        // Innermost first, each folding into its parent, so the whole event still ends as one
        // step.
        while (d->open.size() > 1)
            endUndoGrouping();
    }
    endUndoGrouping();
}

void UndoManager::notifyChanged()
{
    if (!d->undoing && !d->redoing)
        emit changed();
}

} // namespace platform
