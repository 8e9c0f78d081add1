/*
 * Answers three questions about a running tournament as lines of text: who had byes, whom a player
 * has met, and who dropped out. Each answer starts with heading lines and remembers how many there
 * are; if the count has not grown at the end, a line saying there is nothing is added.
 * InquiryPrintout puts such lines on pages without altering them.
 */
#include "reports/Inquiry.h"

#include "model/TextFields.h"
#include "platform/TextFile.h"

namespace quorvane {

namespace {

// The name of a player number read from the score sheet; empty for a number that is no player.
std::string nameOf(const Tournament& tournament, int p) {
    return tournament.isPlayer(p) ? tournament.player(p).name : std::string();
}

}  // namespace

std::vector<std::string> ByesUpToNow(const Tournament& tournament) {
    std::vector<std::string> lines = {"", " Byes up to now", ""};
    const std::size_t heading = lines.size();
    for (int r = 1; r <= tournament.roundState.currentRound; ++r) {
        for (int p = 1; p <= tournament.playerRecordCount(); ++p) {
            if (tournament.scoreSheet.get(r, Opponent, p) != ByeMarker) continue;
            const std::string round = padLeft(std::to_string(r), 2);
            // Fixed widths for round and player number keep the names aligned: round 3 and player
            // 12 give "  3 ( 12) " before the name.
            lines.push_back(" " + round + " (" + padLeft(std::to_string(p), 3) + ") " +
                            tournament.player(p).name);
        }
    }
    if (lines.size() == heading) lines.emplace_back(" None");
    return lines;
}

std::optional<std::vector<std::string>> WhoMetWho(const Tournament& tournament,
                                                  std::string_view typed) {
    // The upper limit is the number of player records, so the number can be used directly for the
    // lookups that follow.
    auto number = parseInteger(typed, 1, tournament.playerRecordCount());
    if (!number) return std::nullopt;
    const int p = *number;
    std::vector<std::string> lines;
    const std::string typedText(typed);
    lines.push_back("(" + typedText + ") " + tournament.player(p).name + " has met:");
    lines.emplace_back();
    const std::size_t heading = lines.size();
    const ScoreSheet& sheet = tournament.scoreSheet;
    for (int r = 1; r <= tournament.roundState.currentRound; ++r) {
        const int o = sheet.get(r, Opponent, p);
        const std::string round = padLeft(std::to_string(r), 2) + " ";
        // The bye marker is also nonzero, so it must be tested before the branch that treats the
        // value as an opponent's number. The score shown for a bye comes from the setup, not from
        // the score sheet.
        if (o == ByeMarker) {
            lines.push_back(round + std::to_string(tournament.setup.pointsBye) + "-0 (BYE)");
        } else if (o != 0) {
            // Both scores come from the same round, one under the player and one under the
            // opponent. In round 2, 6 points against 3 for player 12 reads " 2 6-3 ( 12) " and the
            // name. A round with opponent 0 gets no line.
            lines.push_back(round + std::to_string(sheet.get(r, Points, p)) + "-" +
                            std::to_string(sheet.get(r, Points, o)) + " (" +
                            padLeft(std::to_string(o), 3) + ") " + nameOf(tournament, o));
        }
    }
    if (lines.size() == heading) lines.emplace_back(" Nobody");
    return lines;
}

std::vector<std::string> DropOuts(const Tournament& tournament) {
    std::vector<std::string> lines = {"", " Drop-outs", ""};
    const std::size_t heading = lines.size();
    for (int p = 1; p <= tournament.playerRecordCount(); ++p) {
        const PlayerRecord& player = tournament.player(p);
        if (player.dropOutRound > 0) {
            lines.push_back(padLeft(std::to_string(p), 3) + " " + player.name);
        }
    }
    if (lines.size() == heading) lines.emplace_back(" None");
    return lines;
}

Printout InquiryPrintout(const Tournament& tournament, const std::vector<std::string>& lines) {
    return paginate(tournament, PageTop{std::string(20, ' ') + "Inquiries", ""}, lines);
}

}  // namespace quorvane
