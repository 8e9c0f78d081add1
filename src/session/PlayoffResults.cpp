/*
 * Keeps the playoff bracket and its winners in step with the tournament's playoff results file.
 * ShowPlayoff seats a bracket and stores it, RecordPlayoffWinner adds winners to it, and the
 * remaining functions read it back for display, text or print. A stored playoff is in one of three
 * states, which the code tells apart by present and results: no file, a file that cannot be read,
 * or a readable bracket.
 */
#include "session/PlayoffResults.h"

#include "exchange/PlayoffFile.h"

namespace quorvane {

// An absent file gives nullopt without a message; only a file that is there but unreadable is
// reported.
std::optional<PlayoffResults> OpenPlayoffResults(const Tournament& tournament, Services& services) {
    StoredPlayoff stored = ReadPlayoffResults(tournament, services);
    if (stored.present && !stored.results) {
        services.dialogs.message("The playoff results (file " +
                                 playoffResultsFileName(tournament.code) +
                                 ") cannot be read.\nShow seats the bracket again; its results "
                                 "are then entered afresh.");
    }
    return stored.results;
}

// On Cancelled or Failed the returned show still carries the bracket just made, so a caller must
// go by status before using results or lines.
PlayoffShow ShowPlayoff(Tournament& tournament, Services& services, std::string_view typed,
                        PlayoffMethod method) {
    PlayoffShow show;
    PlayoffOutcome outcome = MakePlayoff(tournament, services, typed, method);
    if (!outcome.accepted) return show;
    show.results = newPlayoffResults(outcome.seeding);
    show.lines = outcome.lines;

    // 1. The same bracket again keeps what was entered for it.
    StoredPlayoff stored = ReadPlayoffResults(tournament, services);
    const bool same = stored.results && sameBracket(*stored.results, show.results);
    if (same) {
        show.results = *stored.results;
        // The lines are made anew from the stored bracket, since those from MakePlayoff know
        // nothing of the winners already entered.
        show.lines = playoffView(show.results).lines;
    } else if (stored.present && (!stored.results || hasResults(*stored.results))) {
        // 2. Another bracket would lose the results of the current one: ask first.
        if (services.dialogs.message("Playoff results of the current bracket will be deleted",
                                     Buttons::OkCancel, Icon::Question) != Button::Ok) {
            // The question also comes up for an unreadable file, whose contents cannot be judged.
            // A readable bracket without results is replaced unasked.
            show.status = PlayoffShowStatus::Cancelled;
            return show;
        }
    }
    // 3. The seeding file, as Show has always written it, then the bracket of the tournament.
    if (!SavePlayoffFile(services, outcome.seeding)) {
        show.status = PlayoffShowStatus::Failed;
        return show;
    }
    // The same bracket is already in the file with its results, so only a different one is
    // written.
    if (!same && !SavePlayoffResults(tournament, services, show.results)) {
        show.status = PlayoffShowStatus::Failed;
        return show;
    }
    show.status = PlayoffShowStatus::Shown;
    return show;
}

// The win is entered in a copy, which replaces the caller's bracket only after the save. Memory
// therefore never holds a winner that the file lacks.
PlayoffWin RecordPlayoffWinner(const Tournament& tournament, Services& services,
                               PlayoffResults& results, int player) {
    PlayoffResults changed = results;
    PlayoffWin win = recordPlayoffWin(changed, player);
    if (!win.recorded) return win;
    if (!SavePlayoffResults(tournament, services, changed)) {
        // Both flags are cleared so that the caller does not take the unsaved win for an entered
        // one.
        win.recorded = false;
        win.changed = false;
        return win;
    }
    results = std::move(changed);
    return win;
}

std::optional<std::vector<std::string>> PlayoffBracketText(const Tournament& tournament,
                                                           Services& services,
                                                           std::string* refusal) {
    StoredPlayoff stored = ReadPlayoffResults(tournament, services);
    std::string reason;
    // Unreadable has to be tested first: it also has no results, and would otherwise be reported
    // as a playoff not yet begun.
    if (stored.present && !stored.results) {
        reason = "The playoff results (file " + playoffResultsFileName(tournament.code) +
                 ") cannot be read";
    } else if (!stored.results || !hasResults(*stored.results)) {
        reason = "The playoff has no results yet";
    }
    if (!reason.empty()) {
        // The caller may pass a null refusal when the reason does not matter.
        if (refusal) *refusal = reason;
        return std::nullopt;
    }
    // An empty reason means that both tests failed, so results is certain to hold a value here.
    return playoffBracketLines(*stored.results);
}

std::optional<Printout> PlayoffPrintout(const Tournament& tournament, Services& services,
                                        const std::optional<PlayoffResults>& results) {
    if (results && hasResults(*results)) {
        return playoffResultsPrintout(tournament.session.pageHeading, *results,
                                      tournament.session.linesPerPage);
    }
    // Without any results the seeding file is printed instead, as a single page; if that cannot be
    // had either, there is nothing to print.
    auto seeding = ReadSeedingFile(services);
    if (!seeding) return std::nullopt;
    Printout printout;
    printout.pages.push_back(playoffPrintLines(tournament.session.pageHeading, *seeding));
    return printout;
}

}  // namespace quorvane
