/*
 * Turns the results of a playoff bracket into text and back, and keeps that text in one file
 * beside the tournament. Parsing replays the bracket: the positions form the first round, and the
 * winners read for a round become the players of the next, so a winner who could not have come
 * through is refused. Reading tells a missing file from an unreadable one, and saving goes through
 * a SaveSet.
 */
#include "store/PlayoffResultsFile.h"

#include <algorithm>

#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "store/TournamentStore.h"

namespace quorvane {

std::string playoffResultsFileName(std::string_view code) {
    return asciiUpper(code) + std::string(PlayoffFileSuffix);
}

std::string playoffResultsText(const PlayoffResults& results) {
    ItemWriter out;
    out.text(results.method).integer(static_cast<long long>(results.positions.size())).endLine();
    for (const PlayoffPosition& position : results.positions) {
        out.text(position.seed).integer(position.player).text(position.name).endLine();
    }
    for (const std::vector<int>& round : results.winners) {
        for (int winner : round) out.integer(winner);
        out.endLine();
    }
    return out.take();
}

std::optional<PlayoffResults> parsePlayoffResultsText(std::string_view bytes) {
    ItemReader in(decodeFileText(bytes));
    PlayoffResults results;
    auto method = in.readText();
    auto count = in.readInt(0, 16);
    // The range check alone would let 5 or 12 through; the bracket below needs a count that halves
    // evenly down to one player.
    if (!method || !count || (*count != 4 && *count != 8 && *count != 16)) return std::nullopt;
    results.method = *method;
    for (int i = 0; i < *count; ++i) {
        auto seed = in.readText();
        auto player = in.readInt(1, ProgramCapacity);
        auto name = in.readText();
        if (!seed || !player || !name) return std::nullopt;
        const bool seated = std::any_of(
            results.positions.begin(), results.positions.end(),
            [&](const PlayoffPosition& position) { return position.player == *player; });
        if (seated) return std::nullopt;
        results.positions.push_back({*seed, *player, *name});
    }
    // The players of the round being read: the positions, then the winners of the round before.
    std::vector<int> players;
    for (const PlayoffPosition& position : results.positions) players.push_back(position.player);
    // Eight positions give rounds of 4, 2 and 1 winners, so seven winners are read before one
    // player is left.
    while (players.size() > 1) {
        std::vector<int> round;
        for (std::size_t m = 0; m < players.size() / 2; ++m) {
            auto winner = in.readInt(0, ProgramCapacity);
            if (!winner) return std::nullopt;
            // Neighbours meet: match 0 pairs entries 0 and 1, match 1 pairs entries 2 and 3. The
            // order of the positions therefore decides the bracket.
            const int first = players[2 * m];
            const int second = players[2 * m + 1];
            // A 0 stands for a match still open. Until both players are known, 0 is the one winner
            // accepted here.
            const bool known = first != 0 && second != 0;
            if (*winner != 0 && (!known || (*winner != first && *winner != second))) {
                return std::nullopt;
            }
            round.push_back(*winner);
        }
        // Stored as a copy first, because the next line moves the round away to become the players
        // of the following one.
        results.winners.push_back(round);
        players = std::move(round);
    }
    // Items left over after the final mean the text does not match its own count, so the whole
    // file is refused.
    if (!in.atEnd()) return std::nullopt;
    return results;
}

StoredPlayoff ReadPlayoffResults(const Tournament& tournament, Services& services) {
    StoredPlayoff stored;
    auto path =
        findFileNoCase(services.fs, services.workDir, playoffResultsFileName(tournament.code));
    if (!path) return stored;
    // Set before the reading, so a file that is too large or malformed shows as present without
    // results.
    stored.present = true;
    if (auto bytes = readBoundedFile(services, *path, ExchangeFileLimit)) {
        stored.results = parsePlayoffResultsText(*bytes);
    }
    return stored;
}

bool SavePlayoffResults(const Tournament& tournament, Services& services,
                        const PlayoffResults& results) {
    // A file kept under a name in other cases is replaced, never doubled.
    std::string name = playoffResultsFileName(tournament.code);
    if (auto path = findFileNoCase(services.fs, services.workDir, name)) {
        // Keeps the spelling found on disk, without its folder. With no slash in the path, npos +
        // 1 wraps to 0 and the whole text is the name.
        name = path->substr(path->find_last_of('/') + 1);
    }
    SaveSet set(services, asciiUpper(tournament.code));
    set.put(name, playoffResultsText(results));
    return set.commit();
}

}  // namespace quorvane
