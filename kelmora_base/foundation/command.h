#pragma once

#include <list>
#include <memory>
#include <string>

namespace kelmora {

// Base of any object a command owns through its owned_object.
class object_t {
public:
    virtual ~object_t() = default;
};

// An undoable operation handed to an undo_manager.
class command_t {
public:
    command_t() = default;
    command_t(const command_t&) = delete;
    command_t& operator=(const command_t&) = delete;
    virtual ~command_t();

    virtual std::string name() const = 0;
    // Does the work; true when there is something to undo.
    virtual bool execute() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // "<name>"
    virtual std::string to_string() const;

protected:
    // Deleted with the command; null unless a subclass sets it.
    std::unique_ptr<object_t> owned_object;
};

// Commands, oldest at the front. It does not delete its commands; its holder does.
class command_stack_t : public std::list<command_t*> {
public:
    // Undoes from the newest to the oldest.
    void undo() const;
    // Redoes from the oldest to the newest.
    void redo() const;
    // "[<a> <b>]", oldest first.
    std::string to_string() const;
};

} // namespace kelmora
