/*
 * Writes out in words how a player's match points and resistance points come about. A typed number
 * is checked by playerNumber, then explain runs the standings computation with a trace and turns
 * the traced terms into lines, with explainRound handling the single rounds. The figures of the
 * calculation come from that fresh trace, while the closing figure comes from the stored standings
 * when they hold the player. CompareStandings joins two such explanations and adds the first
 * criterion on which the players differ.
 */
#include "reports/StandingsExplanation.h"

#include <charconv>

#include "model/TextFields.h"
#include "pairing/Standings.h"
#include "platform/TextFile.h"
#include "reports/StandingsReport.h"

namespace quorvane {

namespace {

// The shortest decimal text that reads back as the same value: the value the computation
// holds, to its last digit, and no digit more.
template <typename Number>
std::string decimal(Number value) {
    // Without a format argument std::to_chars gives the shortest text that reads back exactly for
    // the type passed. The type therefore matters: 0.1 in single precision prints as 0.1, but
    // widened to double it prints as 0.10000000149011612.
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

std::string number(int value) { return std::to_string(value); }

// For a number that is no player the name is left out and the label ends in a space, so
// explainRound can put "no such player" directly behind it.
std::string opponentLabel(const Tournament& t, int o) {
    const std::string padded = padLeft(number(o), 3);
    return "(" + padded + ") " + (t.isPlayer(o) ? t.player(o).name : "");
}

// The standings line shown for a player: the stored standings, or the computation just made
// for a player they do not hold.
struct ShownLine {
    // Stays 0, with a default Standing, when neither table holds the player.
    int rank = 0;  // in the standings table, 1 = leader
    Standing standing;
};

ShownLine shownLine(const Tournament& t, const StandingsTable& computed, int player) {
    // The order of the two tables is the preference: the stored standings are searched to the end
    // before the new computation is tried.
    for (const StandingsTable* table : {&t.standings, &computed}) {
        for (int rank = 1; rank <= table->size(); ++rank) {
            if (table->at(rank).playerNumber == player) return {rank, table->at(rank)};
        }
    }
    return {};
}

// The rank the standings report shows; 0 for a player it leaves out.
int listedRank(const Tournament& t, int player) {
    // This can differ from the rank in ShownLine, which is a position in the whole standings
    // table, whereas this one is taken from the report's own list.
    for (const ListedStanding& line : listedStandings(t)) {
        if (line.player == player) return line.rank;
    }
    return 0;
}

std::string roundPointsText(int points) {
    return ", " + number(points) + (points == 1 ? " point" : " points") + " for the round";
}

// Describes one round from the trace without recomputing it. The special cases come first and
// return early: a bye, no game, then an opponent who is not counted. The bye must be tested before
// opponentLabel is reached, since its marker is not a player number. Each path shows the running
// sum, so a reader can follow it from round to round.
void explainRound(const Tournament& t, const StandingTerms& terms, const ResistanceRound& round,
                  std::vector<std::string>& lines) {
    const int c = terms.roundsCompleted;
    const std::string head = padLeft(number(round.round), 2) + " ";
    const std::string sum = ", sum " + decimal(round.sumAfter);
    if (round.opponent == ByeMarker) {
        lines.push_back(head + "BYE" + roundPointsText(round.pointsEarned));
        lines.push_back("   no opponent: adds nothing" + sum);
        return;
    }
    if (round.opponent == 0) {
        lines.push_back(head + "no game");
        lines.push_back("   no opponent: adds nothing" + sum);
        return;
    }
    if (!round.opponentCounted) {
        lines.push_back(head + opponentLabel(t, round.opponent) + "no such player" +
                        roundPointsText(round.pointsEarned));
        lines.push_back("   counts as played, adds nothing" + sum);
        return;
    }
    lines.push_back(head + opponentLabel(t, round.opponent) + roundPointsText(round.pointsEarned));
    // Points from byes are taken off before the uplift. An opponent with 9 points, 3 of them from
    // a bye, gives "9, less 3 bye points = 6"; if he played 2 of 3 rounds and has the uplift, the
    // next line reads "uplift 6 x 3/2 = " followed by the amount in the trace.
    const int counted = round.opponentPoints - round.opponentByePoints;
    std::string points = "   his match points " + number(round.opponentPoints);
    if (round.opponentByePoints != 0) {
        points += ", less " + number(round.opponentByePoints) + " bye points = " + number(counted);
    }
    lines.push_back(points);
    const std::string playedText = "   played " + number(round.opponentRoundsPlayed) + " of " +
                                   number(c) + (c == 1 ? " round" : " rounds");
    if (round.opponentUplift) {
        lines.push_back(playedText + ": uplift " + number(counted) + " x " + number(c) + "/" +
                        number(round.opponentRoundsPlayed) + " = " + decimal(round.added));
    } else if (round.opponentRoundsPlayed == 0) {
        // Returns here because this line already states the sum; going on would add a second
        // "adds" line.
        lines.push_back("   played no round against a player: adds nothing" + sum);
        return;
    } else {
        lines.push_back(playedText + ": no uplift");
    }
    lines.push_back("   adds " + decimal(round.added) + sum);
}

// The lines of one player's explanation; the last is "Resistance points: " with the number
// the standings show.
std::vector<std::string> explain(const Tournament& t, int player) {
    // The trace has to name the player before the computation runs, and its terms are read
    // afterwards. The player number must be a valid one, because t.player is called below without
    // a check.
    StandingsTrace trace;
    trace.player = player;
    const StandingsTable computed = computeStandingsTable(t, &trace);
    const StandingTerms& terms = trace.terms;
    const ShownLine shown = shownLine(t, computed, player);
    const int c = terms.roundsCompleted;

    std::vector<std::string> lines;
    const std::string numbered = number(player);
    lines.push_back("(" + numbered + ") " + t.player(player).name);
    std::string place = "Standings after round " + number(c) + ": ";
    if (const int rank = listedRank(t, player); rank > 0) {
        place += "rank " + number(rank);
    } else {
        // A player missing from the list may still be active, so the two cases are worded
        // differently.
        place += t.player(player).active() ? "not listed" : "dropped out, not listed";
    }
    lines.push_back(place);
    lines.emplace_back();

    for (const ResistanceRound& round : terms.rounds) explainRound(t, terms, round, lines);
    if (!terms.rounds.empty()) lines.emplace_back();

    std::string points = "Match points: ";
    // Three rounds of 3, 0 and 3 points read "3 + 0 + 3 = 6". A single round shows just its
    // points, as a total would repeat them, and no rounds at all show the bare total.
    for (std::size_t i = 0; i < terms.rounds.size(); ++i) {
        points += (i == 0 ? "" : " + ") + number(terms.rounds[i].pointsEarned);
    }
    if (terms.rounds.size() != 1) {
        points += (terms.rounds.empty() ? "" : " = ") + number(terms.points);
    }
    lines.push_back(points);
    lines.push_back("Sum of the opponents: " + decimal(terms.sum));
    const std::string playedText =
        number(terms.played) + " of " + number(c) + (c == 1 ? " round" : " rounds") + " played";
    // The fraction is written just when the trace reports an uplift. Before the first completed
    // round c is 0, which skips the second case and ends in "0 of 0 rounds played".
    if (terms.ownUplift) {
        lines.push_back("Own uplift, " + playedText + ": " + decimal(terms.sum) + " x " +
                        number(c) + "/" + number(terms.played) + " = " + decimal(terms.uplifted));
    } else if (terms.played == 0 && c > 0) {
        lines.push_back("No own uplift: no round played against an opponent");
    } else {
        lines.push_back("No own uplift: " + playedText);
    }
    // Without an own uplift the value rounded is the single-precision sum itself, and adding
    // 0.5 to it stays a single-precision value: both are shown as such.
    const bool sumRounded = !terms.ownUplift;
    const float valueAsSingle = static_cast<float>(terms.value);
    // Converting to single precision and back shows whether the value fits there exactly. If it
    // does, it is printed as a single, which avoids the long tail of digits that a widened value
    // would show.
    const bool valueIsSingle = static_cast<double>(valueAsSingle) == terms.value;
    const std::string rounded = sumRounded ? decimal(terms.sum) : decimal(terms.uplifted);
    const std::string half =
        sumRounded && valueIsSingle ? decimal(valueAsSingle) : decimal(terms.value);
    // Adding a half and cutting off the fraction rounds halves up: 12.5 gives 13 and goes down to
    // 13, while 12.25 gives 12.75 and goes down to 12.
    lines.push_back("Rounded half up: " + rounded + " + 0.5 = " + half + ", down to " +
                    number(terms.resistance));
    if (shown.standing.points != terms.points || shown.standing.resistance != terms.resistance) {
        // A result of a completed round changed since the standings were last computed; they
        // are computed again when the next round is completed.
        lines.push_back("The standings shown are older: " + number(shown.standing.points) +
                        " match points and " + number(shown.standing.resistance) +
                        " resistance points");
    }
    // Shows the figure of the standings on display, which may differ from the calculation above;
    // the lines just before explain the difference in that case.
    lines.push_back("Resistance points: " + number(shown.standing.resistance));
    return lines;
}

// The upper bound is the number of player records, so a number that passes lies within them.
std::optional<int> playerNumber(const Tournament& t, std::string_view typed) {
    return parseInteger(typed, 1, t.playerRecordCount());
}

}  // namespace

std::optional<std::vector<std::string>> ExplainStandings(const Tournament& tournament,
                                                         std::string_view typed) {
    const std::optional<int> player = playerNumber(tournament, typed);
    if (!player) return std::nullopt;
    return explain(tournament, *player);
}

std::optional<std::vector<std::string>> CompareStandings(const Tournament& tournament,
                                                         std::string_view first,
                                                         std::string_view second) {
    const std::optional<int> p = playerNumber(tournament, first);
    const std::optional<int> q = playerNumber(tournament, second);
    // The two emptiness tests must come before the comparison, which reads both values. Comparing
    // a player with himself is refused as well.
    if (!p || !q || *p == *q) return std::nullopt;
    std::vector<std::string> lines = explain(tournament, *p);
    lines.emplace_back();
    const std::vector<std::string> other = explain(tournament, *q);
    lines.insert(lines.end(), other.begin(), other.end());
    lines.emplace_back();

    // Computed once more because explain keeps its table to itself. It is needed for a player the
    // stored standings do not hold.
    const StandingsTable computed = computeStandingsTable(tournament);
    const ShownLine a = shownLine(tournament, computed, *p);
    const ShownLine b = shownLine(tournament, computed, *q);
    // The rank decides who is named first; the tests below merely find the reason, in the order
    // match points, resistance points, player number. Players 5 and 8 with 12 points each and
    // resistance 40 and 37 give "5 ranks above 8: resistance points 40 to 37, match points equal
    // (12)".
    const bool pAbove = a.rank < b.rank;
    const ShownLine& upper = pAbove ? a : b;
    const ShownLine& lower = pAbove ? b : a;
    const Standing& u = upper.standing;
    const Standing& l = lower.standing;
    std::string why = number(u.playerNumber) + " ranks above " + number(l.playerNumber) + ": ";
    if (u.points != l.points) {
        why += "match points " + number(u.points) + " to " + number(l.points);
    } else if (u.resistance != l.resistance) {
        why += "resistance points " + number(u.resistance) + " to " + number(l.resistance) +
               ", match points equal (" + number(u.points) + ")";
    } else {
        why += "player number " + number(u.playerNumber) + " to " + number(l.playerNumber) +
               ", match points (" + number(u.points) + ") and resistance points (" +
               number(u.resistance) + ") equal";
    }
    lines.push_back(why);
    return lines;
}

}  // namespace quorvane
