/*
 * Decides whether a menu command may act on the tournament and, if not, which message explains it.
 * A table built on first use maps item names to guards, small functions that return a message or
 * nullopt. Commands with the same conditions share a guard, and the factories whenDrawn,
 * whenCompleted, master and report make guards that differ only in their texts. menuGuard looks an
 * item up and runs its guard, while guardedMenuItems gives the same names in menu order.
 */
#include "session/MenuGuard.h"

#include <functional>
#include <map>

namespace quorvane {

namespace {

constexpr const char* NotLoaded = "No active tournament loaded";
constexpr const char* NotSanctioned = "This tournament is not registered as sanctioned";

using Guard = std::function<std::optional<std::string>(const Tournament&)>;

// Each guard makes its tests in the order of the menu's rules.
const std::map<std::string, Guard, std::less<>>& guards() {
    // Built once, at the first call, and constant afterwards. std::less<> lets find take the
    // string_view of menuGuard without making a std::string of it.
    static const std::map<std::string, Guard, std::less<>> table = [] {
        std::map<std::string, Guard, std::less<>> g;
        // Tested first by each guard, so the later tests only look at a tournament that is loaded.
        auto loaded = [](const Tournament& t) { return t.session.tournamentLoaded; };
        // The lambdas take `loaded` by copy, since the guards live on in the table after this
        // initializer has returned.
        auto onlyLoaded = [loaded](const Tournament& t) -> std::optional<std::string> {
            if (!loaded(t)) return NotLoaded;
            return std::nullopt;
        };
        g["su"] = onlyLoaded;
        g["pln"] = onlyLoaded;
        g["the_draw"] = onlyLoaded;
        // Enrolling from file is open only until the first draw. ImportPlayers asks this same
        // guard again when it runs, because a round may have been drawn since its window was
        // opened.
        g["pld"] = [loaded](const Tournament& t) -> std::optional<std::string> {
            if (!loaded(t)) return NotLoaded;
            if (t.drawn())
                return "You can not enrol players from file now.\nThe tournament has started.";
            return std::nullopt;
        };
        // For commands that show or print players: one record is enough, and no draw is needed.
        auto playerList = [loaded](const Tournament& t) -> std::optional<std::string> {
            if (!loaded(t)) return NotLoaded;
            if (t.playerRecordCount() == 0) return "No players enrolled yet";
            return std::nullopt;
        };
        for (const char* item :
             {"vis_spillere2", "vis_spillere", "print_spillere2", "print_spillere"}) {
            g[item] = playerList;
        }
        // Makes a guard with a single message for both cases, no tournament and no draw. The
        // message is captured by copy because the guard outlives the call that made it.
        auto whenDrawn = [loaded](std::string message) {
            return [loaded, message](const Tournament& t) -> std::optional<std::string> {
                if (!loaded(t) || !t.drawn()) return message;
                return std::nullopt;
            };
        };
        // Like whenDrawn, but asks for completed(): a round that is drawn and still being played
        // does not open these commands.
        auto whenCompleted = [loaded](std::string message) {
            return [loaded, message](const Tournament& t) -> std::optional<std::string> {
                if (!loaded(t) || !t.completed()) return message;
                return std::nullopt;
            };
        };
        g["kamp_res"] = whenDrawn("No valid match program yet");
        g["R_diskette"] = whenDrawn("No valid match program yet");
        g["vis_stilling"] = whenCompleted("No rounds completed yet");
        g["print_stilling"] = whenCompleted("No rounds have been completed yet");
        g["vis_program1"] = whenDrawn("There is not any match program yet");
        g["vis_program2"] = whenDrawn("There is no match program yet");
        g["print_program1"] = whenDrawn("No match program yet");
        g["print_program2"] = whenDrawn("No match program yet");
        g["playoff"] = whenCompleted("No rounds completed yet");
        // Three separate messages, from the most basic obstacle to the last. A loaded tournament
        // with no players is told so, and not that round 1 is missing.
        g["foresp"] = [loaded](const Tournament& t) -> std::optional<std::string> {
            if (!loaded(t)) return NotLoaded;
            if (t.playerRecordCount() == 0) return "No players have been enrolled yet";
            if (!t.completed()) return "This option will be active upon\ncompletion of round 1";
            return std::nullopt;
        };
        // Only the text for a missing tournament varies between the items. The sanctioned test
        // comes before the player count, so an unsanctioned tournament without players gets the
        // message about sanctioning.
        auto master = [loaded](std::string notLoaded) {
            return [loaded, notLoaded](const Tournament& t) -> std::optional<std::string> {
                if (!loaded(t)) return notLoaded;
                // Any value other than 1 counts as not sanctioned.
                if (t.setup.sanctioned != 1) return NotSanctioned;
                if (t.playerRecordCount() == 0) return "No players have been enrolled yet";
                return std::nullopt;
            };
        };
        g["vis_master"] = master("The is no active tournament loaded");
        g["print_master"] = master(NotLoaded);
        // Differs from master in its last test: it needs a completed round where master needs a
        // player record.
        auto report = [loaded](std::string notLoaded) {
            return [loaded, notLoaded](const Tournament& t) -> std::optional<std::string> {
                if (!loaded(t)) return notLoaded;
                if (t.setup.sanctioned != 1) return NotSanctioned;
                if (!t.completed()) return "No rounds completed yet";
                return std::nullopt;
            };
        };
        g["vis_dcrapport"] = report("The is no active tournament loaded");
        g["print_dcrapport"] = report(NotLoaded);
        g["dc_file"] = report(NotLoaded);
        // Passes only in tournament 2 of a double tournament (half equal to 2), and there only
        // after a completed round.
        auto combined = [loaded](const Tournament& t) -> std::optional<std::string> {
            if (!loaded(t)) return NotLoaded;
            if (t.roundState.half != 2) return "This is not tournament 2 of\na double tournament";
            if (!t.completed()) return "No rounds of tournament 2 completed yet";
            return std::nullopt;
        };
        g["vis_double"] = combined;
        g["print_double"] = combined;
        // The venue's slips and lists of tables need a round at the tables.
        auto roundAtTables = [loaded](const Tournament& t) -> std::optional<std::string> {
            if (!loaded(t)) return NotLoaded;
            if (!t.drawn()) return "No round has been drawn yet";
            return std::nullopt;
        };
        g["venue_slips"] = roundAtTables;
        g["vis_outstanding"] = roundAtTables;
        g["print_outstanding"] = roundAtTables;
        // These need no draw: a loaded tournament is enough, even before players are enrolled.
        g["publish"] = onlyLoaded;
        g["history"] = onlyLoaded;
        g["projector"] = roundAtTables;
        // The director's changes need a round at the tables.
        g["venue_swap"] = roundAtTables;
        return g;
    }();
    return table;
}

}  // namespace

// An unknown name passes, so a misspelled or unregistered item is not held back by any guard. A
// new command that needs one must be added to the table under exactly the name used here.
std::optional<std::string> menuGuard(std::string_view item, const Tournament& tournament) {
    // The lookup is case-sensitive: "R_diskette" is found, "r_diskette" is not.
    auto it = guards().find(item);
    if (it == guards().end()) return std::nullopt;
    return it->second(tournament);
}

// Kept apart from the guard table because a std::map is sorted by name and cannot give the menu
// order. The two are not linked: an item added to one must be added to the other by hand.
const std::vector<std::string>& guardedMenuItems() {
    static const std::vector<std::string> items = {"su",
                                                   "pln",
                                                   "pld",
                                                   "vis_spillere2",
                                                   "vis_spillere",
                                                   "print_spillere2",
                                                   "print_spillere",
                                                   "kamp_res",
                                                   "R_diskette",
                                                   "vis_stilling",
                                                   "print_stilling",
                                                   "the_draw",
                                                   "vis_program1",
                                                   "vis_program2",
                                                   "print_program1",
                                                   "print_program2",
                                                   "playoff",
                                                   "foresp",
                                                   "vis_master",
                                                   "vis_dcrapport",
                                                   "print_master",
                                                   "print_dcrapport",
                                                   "dc_file",
                                                   "vis_double",
                                                   "print_double",
                                                   "venue_slips",
                                                   "vis_outstanding",
                                                   "print_outstanding",
                                                   "publish",
                                                   "history",

                                                   "projector",
                                                   "venue_swap"};
    return items;
}

}  // namespace quorvane
