/*
 * Runs short scripts of undo operations against a real manager and compares its printed stacks, a
 * journal of what happened to the commands, the number still alive and the error output. Commands
 * write to the journal as they are executed, undone, redone and deleted, and each owns a counted
 * object, so both order and ownership are observed. The script runner keeps the commands the
 * manager did not take and checks at the end that destroying the manager leaves just those alive.
 * Two smaller tests cover the names the manager reports and a command group used by itself.
 */
#include "kelmora_base/foundation/command_group.h"
#include "kelmora_base/foundation/undo_manager.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kelmora;

namespace {

struct Journal {
    std::vector<std::string> lines;
    // Objects owned by live commands, so a command that is not deleted, or deleted without
    // its owned object, shows here.
    int live = 0;

    void add(const std::string& line) { lines.push_back(line); }
    std::string text() const
    {
        std::string joined;
        // The separator is left out while the result is still empty, so one line gives "a" and two
        // give "a, b".
        for (const std::string& line : lines)
            joined += (joined.empty() ? "" : ", ") + line;
        return joined;
    }
};

// Adds one to the journal's count for as long as it lives; the "delete" line of a command alone
// would not show that its object went too.
class counted_object : public object_t {
public:
    explicit counted_object(Journal& journal) : journal_(journal) { ++journal_.live; }
    ~counted_object() override { --journal_.live; }

private:
    Journal& journal_;
};

// Writes what is done to it into the journal. behaviour: "" works, "?" refuses to execute,
// "!x", "!u", "!r" throw from execute, undo or redo.
class recording_command : public command_t {
public:
    recording_command(Journal& journal, std::string name, std::string behaviour)
        : journal_(journal), name_(std::move(name)), behaviour_(std::move(behaviour))
    {
        // The inherited member takes the object, so it is released by the base part, after this
        // class's destructor has written its "delete" line.
        owned_object = std::make_unique<counted_object>(journal);
    }
    ~recording_command() override { journal_.add("delete " + name_); }

    std::string name() const override { return name_; }
    bool execute() override
    {
        // Logged before the refusal or the throw, so a failed attempt leaves its line too: "x:c!x"
        // gives "execute c" and later "caught execute c".
        journal_.add("execute " + name_);
        if (behaviour_ == "!x")
            throw std::runtime_error("execute " + name_);
        // A command with "!u" or "!r" executes normally here and fails only when it is undone or
        // redone.
        return behaviour_ != "?";
    }
    void undo() override
    {
        journal_.add("undo " + name_);
        if (behaviour_ == "!u")
            throw std::runtime_error("undo " + name_);
    }
    void redo() override
    {
        journal_.add("redo " + name_);
        if (behaviour_ == "!r")
            throw std::runtime_error("redo " + name_);
    }

private:
    Journal& journal_;
    std::string name_;
    std::string behaviour_;
};

// One script with the four results that are compared after it has run.
struct ScriptCase {
    const char* name;
    // Words run in order: x:NAME[BEHAVIOUR] executes a new command, b:NAME begins a group, e ends
    // one, close, u, r, levels:N, enforce, clear_undo, clear_redo, clear_all.
    const char* script;
    // What to_string() gives after the script. A group prints as its name followed by its own
    // commands in brackets, and the newest entry of the undo stack stands last.
    const char* text;
    // Compared before the manager is destroyed, so the deletions of that last step are not listed.
    const char* journal;
    // Live commands after the script: on the stacks or kept by their caller.
    int live;
    // Compared whole, so an empty text also requires that nothing was printed.
    const char* error_output;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct, so it must stay in the namespace of ScriptCase.
void PrintTo(const ScriptCase& c, std::ostream* out)
{
    *out << c.name;
}

// The table is a function static, so it is ready whenever the registration asks for it, whatever
// the order in which globals are initialised.
const std::vector<ScriptCase>& scriptCases()
{
    // Traced for "levels:2 x:a x:b x:c u u x:d": executing c makes three entries, so a is deleted
    // from the old end; the two undos move c and then b to the redo stack; executing d deletes
    // those two in the order they arrived, c first. Only d is left, hence one live command.
    static const std::vector<ScriptCase> cases = {
        {"fresh manager", "", "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[]]", "",
         0, ""},
        {"execute undo redo", "x:a x:b u u r",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[<a>] redo_stack:[<b>]]",
         "execute a, execute b, undo b, undo a, redo a", 2, ""},
        {"refused command keeps the redo stack", "x:a u x:b?",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[<a>]]",
         "execute a, undo a, execute b", 2, ""},
        {"new command clears the redo stack from the bottom", "x:a x:b x:c u u x:d",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[<a> <d>] redo_stack:[]]",
         "execute a, execute b, execute c, undo c, undo b, execute d, delete c, delete b", 2, ""},
        {"limit of two", "levels:2 x:a x:b x:c u u x:d",
         "undo_manager[max_undo_levels:2 open_command_groups:0 undo_stack:[<d>] redo_stack:[]]",
         "execute a, execute b, execute c, delete a, undo c, undo b, execute d, delete c, delete b", 1, ""},
        {"limit change clears both stacks", "x:a x:b u levels:5",
         "undo_manager[max_undo_levels:5 open_command_groups:0 undo_stack:[] redo_stack:[]]",
         "execute a, execute b, undo b, delete b, delete a", 0, ""},
        // A group begins without enforcing the limit, and redo does not enforce it either.
        {"redo does not enforce the limit", "levels:1 x:a b:g e u r",
         "undo_manager[max_undo_levels:1 open_command_groups:0 undo_stack:[<a> <g>[]] redo_stack:[]]", "execute a", 1,
         ""},
        {"nested groups", "b:outer x:a b:inner x:b e x:c e",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[<outer>[<a> <inner>[<b>] <c>]] "
         "redo_stack:[]]",
         "execute a, execute b, execute c", 3, ""},
        {"undoing a nested group", "b:outer x:a b:inner x:b e x:c e u r",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[<outer>[<a> <inner>[<b>] <c>]] "
         "redo_stack:[]]",
         "execute a, execute b, execute c, undo c, undo b, undo a, redo a, redo b, redo c", 3, ""},
        {"open groups shown", "b:outer x:a b:inner",
         "undo_manager[max_undo_levels:0 open_command_groups:2 undo_stack:[<outer>[<a>] <inner>[]] redo_stack:[]]",
         "execute a", 1, ""},
        {"undo closes open groups first", "b:outer x:a b:inner x:b u",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[<outer>[<a> <inner>[<b>]]]]",
         "execute a, execute b, undo b, undo a", 2, ""},
        {"redo closes open groups first", "x:a u b:g x:b? r",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[<g>[] <a>] redo_stack:[]]",
         "execute a, undo a, execute b, redo a", 2, ""},
        {"empty group stays", "b:g e u",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[<g>[]]]", "", 0, ""},
        {"group beginning keeps the redo stack", "x:a u b:g",
         "undo_manager[max_undo_levels:0 open_command_groups:1 undo_stack:[<g>[]] redo_stack:[<a>]]",
         "execute a, undo a", 1, ""},
        {"group counts as one entry of the limit", "levels:1 b:g x:a x:b e x:c",
         "undo_manager[max_undo_levels:1 open_command_groups:0 undo_stack:[<c>] redo_stack:[]]",
         "execute a, execute b, execute c, delete b, delete a", 1, ""},
        {"close ends every group", "b:a b:b b:c close",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[<a>[<b>[<c>[]]]] redo_stack:[]]", "", 0, ""},
        {"end without a group", "x:a e",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[<a>] redo_stack:[]]", "execute a", 1,
         "!!! end_command_group with no corresponding begin_command_group\n"},
        {"clearing order", "x:a x:b x:c x:d u u clear_redo clear_undo",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[]]",
         "execute a, execute b, execute c, execute d, undo d, undo c, delete d, delete c, delete b, delete a", 0, ""},
        {"clear_all clears the redo stack first", "x:a x:b u clear_all",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[]]",
         "execute a, execute b, undo b, delete b, delete a", 0, ""},
        {"throwing execute", "x:a x:b u x:c!x",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[]]",
         "execute a, execute b, undo b, execute c, delete b, delete a, caught execute c", 1,
         "!!! exception occurred while attempting to execute: c\n"},
        {"throwing undo", "x:a x:b!u u",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[]]",
         "execute a, execute b, undo b, delete b, delete a, caught undo b", 0,
         "!!! exception occurred while attempting to undo: b\n"},
        {"throwing redo", "x:a!r x:b u u r",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[]]",
         "execute a, execute b, undo b, undo a, redo a, delete b, delete a, caught redo a", 0,
         "!!! caught exception while attempting to redo: a\n"},
        {"throwing undo inside a group", "b:g x:a x:b!u e u",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[] redo_stack:[]]",
         "execute a, execute b, undo b, delete b, delete a, caught undo b", 0,
         "!!! exception occurred while attempting to undo: g\n"},
        // The open groups go with the stacks, and so does their count.
        {"throwing execute with groups open", "b:outer x:a b:inner x:b!x x:c e",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[<c>] redo_stack:[]]",
         "execute a, execute b, delete a, caught execute b, execute c", 2,
         "!!! exception occurred while attempting to execute: b\n"
         "!!! end_command_group with no corresponding begin_command_group\n"},
        {"limit change with a group open", "b:g x:a levels:3 x:b e u",
         "undo_manager[max_undo_levels:3 open_command_groups:0 undo_stack:[] redo_stack:[<b>]]",
         "execute a, delete a, execute b, undo b", 1,
         "!!! end_command_group with no corresponding begin_command_group\n"},
        {"clearing the undo stack with a group open", "b:g x:a clear_undo b:h x:b e",
         "undo_manager[max_undo_levels:0 open_command_groups:0 undo_stack:[<h>[<b>]] redo_stack:[]]",
         "execute a, delete a, execute b", 1, ""},
        {"enforcing keeps open groups", "levels:1 x:a b:outer b:inner enforce x:b e e",
         "undo_manager[max_undo_levels:1 open_command_groups:0 undo_stack:[<outer>[<inner>[<b>]]] redo_stack:[]]",
         "execute a, delete a, execute b", 1, ""},
    };
    return cases;
}

class UndoScripts : public ::testing::TestWithParam<ScriptCase> {};

// Interprets the script word by word, compares the four results, then destroys the manager and
// counts the live commands again.
TEST_P(UndoScripts, GiveTheTextJournalAndLiveCommands)
{
    const ScriptCase& c = GetParam();
    // Declared before the callers' list and the manager so that it is destroyed after them; the
    // command destructors that run then still append to it.
    Journal journal;
    // Owns the commands that stayed with the caller: the refused ones and those whose execute
    // threw.
    std::vector<std::unique_ptr<command_t>> callers;
    // An optional allows the manager to be destroyed in the middle of the test, ahead of the last
    // count.
    std::optional<undo_manager> manager(std::in_place);
    ::testing::internal::CaptureStderr();
    std::istringstream words(c.script);
    for (std::string word; words >> word;) {
        // The word is split at its first colon: "levels:2" gives "levels" and "2". Without a colon
        // find returns npos, so substr takes the whole word and the argument is empty.
        const std::size_t colon = word.find(':');
        const std::string op = word.substr(0, colon);
        const std::string arg = colon == std::string::npos ? "" : word.substr(colon + 1);
        try {
            if (op == "x") {
                // The name ends at the first mark: "c!x" gives the name "c" and the behaviour
                // "!x", while "a" has no mark and gets an empty behaviour.
                const std::size_t mark = arg.find_first_of("?!");
                // A raw pointer, because the owner is not known until execute returns or throws:
                // the manager takes the command only when it returns true.
                auto* cmd = new recording_command(journal, arg.substr(0, mark),
                                                  mark == std::string::npos ? "" : arg.substr(mark));
                bool kept = false;
                try {
                    kept = manager->execute(cmd);
                } catch (...) {
                    // A command whose execute throws still belongs to the caller: in "x:a x:b u
                    // x:c!x" the manager deletes b and a, and c is the one left alive.
                    callers.emplace_back(cmd);
                    // Passed on to the outer handler, which journals it like an exception from
                    // undo or redo.
                    throw;
                }
                // A refusal comes back as false without an exception, and leaves the command to be
                // owned here.
                if (!kept)
                    callers.emplace_back(cmd);
            } else if (op == "b") {
                manager->begin_command_group(arg);
            } else if (op == "e") {
                manager->end_command_group();
            } else if (op == "close") {
                manager->close_command_groups();
            } else if (op == "u") {
                manager->undo();
            } else if (op == "r") {
                manager->redo();
            } else if (op == "levels") {
                // An argument that is not a number makes stoul throw invalid_argument, which is no
                // runtime_error, so it fails the test instead of entering the journal as an
                // expected exception.
                manager->set_max_undo_levels(unsigned(std::stoul(arg)));
            } else if (op == "enforce") {
                manager->enforce_max_undo_levels();
            } else if (op == "clear_undo") {
                manager->clear_undo_stack();
            } else if (op == "clear_redo") {
                manager->clear_redo_stack();
            } else if (op == "clear_all") {
                manager->clear_all_stacks();
            } else {
                FAIL() << "unknown word " << word;
            }
        } catch (const std::runtime_error& e) {
            // The exception goes into the journal so that its place is checked as well: "delete b,
            // delete a, caught undo b" shows that the stacks were cleared before the caller saw
            // it. The script then goes on with its next word.
            journal.add(std::string("caught ") + e.what());
        }
    }
    // Capturing stops here, so anything printed while the manager is destroyed is not part of the
    // comparison.
    const std::string error_output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(manager->to_string(), c.text);
    EXPECT_EQ(journal.text(), c.journal);
    // Both owners count: after "x:a u x:b?" a waits on the redo stack and b is with the caller,
    // which makes 2.
    EXPECT_EQ(journal.live, c.live);
    EXPECT_EQ(error_output, c.error_output);
    // The manager deletes what it holds when it goes; the callers' commands stay.
    manager.reset();
    // A higher count would mean that the manager leaked a command, a lower one that it deleted a
    // command it had not taken.
    EXPECT_EQ(journal.live, int(callers.size()));
}

INSTANTIATE_TEST_SUITE_P(Scripts, UndoScripts, ::testing::ValuesIn(scriptCases()), testsupport::NameOfCase());

// Follows the reported names through one command and two nested groups, from an empty manager,
// which gives empty names, to one with entries on both stacks.
TEST(UndoManager, NamesAndAvailability)
{
    Journal journal;
    undo_manager manager;
    EXPECT_EQ(manager.undo_name(), "");
    EXPECT_EQ(manager.redo_name(), "");
    EXPECT_FALSE(manager.can_undo());
    EXPECT_FALSE(manager.can_redo());
    // The manager owns the command from here and deletes it when the test ends; the journal was
    // declared first and so is still there.
    EXPECT_TRUE(manager.execute(new recording_command(journal, "a", "")));
    EXPECT_EQ(manager.undo_name(), "a");
    manager.begin_command_group("outer");
    EXPECT_EQ(manager.undo_name(), "outer");
    manager.begin_command_group("inner");
    // While groups are open, the innermost one gives the name, though it is still empty.
    EXPECT_EQ(manager.undo_name(), "inner");
    manager.close_command_groups();
    // Closing puts inner inside outer, so outer is the newest entry again.
    EXPECT_EQ(manager.undo_name(), "outer");
    manager.undo();
    EXPECT_EQ(manager.redo_name(), "outer");
    // One undo moved the whole outer group to the redo stack and left a on the undo stack, so both
    // directions are available.
    EXPECT_TRUE(manager.can_undo());
    EXPECT_TRUE(manager.can_redo());
}

// Uses a group without a manager: the pointers pushed into it belong to it, and its destructor
// deletes them from the back.
TEST(CommandGroup, DeletesItsCommandsNewestFirst)
{
    Journal journal;
    {
        // The block ends the group's life before the journal is read.
        command_group_t group("g");
        group.commands().push_back(new recording_command(journal, "a", ""));
        group.commands().push_back(new recording_command(journal, "b", ""));
        // Executing a group returns false and runs none of its commands, as the journal below has
        // no "execute" line.
        EXPECT_FALSE(group.execute());
        EXPECT_EQ(group.to_string(), "<g>[<a> <b>]");
        EXPECT_EQ(journal.live, 2);
    }
    EXPECT_EQ(journal.text(), "delete b, delete a");
    EXPECT_EQ(journal.live, 0);
}

} // namespace
