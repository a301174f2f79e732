/*
 * Presents a stack of commands as one named command that owns them and undoes or redoes them
 * together.
 */
#include "kelmora_base/foundation/command_group.h"

namespace kelmora {

command_group_t::command_group_t(const std::string& name) : name_(name)
{
}

command_group_t::~command_group_t()
{
    // Each pointer leaves the list before its command is deleted, so the list never holds a
    // dangling one.
    while (!commands_.empty()) {
        command_t* newest = commands_.back();
        commands_.pop_back();
        delete newest;
    }
}

std::string command_group_t::name() const
{
    return name_;
}

bool command_group_t::execute()
{
    return false;
}

void command_group_t::undo()
{
    commands_.undo();
}

void command_group_t::redo()
{
    commands_.redo();
}

std::string command_group_t::to_string() const
{
    return command_t::to_string() + commands_.to_string();
}

} // namespace kelmora
