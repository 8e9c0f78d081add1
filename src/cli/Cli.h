#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "store/TournamentLock.h"

namespace quorvane::cli {

// Exit statuses of quorvane-cli.
inline constexpr int ExitDone = 0;
inline constexpr int ExitRefused = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitUnanswered = 3;

// What one command runs with.
struct Context {
    Services& services;
    ScriptedDialogs& dialogs;
    std::ostream& out;
    std::ostream& err;
    Tournament tournament;
    bool yes = false;
    // The lock of the tournament this command changes, held until the command ends.
    TournamentLock lock;
};

// What a command does with the tournament it opens.
enum class Access {
    Change,  // may change it: refused while it is open in another process
    Show     // only shows it: while it is open elsewhere, its last saved state is shown
};

// Arguments of a command: positionals in order, options by name ("--rating" -> value;
// flags -> "").
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    bool help = false;

    bool has(const std::string& option) const;
    std::optional<std::string> value(const std::string& option) const;
};

// Splits the words after the command name. valueOptions are the options that take a value;
// any other word starting with "--" is a flag. Returns false (after a usage message on err)
// when a value is missing.
bool parseArguments(const std::vector<std::string>& words,
                    const std::vector<std::string>& valueOptions,
                    const std::vector<std::string>& flagOptions, Arguments& out, std::ostream& err);

// Writes the text of every message box shown since the last call, one line per text line.
void flushMessages(Context& context, std::ostream& stream);

// Takes the tournament's lock (see Access), opens the tournament as Run Tournament does and
// applies the menu guard of the item (empty: no guard). Returns ExitDone when the command may go
// on; otherwise the messages are on standard error and the exit status is returned.
int openTournament(Context& context, const std::string& code, const std::string& guardItem,
                   Access access = Access::Change);

// Saves as End does. Returns ExitDone, or ExitRefused after the message when a write failed.
int saveAsEnd(Context& context);

// Returns ExitUnanswered (with the question on standard error) when a question was asked that
// --yes did not answer; ExitDone otherwise.
int checkUnanswered(Context& context);

// One command of the program.
struct Command {
    const char* name;
    const char* usage;    // the words after the command name
    std::string summary;  // one line for --help
    int (*run)(Context& context, const std::vector<std::string>& words);
};

// Every command, in the order --help lists them.
const std::vector<Command>& commands();

}  // namespace quorvane::cli
