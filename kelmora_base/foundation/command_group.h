#pragma once

#include "kelmora_base/foundation/command.h"

#include <string>

namespace kelmora {

// Named commands undone and redone as one; it owns and deletes them.
class command_group_t : public command_t {
public:
    explicit command_group_t(const std::string& name);
    // Deletes the commands, newest first.
    ~command_group_t() override;

    std::string name() const override;
    // A group does no work of its own: false.
    bool execute() override;
    void undo() override;
    void redo() override;
    // "<name>[<a> <b>]"
    std::string to_string() const override;

    command_stack_t& commands() { return commands_; }
    const command_stack_t& commands() const { return commands_; }

private:
    std::string name_;
    command_stack_t commands_;
};

} // namespace kelmora
