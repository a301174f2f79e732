#pragma once

#include "kelmora_base/foundation/command.h"

#include <string>

namespace kelmora {

class command_group_t;

// Runs commands and keeps them for undo and redo, in named groups that nest.
//
// The manager owns every command on its stacks and deletes it when it drops it, and when it is
// destroyed. A command whose execute() returns false or throws stays the caller's. Open groups
// sit on top of the undo stack, the innermost at the top; ending a nested group moves it into
// its parent. When a command throws, the manager writes a "!!! " line on standard error,
// deletes every stored command (open groups included) and rethrows.
class undo_manager {
public:
    undo_manager() = default;
    undo_manager(const undo_manager&) = delete;
    undo_manager& operator=(const undo_manager&) = delete;
    ~undo_manager();

    // Runs cmd; when it did something, keeps it (in the innermost open group, if any) and
    // clears the redo stack.
    bool execute(command_t* cmd);
    // Both close every open group first.
    void undo();
    void redo();
    bool can_undo() const { return !undo_stack_.empty(); }
    bool can_redo() const { return !redo_stack_.empty(); }
    // The name of the top command, or "".
    std::string undo_name() const;
    std::string redo_name() const;

    void begin_command_group(const std::string& name);
    void end_command_group();
    void close_command_groups();

    // 0 = no limit. Clears both stacks.
    void set_max_undo_levels(unsigned n);
    // Drops the oldest undo entries beyond the limit; open groups are never dropped.
    void enforce_max_undo_levels();
    void clear_undo_stack();
    void clear_redo_stack();
    void clear_all_stacks();

    unsigned max_undo_levels() const { return max_undo_levels_; }
    unsigned open_command_groups() const { return open_command_groups_; }

    // "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[]]"
    std::string to_string() const;

private:
    command_group_t& innermost_group();
    [[noreturn]] void fail(const char* what, const command_t& cmd);

    command_stack_t undo_stack_;
    command_stack_t redo_stack_;
    unsigned max_undo_levels_ = 0;
    unsigned open_command_groups_ = 0;
};

} // namespace kelmora
