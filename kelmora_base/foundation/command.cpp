/*
 * Formats commands as text and runs a list of them backwards for undo and forwards for redo.
 */
#include "kelmora_base/foundation/command.h"

#include "kelmora_base/foundation/outputstringstream.h"

namespace kelmora {

command_t::~command_t() = default;

std::string command_t::to_string() const
{
    outputstringstream text;
    text << '<' << name() << '>';
    return text.str();
}

void command_stack_t::undo() const
{
    // A later command may depend on what an earlier one did, so the newest is undone first.
    for (auto it = rbegin(); it != rend(); ++it)
        (*it)->undo();
}

void command_stack_t::redo() const
{
    for (command_t* command : *this)
        command->redo();
}

std::string command_stack_t::to_string() const
{
    outputstringstream text;
    text << '[';
    // Empty before the first command, so an empty stack prints "[]".
    const char* separator = "";
    for (const command_t* command : *this) {
        text << separator << command->to_string();
        separator = " ";
    }
    text << ']';
    return text.str();
}

} // namespace kelmora
