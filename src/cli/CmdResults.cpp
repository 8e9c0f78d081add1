/*
 * Enters one table's result, or reads a batch of results from a diskette, for the command line.
 * Both commands check their words first and open the tournament second, so a usage error never
 * gets as far as opening one. The deciding, recording and reading are done by the session and
 * results code; the code here turns outcomes into printed text and an exit status. Once results
 * have been taken in, that status depends on whether the tournament was saved.
 */
#include <ostream>

#include "cli/Commands.h"
#include "results/Results.h"
#include "session/DriveImports.h"
#include "session/ResultEntry.h"
#include "store/TournamentStore.h"

namespace quorvane::cli {

namespace {

// The result window's closing save.
int closingSave(Context& context) {
    // The messages are flushed whether or not the save worked, so anything it queued is printed
    // before the status is returned.
    const bool saved = RecountAndSave(context.tournament, context.services);
    flushMessages(context, context.err);
    return saved ? ExitDone : ExitRefused;
}

}  // namespace

int cmdResult(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {"--round"}, {}, args, context.err) || args.positional.size() != 4) {
        context.err << "usage: quorvane-cli result CODE TABLE FIRST SECOND [--round R]\n";
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "kamp_res"); s != ExitDone) return s;
    Tournament& tournament = context.tournament;

    ResultEntryFields fields;
    // The mere presence of --round sets the flag. Its text goes to decideEnter as typed, and is
    // empty when the option is absent.
    fields.previousRound = args.has("--round");
    fields.round = args.value("--round").value_or("");
    fields.table = args.positional[1];
    fields.first = args.positional[2];
    fields.second = args.positional[3];
    const EnterDecision decision = decideEnter(tournament, fields);
    switch (decision.action) {
        case EnterDecision::DiscardRefusedPair:
        case EnterDecision::Refocus:
            context.err << decision.reason << '\n';
            return ExitRefused;
        case EnterDecision::InvalidSetup:
            context.dialogs.message(invalidSetupText(tournament), Buttons::Ok, Icon::Critical,
                                    InvalidSetupTitle);
            flushMessages(context, context.err);
            // The window closes, and closing saves.
            closingSave(context);
            // The status is refused even if the closing save succeeds, because the result that was
            // asked for has not been recorded.
            return ExitRefused;
        case EnterDecision::InvalidTable:
            context.dialogs.message(InvalidTableText, Buttons::Ok, Icon::Exclamation,
                                    InvalidTableTitle);
            flushMessages(context, context.err);
            return ExitRefused;
        case EnterDecision::Record:
            break;
    }
    // Only the Record case gets here, since the others return. The values come from the decision,
    // not from the typed words in fields.
    RecordResult(tournament, decision.round, decision.table, decision.first, decision.second);
    return closingSave(context);
}

int cmdImportResults(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() != 1) {
        context.err << "usage: quorvane-cli import-results CODE\n";
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "R_diskette"); s != ExitDone) return s;
    ResultImportOutcome outcome = ReadResultsDiskette(context.tournament, context.services);
    if (!outcome.read) {
        flushMessages(context, context.err);
        return ExitRefused;
    }
    // The lines the window writes while reading, one a line, then its summary, so a script
    // sees which records were refused before the count.
    for (const std::string& line : outcome.errorLines) context.out << line << '\n';
    for (const std::string& line : outcome.lines) context.out << line << '\n';
    flushMessages(context, context.err);
    // Lines may already have been printed when the save fails, so a script has to look at the exit
    // status and not only at the output.
    return outcome.saved ? ExitDone : ExitRefused;
}

}  // namespace quorvane::cli
