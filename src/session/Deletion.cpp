#include "session/Deletion.h"

#include <algorithm>
#include <string>

#include "store/TournamentStore.h"

namespace quorvane {

namespace {

constexpr const char* Accepted = "OK, re-entry implemented";
constexpr const char* NotAccepted = "Re-entry NOT accepted";

EnterResult stopped(bool deselectMode, bool resetFields) {
    EnterResult r;
    r.status = EnterStatus::Stopped;
    r.deselectMode = deselectMode;
    r.resetFields = resetFields;
    return r;
}

EnterResult done(int p) {
    EnterResult r;
    r.status = EnterStatus::Done;
    r.player = p;
    return r;
}

// Lowers the counter that a player's leaving raised: deletedCount for a deletion before the
// start, droppedOutCount for a drop-out.
void countReturn(TournamentSetup& setup, int dropOutRound) {
    int& counter = dropOutRound == DeletedBeforeStart ? setup.deletedCount : setup.droppedOutCount;
    counter = std::max(0, counter - 1);
}

// Wipes the round in progress and saves it with the players and setup files (and the pending
// drop-outs when they changed), as one set. On a failed save the tournament is put back as it
// was before the change (`before`).
// `what` names the change for the round history.
bool wipeAndSave(Tournament& tournament, Services& services, int round, const Tournament& before,
                 const std::string& what, bool dropsChanged = false) {
    tournament.ClearRound(round);
    std::vector<TournamentFile> files{TournamentFile::Players, TournamentFile::Setup};
    if (dropsChanged) files.push_back(TournamentFile::PendingDrops);
    if (RecountAndSave(tournament, services, files, what)) return true;
    tournament = before;
    return false;
}

std::string playerLabel(const Tournament& tournament, int p) {
    return "Player " + std::to_string(p) + " " + tournament.player(p).name;
}

// Takes back the mark of a player who was to drop out after a round.
EnterResult takeBackPendingDrop(Tournament& tournament, Services& services, int p) {
    const int round = tournament.pendingDropOf(p)->round;
    const std::vector<PendingDrop> before = tournament.pendingDrops;
    tournament.removePendingDrop(p);
    if (!SaveFiles(tournament, services, {TournamentFile::PendingDrops})) {
        tournament.pendingDrops = before;
        return stopped(true, true);
    }
    services.dialogs.message(std::string(Accepted) + "\nThe drop-out after round " +
                             std::to_string(round) + " is taken back");
    return done(p);
}

}  // namespace

bool roundInProgress(const Tournament& tournament) {
    return tournament.roundState.currentRound > tournament.roundState.roundsCompleted;
}

EnterResult DeletePlayer(Tournament& tournament, Services& services, int p) {
    if (tournament.player(p).dropOutRound != 0) {
        services.dialogs.message("This player is deleted already");
        return stopped(true, true);
    }
    const bool inProgress = roundInProgress(tournament);
    std::string question = "Please confirm";
    if (inProgress) {
        services.dialogs.beep();
        question = "You will have to draw round " +
                   std::to_string(tournament.roundState.currentRound) +
                   " again.\nMatch results will be deleted if any.\nPlease confirm";
    }
    if (services.dialogs.message(question, Buttons::OkCancel, Icon::Question,
                                 "Deletion of player") != Button::Ok) {
        return stopped(false, true);
    }
    const int round = tournament.roundState.currentRound;
    const bool wasPending = tournament.pendingDropOf(p) != nullptr;
    const Tournament before = inProgress || wasPending ? tournament : Tournament{};
    tournament.recordLeaving(p);
    tournament.removePendingDrop(p);
    // A completed round is never wiped: only the round being played is drawn again.
    if (inProgress && !wipeAndSave(tournament, services, round, before,
                                   "Player " + std::to_string(p) + " deleted", wasPending)) {
        return stopped(false, false);
    }
    // Between rounds the deletion is saved at once when it takes a pending mark away, so the
    // mark can never come back with the old players file.
    if (!inProgress && wasPending &&
        !SaveFiles(
            tournament, services,
            {TournamentFile::Players, TournamentFile::Setup, TournamentFile::PendingDrops})) {
        tournament = before;
        return stopped(false, false);
    }
    EnterResult r = done(p);
    r.rowChanged = true;
    r.roundWiped = inProgress;
    return r;
}

EnterResult ReenterPlayer(Tournament& tournament, Services& services, int p) {
    if (tournament.pendingDropOf(p) && tournament.player(p).active()) {
        return takeBackPendingDrop(tournament, services, p);
    }
    const bool drawnAtAll = tournament.roundState.currentRound > 0;
    std::string question = "Please confirm";
    if (drawnAtAll) {
        question =
            "You can make re-entry of a player if:\nDeletion and re-entry takes place in the same "
            "round\n";
        if (roundInProgress(tournament)) question += "You draw current round after the re-entry\n";
        question += "\nPlease confirm";
    }
    if (services.dialogs.message(question, Buttons::OkCancel, Icon::Question,
                                 "Re-entry of player") != Button::Ok) {
        return stopped(true, true);
    }
    const int c = tournament.roundState.roundsCompleted;
    const int d = tournament.roundState.currentRound;
    const int s = tournament.player(p).dropOutRound;

    EnterResult r = done(p);
    // Whether the player may come back, and whether round d has to be drawn again.
    bool accept = false;
    bool wipe = false;
    if (s == 0) {
        accept = false;
    } else if (c == 0) {
        accept = true;
        wipe = d == 1;
    } else {
        // A player deleted before the start has been out since round 1.
        const int firstRoundOut = s == DeletedBeforeStart ? 1 : s;
        // Out for two or more completed rounds: too late to come back.
        if (firstRoundOut >= c && d == c) {
            accept = true;
        } else if (firstRoundOut >= c && d == c + 1) {
            accept = true;
            wipe = true;
        }
    }
    if (!accept) {
        services.dialogs.message(NotAccepted);
        r.refused = true;
        return r;
    }
    const Tournament before = wipe ? tournament : Tournament{};
    tournament.player(p).dropOutRound = 0;
    countReturn(tournament.setup, s);
    if (wipe && !wipeAndSave(tournament, services, d, before,
                             "Player " + std::to_string(p) + " re-entered")) {
        return stopped(true, true);
    }
    if (wipe) {
        services.dialogs.message(std::string(Accepted) + "\nMatch program for round " +
                                 std::to_string(d) + " has been deleted");
    } else {
        services.dialogs.message(Accepted);
    }
    r.rowChanged = true;
    r.roundWiped = wipe;
    return r;
}

EnterResult DropOutAfterRound(Tournament& tournament, Services& services, int p) {
    if (!tournament.player(p).active()) {
        services.dialogs.message("This player is deleted already");
        return stopped(false, true);
    }
    if (const PendingDrop* pending = tournament.pendingDropOf(p)) {
        services.dialogs.message("This player drops out after round " +
                                 std::to_string(pending->round) + " already");
        return stopped(false, true);
    }
    if (!roundInProgress(tournament)) {
        services.dialogs.message(
            "No round is in progress.\nUse Delete to take the player out now.");
        return stopped(false, true);
    }
    const int round = tournament.roundState.currentRound;
    tournament.pendingDrops.push_back({p, round});
    if (!SaveFiles(tournament, services, {TournamentFile::PendingDrops})) {
        tournament.removePendingDrop(p);
        return stopped(false, false);
    }
    services.dialogs.message(playerLabel(tournament, p) + " drops out after round " +
                             std::to_string(round) + "\nRe-entry takes it back until round " +
                             std::to_string(round) + " is completed");
    return done(p);
}

std::string pendingDropsLine(const Tournament& tournament) {
    std::string line;
    std::vector<int> rounds;
    for (const PendingDrop& drop : tournament.pendingDrops) {
        if (std::find(rounds.begin(), rounds.end(), drop.round) == rounds.end()) {
            rounds.push_back(drop.round);
        }
    }
    for (int round : rounds) {
        if (!line.empty()) line += "; ";
        line += "Drop out after round " + std::to_string(round) + ":";
        const char* separator = " ";
        for (const PendingDrop& drop : tournament.pendingDrops) {
            if (drop.round != round || !tournament.isPlayer(drop.player)) continue;
            line +=
                separator + std::to_string(drop.player) + " " + tournament.player(drop.player).name;
            separator = ", ";
        }
    }
    return line;
}

}  // namespace quorvane
