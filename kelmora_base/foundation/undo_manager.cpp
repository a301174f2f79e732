/*
 * Commands live on one of two stacks: a successful execute() puts one on the undo stack, undo()
 * moves the top one to the redo stack and redo() moves it back. While groups are open they are the
 * topmost open_command_groups_ entries of the undo stack, and new commands go into the innermost
 * group instead of onto the stack. That count and the stack must change together, since
 * innermost_group() casts the top entry on the strength of it. A command that throws goes through
 * fail(), which empties both stacks.
 */
#include "kelmora_base/foundation/undo_manager.h"

#include "kelmora_base/foundation/command_group.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <algorithm>
#include <iostream>

namespace kelmora {

undo_manager::~undo_manager()
{
    clear_all_stacks();
}

// Valid only while a group is open; otherwise the top entry may be a plain command and the cast
// would be wrong.
command_group_t& undo_manager::innermost_group()
{
    return static_cast<command_group_t&>(*undo_stack_.back());
}

void undo_manager::fail(const char* what, const command_t& cmd)
{
    // The name is read before the stacks are cleared, because in undo and redo cmd is itself on a
    // stack and is deleted with it.
    std::cerr << "!!! " << what << cmd.name() << std::endl;
    clear_all_stacks();
    // A bare throw passes on the exception being handled, so fail() may be called only from inside
    // a catch block.
    throw;
}

bool undo_manager::execute(command_t* cmd)
{
    bool done = false;
    try {
        done = cmd->execute();
    } catch (...) {
        fail("exception occurred while attempting to execute: ", *cmd);
    }
    if (!done)
        return false;
    // Cleared only after success, so a command that returns false leaves both stacks as they were.
    clear_redo_stack();
    if (open_command_groups_ > 0) {
        innermost_group().commands().push_back(cmd);
    } else {
        undo_stack_.push_back(cmd);
        enforce_max_undo_levels();
    }
    return true;
}

void undo_manager::undo()
{
    if (undo_stack_.empty())
        return;
    // Once closed, an open group is an ordinary top entry and is undone as one command.
    close_command_groups();
    command_t* cmd = undo_stack_.back();
    try {
        cmd->undo();
    } catch (...) {
        fail("exception occurred while attempting to undo: ", *cmd);
    }
    // Moved only after undo() has returned: if it throws, the command is still on the undo stack
    // and fail() deletes it exactly once.
    undo_stack_.pop_back();
    redo_stack_.push_back(cmd);
}

void undo_manager::redo()
{
    if (redo_stack_.empty())
        return;
    close_command_groups();
    command_t* cmd = redo_stack_.back();
    try {
        cmd->redo();
    } catch (...) {
        fail("caught exception while attempting to redo: ", *cmd);
    }
    redo_stack_.pop_back();
    undo_stack_.push_back(cmd);
}

std::string undo_manager::undo_name() const
{
    return undo_stack_.empty() ? std::string() : undo_stack_.back()->name();
}

std::string undo_manager::redo_name() const
{
    return redo_stack_.empty() ? std::string() : redo_stack_.back()->name();
}

void undo_manager::begin_command_group(const std::string& name)
{
    undo_stack_.push_back(new command_group_t(name));
    ++open_command_groups_;
}

void undo_manager::end_command_group()
{
    if (open_command_groups_ == 0) {
        std::cerr << "!!! end_command_group with no corresponding begin_command_group" << std::endl;
        return;
    }
    // With groups A and B open, B is popped first so that innermost_group() finds A, which then
    // takes B. The outermost group simply stays on the stack.
    if (open_command_groups_ > 1) {
        command_t* inner = undo_stack_.back();
        undo_stack_.pop_back();
        innermost_group().commands().push_back(inner);
    }
    --open_command_groups_;
}

void undo_manager::close_command_groups()
{
    while (open_command_groups_ != 0)
        end_command_group();
}

void undo_manager::set_max_undo_levels(unsigned n)
{
    max_undo_levels_ = n;
    clear_all_stacks();
}

void undo_manager::enforce_max_undo_levels()
{
    if (max_undo_levels_ == 0)
        return;
    // With a limit of 2 and 3 open groups, 3 entries are kept.
    const std::size_t keep = std::max<std::size_t>(max_undo_levels_, open_command_groups_);
    while (undo_stack_.size() > keep) {
        command_t* oldest = undo_stack_.front();
        undo_stack_.pop_front();
        delete oldest;
    }
}

void undo_manager::clear_undo_stack()
{
    // The open groups are on the undo stack and go with it.
    open_command_groups_ = 0;
    while (!undo_stack_.empty()) {
        command_t* newest = undo_stack_.back();
        undo_stack_.pop_back();
        delete newest;
    }
}

void undo_manager::clear_redo_stack()
{
    while (!redo_stack_.empty()) {
        command_t* oldest = redo_stack_.front();
        redo_stack_.pop_front();
        delete oldest;
    }
}

void undo_manager::clear_all_stacks()
{
    // After A, B and C ran and C and B were undone, this order deletes C, B, then A, the reverse
    // of execution.
    clear_redo_stack();
    clear_undo_stack();
}

std::string undo_manager::to_string() const
{
    outputstringstream text;
    text << "undo_manager[max_undo_levels:" << max_undo_levels_ << " open_command_groups:" << open_command_groups_
         << " undo_stack:" << undo_stack_.to_string() << " redo_stack:" << redo_stack_.to_string() << ']';
    return text.str();
}

} // namespace kelmora
