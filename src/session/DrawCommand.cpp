#include "session/DrawCommand.h"

#include <string>

#include "pairing/Standings.h"
#include "session/MenuGuard.h"
#include "store/AuditLog.h"
#include "store/History.h"
#include "store/ReportedResults.h"
#include "store/TournamentStore.h"

namespace quorvane {

bool currentRoundHasResults(const Tournament& t) {
    const int round = t.roundState.currentRound;
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (t.matchTable.get(round, TableNumber, table) > 0 &&
            (t.matchTable.get(round, ResultA, table) > 0 ||
             t.matchTable.get(round, ResultB, table) > 0)) {
            return true;
        }
    }
    return false;
}

std::string drawFrameCaption(const Tournament& t) {
    return "Round " + std::to_string(t.roundState.currentRound + 1);
}

std::vector<std::string> drawGreetingLines() {
    return {"", " As long as green light is on the draw", " module is working."};
}

DrawCommandOutcome TheDrawCommand(Tournament& t, Services& services) {
    Dialogs& dialogs = services.dialogs;
    const int n = t.playerRecordCount();
    const int c = t.roundState.roundsCompleted;
    const int rounds = t.setup.rounds;

    // 1. A tournament must be open.
    if (auto refusal = menuGuard("the_draw", t)) {
        dialogs.message(*refusal);
        return DrawCommandOutcome::Refused;
    }
    // 2. Two player records per round (the engine counts the active ones).
    if (n < 2 * rounds) {
        dialogs.message("Too few players for a Swiss-Draw\n" + std::to_string(2 * rounds) +
                        " players is minimum");
        return DrawCommandOutcome::Refused;
    }
    // 3. Every round has been played.
    if (c == rounds) {
        std::string text = "The tournament is over\n";
        if (rounds < t.setup.maxRounds) {
            text +=
                "If you wish to increase the number of\nrounds please do it from the Setup menu";
        }
        dialogs.message(text);
        return DrawCommandOutcome::Refused;
    }
    // 4. A redraw of the current round, drawn but not completed.
    if (c < t.roundState.currentRound) {
        const int current = t.roundState.currentRound;
        dialogs.setBusy(true);
        const bool hasResults = currentRoundHasResults(t);
        dialogs.setBusy(false);
        if (hasResults) {
            // 4.1 Its results are deleted with its tables.
            Button answer = dialogs.message(
                "Match results have been entered for round " + std::to_string(current) +
                    "\nA new draw now will delete all match results from this round\n"
                    "Do you still want to make a new draw?",
                Buttons::OkCancel, Icon::Critical, "Delete current round including match results?");
            if (answer != Button::Ok) return DrawCommandOutcome::Cancelled;
            dialogs.setBusy(true);
            ComputeStandings(t);
            t.ClearRound(current);
            t.roundState.currentRound = c;
            dialogs.setBusy(false);
            dialogs.message(
                "OK. The match program for round " + std::to_string(c + 1) + " is deleted.",
                Buttons::Ok, Icon::Information, "Current round deleted");
        } else {
            // 4.2 The old tables stay until the engine clears the round.
            Button answer =
                dialogs.message("Please confirm a NEW DRAW of round " + std::to_string(current) +
                                    "\nAnswering OK will delete the match program",
                                Buttons::OkCancel, Icon::Question, "New draw of current round");
            if (answer != Button::Ok) return DrawCommandOutcome::Cancelled;
            dialogs.setBusy(true);
            ComputeStandings(t);
            t.roundState.currentRound = c;
            dialogs.setBusy(false);
        }
        // 4.3 The round state file.
        if (!SaveFiles(t, services, {TournamentFile::RoundState})) {
            return DrawCommandOutcome::Stopped;
        }
    }
    // 5. Round 1 starts from standings in descending player number.
    if (c == 0) {
        dialogs.setBusy(true);
        ComputeStandings(t);
        dialogs.setBusy(false);
    }
    return DrawCommandOutcome::OpenWindow;
}

DrawButtonOutcome PressDrawButton(Tournament& t, Services& services, DrawPanel& panel) {
    Dialogs& dialogs = services.dialogs;
    panel.setLight(true);
    dialogs.setBusy(true);
    panel.repaint();
    services.random.reseed();
    const RoundState before = t.roundState;
    const int round = before.currentRound + 1;

    // The state the draw starts from is kept in the round history first.
    SnapshotBeforeDraw(t, services, round);
    DrawResult result = DrawRound(t, services.random);
    ShowDrawResult(panel, result);
    if (result.outcome != DrawOutcome::Drawn) {
        dialogs.setBusy(false);
        dialogs.beep();
        dialogs.message(result.message);
        return DrawButtonOutcome::Failed;
    }

    // Every table of the new round gets a new report code, saved with the round.
    const VenueReports venueBefore = t.venue;
    IssueReportCodes(t, round);
    // The save sequence counts the new round as drawn and saves it.
    if (!RecountAndSave(t, services, {}, "Round " + std::to_string(round) + " drawn")) {
        t.venue = venueBefore;
        // Nothing was written: the new round is taken back, so memory and files agree and the
        // director can draw again.
        t.ClearRound(round);
        t.roundState.currentRound = before.currentRound;
        t.roundState.roundsCompleted = before.roundsCompleted;
        ComputeStandings(t);
        panel.setLight(false);
        panel.clear();
        dialogs.setBusy(false);
        return DrawButtonOutcome::SaveFailed;
    }
    // The audit log keeps the draw; a log that cannot be written has its own message.
    const SharedText log = readAuditLog(services, t.code);
    appendAuditLog(
        services, t.code,
        auditDrawText(result, services.clock.now(), log ? changesAfterLastDraw(*log, round) : 0));
    ComputeStandings(t);
    panel.print("finished.");
    dialogs.message("");
    dialogs.setBusy(false);
    return DrawButtonOutcome::Drawn;
}

}  // namespace quorvane
