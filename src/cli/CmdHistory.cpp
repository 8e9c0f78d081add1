/*
 * Lists the kept history of a tournament and restores one of its entries by number. cmdHistory
 * opens with Access::Show and prints the lines, while cmdRestore hands the number to
 * RestoreFromHistory and maps its outcome to messages and an exit status.
 */
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/TextFile.h"
#include "session/HistoryCommand.h"

namespace quorvane::cli {

int cmdHistory(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() != 1) {
        context.err << "usage: quorvane-cli history CODE\n";
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "history", Access::Show); s != ExitDone)
        return s;
    for (const std::string& line : historyLines(context.services, context.tournament.code)) {
        context.out << line << '\n';
    }
    return ExitDone;
}

int cmdRestore(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    std::optional<int> number;
    // number stays empty for unreadable words, a wrong word count and a number outside 1 to
    // 999999, so the one test below covers them all.
    if (parseArguments(words, {}, {}, args, context.err) && args.positional.size() == 2) {
        number = parseInteger(args.positional[1], 1, 999999);
    }
    if (!number) {
        context.err << "usage: quorvane-cli restore CODE N\n";
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "history"); s != ExitDone) return s;
    // Messages from the opening are written before the restore, which keeps them apart from the
    // boxes that the restore itself shows.
    flushMessages(context, context.out);
    HistoryRestore restore = RestoreFromHistory(context.tournament, context.services, *number);
    switch (restore.outcome) {
        case HistoryRestoreOutcome::Cancelled:
            return checkUnanswered(context);
        case HistoryRestoreOutcome::Refused:
        case HistoryRestoreOutcome::Failed:
            flushMessages(context, context.err);
            return ExitRefused;
        case HistoryRestoreOutcome::Restored:
            break;
    }
    // The messages after the answered question (the audit log's, the reopening's) come first.
    for (const ShownBox& box : context.dialogs.shown()) {
        // The answered question is still among the boxes shown. Testing for Ok leaves it out of
        // the output, and clearShown then drops it together with the printed messages.
        if (box.buttons == Buttons::Ok) context.out << box.text << '\n';
    }
    context.dialogs.clearShown();
    for (const std::string& line : restore.lines) context.out << line << '\n';
    return ExitDone;
}

}  // namespace quorvane::cli
