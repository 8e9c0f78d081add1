/*
 * Runs two commands on a tournament: one swaps two players and saves, the other lists the audit
 * log or replays the draw of a round. Both check their words before opening, so a wrong call ends
 * with the usage text and takes no lock. The swap opens for change under a menu guard, while the
 * audit opens only to show and so also works when the tournament is open elsewhere. Results go to
 * standard output, refusals to standard error.
 */
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "session/AuditReplay.h"
#include "session/PairingChanges.h"
#include "store/AuditLog.h"

namespace quorvane::cli {

namespace {

// A player number as typed; nullopt when it is none.
std::optional<int> playerNumber(const std::string& text) {
    // The upper bound is the program's capacity, not this tournament's player count, so a number
    // nobody holds still reaches SwapPlayers.
    return parseInteger(text, 1, ProgramCapacity);
}

}  // namespace

int cmdSwap(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* usage = "usage: quorvane-cli swap CODE P Q [--reason TEXT] [--yes]\n";
    if (!parseArguments(words, {"--reason"}, {}, args, context.err) ||
        args.positional.size() != 3) {
        context.err << usage;
        return ExitUsage;
    }
    const std::optional<int> p = playerNumber(args.positional[1]);
    const std::optional<int> q = playerNumber(args.positional[2]);
    if (!p || !q) {
        // Names one wrong word at a time: P when it is bad, even if Q is bad too.
        context.err << (p ? "Q: " + args.positional[2] : "P: " + args.positional[1])
                    << " is not a player number\n"
                    << usage;
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "venue_swap"); s != ExitDone) return s;
    Tournament& t = context.tournament;
    SwapPlan plan;
    switch (SwapPlayers(t, context.services, *p, *q, args.value("--reason").value_or(""), plan)) {
        case SwapOutcome::Swapped:
            // Printed before the save, so the tables appear even when saveAsEnd then fails; the
            // exit status tells the difference.
            for (const std::string& line : roundTableLines(t, plan.tables)) {
                context.out << line << '\n';
            }
            flushMessages(context, context.err);
            return saveAsEnd(context);
        // Nothing is flushed here, because that would clear the question before checkUnanswered
        // can print it.
        case SwapOutcome::Cancelled:
            // The question goes to standard error with exit status 3; nothing was changed.
            return ExitDone;
        case SwapOutcome::Refused:
        case SwapOutcome::SaveFailed:
            flushMessages(context, context.err);
            return ExitRefused;
    }
    // Reached only by an outcome that matches no case above.
    return ExitRefused;
}

int cmdAudit(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* usage = "usage: quorvane-cli audit CODE | audit CODE verify ROUND\n";
    // One word lists the log; three with verify in the middle, as in Y143 verify 2, replay a
    // round. Two words are a wrong call.
    if (!parseArguments(words, {}, {}, args, context.err) ||
        (args.positional.size() != 1 &&
         (args.positional.size() != 3 || args.positional[1] != "verify"))) {
        context.err << usage;
        return ExitUsage;
    }
    // Also selects the mode: left empty, the log is listed.
    std::optional<int> round;
    if (args.positional.size() == 3) {
        round = parseInteger(args.positional[2], 1, MaxRoundsLimit);
        if (!round) {
            context.err << "ROUND: " << args.positional[2] << " is not a round (1 to "
                        << MaxRoundsLimit << ")\n"
                        << usage;
            return ExitUsage;
        }
    }
    if (int s = openTournament(context, args.positional[0], "", Access::Show); s != ExitDone) {
        return s;
    }
    if (!round) {
        for (const std::string& line : auditLogLines(context.services, context.tournament.code)) {
            context.out << line << '\n';
        }
        return ExitDone;
    }
    const ReplayVerdict verdict = ReplayDraw(context.services, context.tournament.code, *round);
    (verdict.outcome == ReplayOutcome::Refused ? context.err : context.out) << verdict.text << '\n';
    // Only an identical replay gives 0. A draw that differs is reported on standard output but
    // still ends with 1, so a script can test the status alone.
    return verdict.outcome == ReplayOutcome::Same ? ExitDone : ExitRefused;
}

}  // namespace quorvane::cli
