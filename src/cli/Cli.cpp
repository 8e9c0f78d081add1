/*
 * Provides the steps that commands share: splitting the words, opening the tournament under its
 * lock, saving it, and reporting questions left unanswered. The steps work on one Context, whose
 * scripted dialogs collect message boxes until a step here writes them to a stream and clears
 * them. Those that can stop a command return an exit status, and the caller goes on only on
 * ExitDone. The tournament has to be opened before it is saved, since opening fills the Context
 * and takes the lock.
 */
#include "cli/Cli.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "platform/Utf8.h"
#include "session/MenuGuard.h"
#include "session/ResultJournal.h"
#include "session/StatusPanel.h"
#include "store/TournamentStore.h"

namespace quorvane::cli {

bool Arguments::has(const std::string& option) const {
    return std::any_of(options.begin(), options.end(),
                       [&](const auto& o) { return o.first == option; });
}

// The first occurrence wins: after --reason a --reason b the value is a. A flag that was given
// yields an empty string, not nullopt.
std::optional<std::string> Arguments::value(const std::string& option) const {
    for (const auto& [name, value] : options) {
        if (name == option) return value;
    }
    return std::nullopt;
}

// Words are taken left to right, and on false out keeps what was read before the fault. Help does
// not end the loop; the caller has to look at out.help.
bool parseArguments(const std::vector<std::string>& words,
                    const std::vector<std::string>& valueOptions,
                    const std::vector<std::string>& flagOptions, Arguments& out,
                    std::ostream& err) {
    auto contains = [](const std::vector<std::string>& list, const std::string& word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--help" || word == "-h") {
            out.help = true;
        } else if (contains(valueOptions, word)) {
            if (i + 1 >= words.size()) {
                err << "option " << word << " needs a value\n";
                return false;
            }
            // The next word is taken whatever it looks like: --reason --yes stores --yes as the
            // reason.
            out.options.emplace_back(word, words[++i]);
        } else if (contains(flagOptions, word)) {
            out.options.emplace_back(word, "");
        } else if (word.size() > 2 && word.rfind("--", 0) == 0) {
            err << "unknown option " << word << "\n";
            return false;
        } else {
            // Also reached by a bare -- and by words with a single dash, such as -5.
            out.positional.push_back(word);
        }
    }
    return true;
}

void flushMessages(Context& context, std::ostream& stream) {
    for (const ShownBox& box : context.dialogs.shown()) {
        std::istringstream lines(box.text);
        std::string line;
        while (std::getline(lines, line)) stream << line << '\n';
    }
    context.dialogs.clearShown();
}

int openTournament(Context& context, const std::string& code, const std::string& guardItem,
                   Access access) {
    // A malformed code takes no lock and goes straight to OpenTournament, whose outcome then
    // decides.
    if (isWellFormedCode(code)) {
        context.lock =
            TournamentLock::take(context.services, asciiUpper(code), LockHolder::Command);
        if (!context.lock.held()) {
            if (access == Access::Change) {
                context.err << context.lock.refusal() << '\n';
                return ExitRefused;
            }
            // Shown without writing anything: open elsewhere, or in a folder where no lock file
            // can be made (a read-only medium).
            if (context.lock.busy()) context.err << showingLastSavedText(context.lock) << '\n';
            // Set on the caller's services, so it also holds for the recovery below and for the
            // rest of the command.
            context.services.showOnly = true;
        }
    }
    OpenOutcome outcome = OpenTournament(context.tournament, context.services, code);
    if (outcome != OpenOutcome::Opened) {
        flushMessages(context, context.err);
        return ExitRefused;
    }
    // Results typed in a result window that never closed come back; what is said about them
    // goes to standard error with the other messages of the opening.
    RecoverResultJournal(context.tournament, context.services);
    flushMessages(context, context.err);
    // Run Tournament shows the status panel, which notes the rating sum during round 1.
    RefreshStatusPanel(context.tournament);
    // The guard comes last because it judges the tournament as loaded and recovered. Its refusal
    // is written directly, as it does not pass through the dialogs.
    if (!guardItem.empty()) {
        if (auto refusal = menuGuard(guardItem, context.tournament)) {
            context.err << *refusal << '\n';
            return ExitRefused;
        }
    }
    return ExitDone;
}

// Messages are flushed only on failure; after a successful save they stay in the dialogs for the
// caller.
int saveAsEnd(Context& context) {
    if (!SaveAtEnd(context.tournament, context.services)) {
        flushMessages(context, context.err);
        return ExitRefused;
    }
    return ExitDone;
}

// Without an open question the collected boxes are left alone. Otherwise only boxes with more than
// an OK button are printed, since those ask something, and the rest are discarded. An earlier
// flushMessages would already have cleared the question's box.
int checkUnanswered(Context& context) {
    if (!context.dialogs.unansweredQuestion()) return ExitDone;
    for (const ShownBox& box : context.dialogs.shown()) {
        if (box.buttons != Buttons::Ok) context.err << box.text << '\n';
    }
    for (const std::string& prompt : context.dialogs.prompts()) context.err << prompt << '\n';
    context.dialogs.clearShown();
    return ExitUnanswered;
}

}  // namespace quorvane::cli
