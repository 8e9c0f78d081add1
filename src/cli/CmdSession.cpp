/*
 * Shows a tournament's status panel, saves a tournament, or finishes an interrupted save. All
 * three commands take a single code, parsed by one shared helper. Status and save then go through
 * openTournament, while recovery takes the lock itself and works from the code alone, without
 * loading the tournament into the context here.
 */
#include <ostream>

#include "cli/Commands.h"
#include "platform/Utf8.h"
#include "session/StatusPanel.h"
#include "store/Recovery.h"
#include "store/TournamentStore.h"

namespace quorvane::cli {

namespace {

// Parses a command that takes the code only.
bool codeOnly(Context& context, const std::vector<std::string>& words, const char* name,
              std::string& code, int& status) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() != 1) {
        context.err << "usage: quorvane-cli " << name << " CODE\n";
        status = ExitUsage;
        return false;
    }
    code = args.positional[0];
    return true;
}

}  // namespace

int cmdStatus(Context& context, const std::vector<std::string>& words) {
    std::string code;
    int status = ExitDone;
    if (!codeOnly(context, words, "status", code, status)) return status;
    // Show access is enough here because the panel is only printed and no save follows.
    if (int s = openTournament(context, code, "", Access::Show); s != ExitDone) return s;
    for (const std::string& line : RefreshStatusPanel(context.tournament)) {
        context.out << line << '\n';
    }
    return ExitDone;
}

int cmdSave(Context& context, const std::vector<std::string>& words) {
    std::string code;
    int status = ExitDone;
    if (!codeOnly(context, words, "save", code, status)) return status;
    if (int s = openTournament(context, code, ""); s != ExitDone) return s;
    return saveAsEnd(context);
}

int cmdRecover(Context& context, const std::vector<std::string>& words) {
    std::string typed;
    int status = ExitDone;
    if (!codeOnly(context, words, "recover", typed, status)) return status;
    if (!isWellFormedCode(typed)) {
        context.err << " Unknown tournament code or wrong format\n";
        return ExitRefused;
    }
    // The code is put in upper case before it is used for the lock, the check and the recovery, so
    // abc and ABC name the same tournament in all three.
    const std::string code = asciiUpper(typed);
    // The lock is taken before looking for a blocked save, so the answer still holds when the
    // recovery runs. It is kept in the context and therefore outlives this function.
    context.lock = TournamentLock::take(context.services, code, LockHolder::Command);
    if (!context.lock.held()) {
        context.err << context.lock.refusal() << '\n';
        return ExitRefused;
    }
    if (!SaveIsBlocked(context.services, code)) {
        context.out << "Tournament " << code
                    << " has no save that cannot be finished; nothing was changed.\n";
        return ExitDone;
    }
    if (context.dialogs.message(restoreQuestionText(code), Buttons::OkCancel, Icon::Question,
                                "Interrupted save") != Button::Ok) {
        return ExitDone;  // not answered: the exit status says so
    }
    context.dialogs.clearShown();
    std::vector<std::string> lines;
    const bool restored = RecoverTournament(context.services, code, lines);
    // The same lines go to the output after a successful recovery and to the error stream after a
    // failed one.
    for (const std::string& line : lines) (restored ? context.out : context.err) << line << '\n';
    return restored ? ExitDone : ExitRefused;
}

}  // namespace quorvane::cli
