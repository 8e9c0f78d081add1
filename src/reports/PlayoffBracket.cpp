/*
 * Keeps the results of a single elimination playoff and turns them into matches, placings, display
 * lines and printed pages. The state is the list of first-round positions plus one list of winners
 * a round, where 0 means undecided; later pairings are not stored but derived from the winners of
 * the round before. recordPlayoffWin is the one function here that enters a result, and it does so
 * only when both players are known, so a decided final implies that the matches leading to it are
 * decided. The views and printouts read this state through playoffMatch and knownMatches.
 */
#include "reports/PlayoffBracket.h"

#include <algorithm>

#include "model/TextFields.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "reports/Playoff.h"

namespace quorvane {

namespace {

constexpr const char* TitleIndent = "               ";  // 15 spaces, as the first-round page
constexpr int PrintColumns = 80;
constexpr int ColumnGap = 3;

int positionCount(const PlayoffResults& results) {
    return static_cast<int>(results.positions.size());
}

// Rounds and matches count from 1, the vectors from 0. The result is a reference so that
// recordPlayoffWin can write through it; the caller must pass a round and match that exist.
int& winnerOf(PlayoffResults& results, int round, int match) {
    return results
        .winners[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(match - 1)];
}

// Each round halves the field: 8 positions give 8 >> 1 = 4 matches, then 2, then 1.
int matchCount(const PlayoffResults& results, int round) { return positionCount(results) >> round; }

const PlayoffPosition* positionOf(const PlayoffResults& results, int player) {
    for (const PlayoffPosition& position : results.positions) {
        if (position.player == player) return &position;
    }
    return nullptr;
}

// A player as the printed first round shows him: seed in 2, "(", number in 3, ") ", name.
std::string entryText(const PlayoffResults& results, int player) {
    const PlayoffPosition* position = positionOf(results, player);
    if (!position) return std::string();
    return padLeft(position->seed, 2) + " (" + padLeft(std::to_string(player), 3) + ") " +
           position->name;
}

std::string roundAndMatch(int round, int match) {
    return "round " + std::to_string(round) + ", match " + std::to_string(match);
}

std::string withoutTrailingBlanks(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// Any method text other than the exact ranking text counts as a random draw, so bracketLines then
// leaves the seeds out.
PlayoffMethod methodOf(const PlayoffResults& results) {
    return results.method == playoffMethodText(PlayoffMethod::ByRanking)
               ? PlayoffMethod::ByRanking
               : PlayoffMethod::RandomDraw;
}

// The lines of the champion and the placings, each begun by the indent; empty before the final
// is decided.
std::vector<std::string> placingLines(const PlayoffResults& results, const std::string& indent,
                                      int placeWidth) {
    std::vector<std::string> lines;
    const int champion = playoffChampion(results);
    // Player number 0 means that the final is undecided, so callers can add the returned lines
    // without checking first.
    if (champion == 0) return lines;
    lines.push_back(indent + "Champion: " + entryText(results, champion));
    lines.emplace_back();
    lines.push_back(indent + "Placings");
    for (const PlayoffPlacing& placing : playoffPlacings(results)) {
        lines.push_back(indent + padRight(placing.place, placeWidth) +
                        entryText(results, placing.player));
    }
    lines.emplace_back();
    return lines;
}

}  // namespace

// Starts a bracket with no results. The entries are expected in bracket order, and their number
// should be a power of two so that the rounds pair up evenly.
PlayoffResults newPlayoffResults(const SeedingFile& seeding) {
    PlayoffResults results;
    results.method = seeding.method;
    for (const SeedingEntry& entry : seeding.entries) {
        results.positions.push_back(
            {entry.seed, parseInteger(entry.player, 1, ProgramCapacity).value_or(0), entry.name});
    }
    // Eight positions create winner lists of 4, 2 and 1 zeros. With fewer than two positions there
    // are no rounds at all.
    for (std::size_t matches = results.positions.size() / 2; matches >= 1; matches /= 2) {
        results.winners.emplace_back(matches, 0);
    }
    return results;
}

// Turns the positions back into a seeding so that playoffView can reuse bracketLines; the winners
// are not carried over.
SeedingFile seedingOf(const PlayoffResults& results) {
    SeedingFile seeding;
    seeding.method = results.method;
    for (const PlayoffPosition& position : results.positions) {
        seeding.entries.push_back({position.seed, std::to_string(position.player), position.name});
    }
    return seeding;
}

// Compares the method and the seed and player at each position. Names and winners are left out, so
// a corrected name or a recorded result still counts as the same bracket.
bool sameBracket(const PlayoffResults& a, const PlayoffResults& b) {
    if (a.method != b.method || a.positions.size() != b.positions.size()) return false;
    for (std::size_t i = 0; i < a.positions.size(); ++i) {
        if (a.positions[i].seed != b.positions[i].seed ||
            a.positions[i].player != b.positions[i].player) {
            return false;
        }
    }
    return true;
}

int playoffRoundCount(const PlayoffResults& results) {
    return static_cast<int>(results.winners.size());
}

std::string playoffRoundName(const PlayoffResults& results, int round) {
    // The shift gives the number of players entering the round: with 8 positions, round 2 has 8 >>
    // 1 = 4 and is the semi-finals.
    switch (positionCount(results) >> (round - 1)) {
        case 16:
            return "Round of 16";
        case 8:
            return "Quarter-finals";
        case 4:
            return "Semi-finals";
        default:
            return "Final";
    }
}

// Match m joins places 2m - 1 and 2m of the stage before it: round 2, match 2 takes the winners of
// first-round matches 3 and 4. A player still unknown comes back as 0. Because pairings are
// derived on each call, a changed winner moves into the next match by itself. Round and match must
// exist, as the indexes are not checked.
PlayoffMatch playoffMatch(const PlayoffResults& results, int round, int match) {
    PlayoffMatch m;
    m.round = round;
    m.match = match;
    const auto first = static_cast<std::size_t>(2 * match - 2);
    if (round == 1) {
        m.first = results.positions[first].player;
        m.second = results.positions[first + 1].player;
    } else {
        const std::vector<int>& before = results.winners[static_cast<std::size_t>(round - 2)];
        m.first = before[first];
        m.second = before[first + 1];
    }
    m.winner =
        results.winners[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(match - 1)];
    return m;
}

// Matches come out round by round and in match order. The display and the page printout rely on
// this to write one heading at each change of round.
std::vector<PlayoffMatch> knownMatches(const PlayoffResults& results) {
    std::vector<PlayoffMatch> matches;
    for (int round = 1; round <= playoffRoundCount(results); ++round) {
        for (int match = 1; match <= matchCount(results, round); ++match) {
            PlayoffMatch m = playoffMatch(results, round, match);
            if (m.first != 0 && m.second != 0) matches.push_back(m);
        }
    }
    return matches;
}

bool hasResults(const PlayoffResults& results) {
    return std::any_of(results.winners.begin(), results.winners.end(), [](const auto& round) {
        return std::any_of(round.begin(), round.end(), [](int winner) { return winner != 0; });
    });
}

int playoffChampion(const PlayoffResults& results) {
    // A bracket without rounds has no final to read, so it also reports 0.
    if (results.winners.empty() || results.winners.back().empty()) return 0;
    return results.winners.back().front();
}

std::vector<PlayoffPlacing> playoffPlacings(const PlayoffResults& results) {
    std::vector<PlayoffPlacing> placings;
    const int champion = playoffChampion(results);
    // Stopping here matters because the loser of an undecided match could not be told: with winner
    // 0, the test below would name the first player as the loser.
    if (champion == 0) return placings;
    placings.push_back({"1", champion});
    // The losers of each round share the places below the players still in after it.
    for (int round = playoffRoundCount(results); round >= 1; --round) {
        // Going back from the final, 8 positions give 2, 4 and 8 players entering a round, and so
        // the places 2, 3-4 and 5-8 for its losers.
        const int players = positionCount(results) >> (round - 1);
        const std::string place =
            players == 2 ? std::string("2")
                         : std::to_string(players / 2 + 1) + "-" + std::to_string(players);
        for (int match = 1; match <= matchCount(results, round); ++match) {
            const PlayoffMatch m = playoffMatch(results, round, match);
            placings.push_back({place, m.winner == m.first ? m.second : m.first});
        }
    }
    return placings;
}

// Enters a win for a player in the latest match he has reached, or corrects that match if he was
// recorded as its loser. The caller names no match: it is found by following his wins from his
// first-round position. A refusal changes no result and explains itself in the returned text.
PlayoffWin recordPlayoffWin(PlayoffResults& results, int player) {
    PlayoffWin win;
    const std::string who = "Player " + std::to_string(player);
    const auto seated =
        std::find_if(results.positions.begin(), results.positions.end(),
                     [&](const PlayoffPosition& position) { return position.player == player; });
    // Number 0 is refused explicitly because a position with an unreadable player also carries 0
    // and would be found by the search.
    if (player == 0 || seated == results.positions.end()) {
        win.refusal = who + " does not play in the playoff.";
        return win;
    }
    const int rounds = playoffRoundCount(results);
    int round = 1;
    // Index 5, the sixth position, gives 5 / 2 + 1 = 3, so he starts in match 3.
    int match = static_cast<int>(seated - results.positions.begin()) / 2 + 1;
    // Follow the player through the rounds he has won, to the latest match he is in.
    for (;;) {
        const PlayoffMatch m = playoffMatch(results, round, match);
        // The match is noted on each pass, so a refusal after the walk has begun also tells where
        // the player stands.
        win.round = round;
        win.match = match;
        // This test precedes the one for an open match, since a match with an unknown opponent has
        // no winner either and must not be awarded.
        if (m.first == 0 || m.second == 0) {
            win.refusal = who + " has no open match in the playoff: his opponent in " +
                          roundAndMatch(round, match) + " is not known yet.";
            return win;
        }
        if (m.winner == 0) {
            winnerOf(results, round, match) = player;
            win.recorded = true;
            return win;
        }
        // A recorded winner who is someone else means that the player lost here, and the walk ends
        // with round and match still pointing at that loss.
        if (m.winner != player) break;
        if (round == rounds) {
            win.refusal = who + " has no open match in the playoff: he has won the final.";
            return win;
        }
        ++round;
        // Winners of matches 3 and 4 both go to match 2 of the next round: (3 + 1) / 2 and (4 + 1)
        // / 2 are both 2.
        match = (match + 1) / 2;
    }
    // He lost his latest match: he becomes its winner while the next match of the player who
    // won it has no result.
    const int winner = winnerOf(results, round, match);
    // The final has no match after it, so its result can be changed without this test.
    if (round < rounds) {
        const PlayoffMatch next = playoffMatch(results, round + 1, (match + 1) / 2);
        // A result in the next match was reached by the current winner, whether he won or lost it.
        // Replacing him now would leave a match decided between other players than those it shows.
        if (next.winner != 0) {
            win.refusal = who + " cannot be made the winner of " + roundAndMatch(round, match) +
                          ": player " + std::to_string(winner) +
                          ", who won it, already has a result in " +
                          roundAndMatch(next.round, next.match) + ".";
            return win;
        }
    }
    winnerOf(results, round, match) = player;
    win.recorded = true;
    win.changed = true;
    return win;
}

PlayoffView playoffView(const PlayoffResults& results) {
    PlayoffView view;
    // The three lists run in parallel, one element a line; player 0 marks a line that belongs to
    // no player.
    auto add = [&](std::string line, int player, bool won = false) {
        view.lines.push_back(std::move(line));
        view.players.push_back(player);
        view.won.push_back(won);
    };
    if (!hasResults(results)) {
        // The first round exactly as Show puts it in the bracket area.
        view.lines = bracketLines(seedingOf(results), methodOf(results));
        view.players.assign(view.lines.size(), 0);
        view.won.assign(view.lines.size(), false);
        for (std::size_t i = 0; i < results.positions.size(); ++i) {
            view.players[1 + i + i / 2] = results.positions[i].player;
        }
        return view;
    }
    add("", 0);
    const std::vector<PlayoffMatch> matches = knownMatches(results);
    int round = 0;
    for (const PlayoffMatch& m : matches) {
        if (m.round != round) {
            round = m.round;
            add(" " + playoffRoundName(results, round), 0);
        }
        for (int player : {m.first, m.second}) {
            // Both players of a known match are non-zero, so an undecided winner of 0 marks
            // neither of them.
            add((m.winner == player ? ">" : " ") + entryText(results, player), player,
                m.winner == player);
        }
        add("", 0);
    }
    for (std::string& line : placingLines(results, " ", 6)) add(std::move(line), 0);
    return view;
}

std::vector<std::string> playoffBracketLines(const PlayoffResults& results) {
    return playoffView(results).lines;
}

// Writes tab-separated lines in two shapes: five fields for a match (round, match, both players,
// winner) and two for a placing. An undecided match keeps its last tab with nothing after it, so
// the field count stays the same.
std::vector<std::string> bracketCommandLines(const PlayoffResults& results) {
    std::vector<std::string> lines;
    for (const PlayoffMatch& m : knownMatches(results)) {
        lines.push_back(std::to_string(m.round) + "\t" + std::to_string(m.match) + "\t" +
                        std::to_string(m.first) + "\t" + std::to_string(m.second) + "\t" +
                        (m.winner == 0 ? std::string() : std::to_string(m.winner)));
    }
    for (const PlayoffPlacing& placing : playoffPlacings(results)) {
        lines.push_back(placing.place + "\t" + std::to_string(placing.player));
    }
    return lines;
}

// Prints the rounds side by side if they fit the line width, otherwise one below another, then
// adds the placings and splits the lines into pages.
Printout playoffResultsPrintout(const std::string& pageHeading, const PlayoffResults& results,
                                int linesPerPage) {
    const int n = positionCount(results);
    const int rounds = playoffRoundCount(results);
    // The first round's indent: 12, 9 or 3 spaces for 4, 8 or 16 players.
    const std::string indent(static_cast<std::size_t>(std::max(0, (60 - 3 * n + 2) / 4)), ' ');
    // One width serves all rounds, taken from the longest player text or round name, so that the
    // columns line up.
    int width = 0;
    for (const PlayoffPosition& position : results.positions) {
        width = std::max(width, utf8Length(entryText(results, position.player)));
    }
    for (int round = 1; round <= rounds; ++round) {
        width = std::max(width, utf8Length(playoffRoundName(results, round)));
    }
    // For 8 players this is 9 + 3 * width + 2 * 3, so a width of up to 21 fits in 80 columns.
    const int total = utf8Length(indent) + rounds * width + (rounds - 1) * ColumnGap;

    std::vector<std::string> body;
    if (total <= PrintColumns) {
        // Side by side: a match of round r fills a block of 3 * 2^(r-1) lines beside the two
        // matches it follows, its players on the block's middle lines.
        const std::string gap(ColumnGap, ' ');
        std::string heading = indent;
        for (int round = 1; round <= rounds; ++round) {
            if (round > 1) heading += gap;
            heading += padRight(playoffRoundName(results, round), width);
        }
        body.push_back(withoutTrailingBlanks(heading));
        body.emplace_back();
        // Each first-round match takes three lines, two players and a blank, so 8 players need 12
        // rows.
        const int rows = 3 * n / 2;
        std::vector<std::vector<std::string>> cells(
            static_cast<std::size_t>(rows),
            std::vector<std::string>(static_cast<std::size_t>(rounds)));
        for (int round = 1; round <= rounds; ++round) {
            const int block = 3 << (round - 1);
            for (int match = 1; match <= matchCount(results, round); ++match) {
                const PlayoffMatch m = playoffMatch(results, round, match);
                // With 8 players, round 1 uses blocks of 3 lines and match 1 starts at row 0;
                // round 2 uses blocks of 6 and starts at row 2; the final uses all 12 and starts
                // at row 5.
                const int top = (match - 1) * block + block / 2 - 1;
                cells[static_cast<std::size_t>(top)][static_cast<std::size_t>(round - 1)] =
                    entryText(results, m.first);
                cells[static_cast<std::size_t>(top + 1)][static_cast<std::size_t>(round - 1)] =
                    entryText(results, m.second);
            }
        }
        for (const std::vector<std::string>& row : cells) {
            std::string line = indent;
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c > 0) line += gap;
                line += padRight(row[c], width);
            }
            body.push_back(withoutTrailingBlanks(line));
        }
    } else {
        // One round after another, each as the first round is printed, its winners marked.
        int round = 0;
        for (const PlayoffMatch& m : knownMatches(results)) {
            if (m.round != round) {
                round = m.round;
                body.push_back(indent + playoffRoundName(results, round));
                body.emplace_back();
            }
            // The winner is marked as in the bracket area, in the last column of the indent.
            for (int player : {m.first, m.second}) {
                std::string line = indent + entryText(results, player);
                // An empty indent has no column for the mark, and its size minus one would wrap
                // around.
                if (player == m.winner && !indent.empty()) line[indent.size() - 1] = '>';
                body.push_back(std::move(line));
            }
            body.emplace_back();
        }
    }
    if (playoffChampion(results) != 0) {
        // One blank line sets the placings apart, unless the bracket already ends with one.
        if (!body.empty() && !body.back().empty()) body.emplace_back();
        for (std::string& line : placingLines(results, indent, 6)) body.push_back(std::move(line));
    }
    while (!body.empty() && body.back().empty()) body.pop_back();

    Printout printout;
    auto openPage = [&]() -> std::vector<std::string>& {
        std::vector<std::string>& page = printout.pages.emplace_back();
        page.emplace_back();
        // The new page is already in the list, so its size is the page number, starting at 1.
        page.push_back(pageHeading + " " + std::to_string(printout.pages.size()));
        page.emplace_back();
        page.push_back(std::string(TitleIndent) + "Single Elimination Playoff");
        page.emplace_back();
        page.push_back(std::string(TitleIndent) + "Method: " + results.method);
        page.emplace_back();
        page.emplace_back();
        return page;
    };
    // The pointer is replaced whenever a page is opened, because adding a page may move the
    // earlier ones in memory. The first page is opened before the loop, so even an empty body
    // prints its page top.
    std::vector<std::string>* page = &openPage();
    int onPage = 0;
    for (std::string& line : body) {
        // Only body lines count towards the limit, not the eight lines of the page top. A limit
        // below 1 is raised to 1, as otherwise the first line would already leave an empty page
        // behind.
        if (onPage >= std::max(1, linesPerPage)) {
            page = &openPage();
            onPage = 0;
        }
        // A page never starts with empty lines.
        if (onPage == 0 && line.empty()) continue;
        page->push_back(std::move(line));
        ++onPage;
    }
    return printout;
}

}  // namespace quorvane
