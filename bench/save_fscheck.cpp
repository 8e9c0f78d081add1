// Saves a tournament in a folder and reports what the director would see. Used by
// scripts/crash-fs.sh on a full and on a read-only file system.
//   save_fscheck prepare DIR   writes tournament F100 (40 players, round 1 drawn) into DIR
//   save_fscheck save DIR      opens F100, enters every result of round 1, renames the players
//                              (the files grow) and saves as End does; prints the message boxes
//                              shown and whether the files are byte for byte as before
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "store/TournamentStore.h"

using namespace quorvane;

namespace {

// No name is filtered out, so a commit file left behind also makes two snapshots differ. A file
// that cannot be read gets a marker text, which keeps it in the comparison instead of ending the
// program.
std::map<std::string, std::string> topFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    RealFileSystem fs;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] =
                fs.readFile(entry.path().string()).value_or("<unreadable>");
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own name counts as one of the three. Status 2 keeps wrong usage apart from
    // status 1, a check that failed.
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_fscheck prepare|save DIR\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string dir = argv[2];
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2024, 6, 1, 12, 0, 0}};
    Random random;
    Services services{fs, dialogs, clock, random, dir, dir + "/A"};
    if (mode == "prepare") {
        Tournament t;
        t.code = "F100";
        BuildFileNames(t);
        t.setup.name = "Full Disk Open";
        // The names are kept short, P1 to P40, so that the renaming in the later save makes them
        // longer.
        for (int p = 1; p <= 40; ++p) {
            const std::string number = std::to_string(p);
            t.players.push_back({p, "P" + number, 0, 0, 0, ""});
        }
        t.roundState = {1, 0, 0, "F100", 0};
        t.sizeArrays();
        for (int table = 1; table <= 20; ++table) {
            t.matchTable.set(1, TableNumber, table, table);
            // Table 20, the last, gets players 39 and 40.
            t.matchTable.set(1, PlayerA, table, 2 * table - 1);
            t.matchTable.set(1, PlayerB, table, 2 * table);
        }
        t.session.tournamentLoaded = true;
        bool ok =
            SaveFiles(t, services,
                      {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
                       TournamentFile::RoundState, TournamentFile::ScoreSheet});
        std::printf("prepared F100 in %s: %s\n", dir.c_str(), ok ? "yes" : "no");
        return ok ? 0 : 1;
    }
    // Taken before opening, so a change made by the opening itself would show up as well.
    const auto before = topFiles(dir);
    Tournament t;
    if (OpenTournament(t, services, "F100") != OpenOutcome::Opened) {
        std::printf("F100 did not open\n");
        return 1;
    }
    for (int table = 1; table <= 20; ++table) {
        t.matchTable.set(1, ResultA, table, 3);
        // Both players of a table get each other as opponent, and the odd number gets the points:
        // at table 20 player 39 scores 3 against player 40.
        t.scoreSheet.set(1, Opponent, 2 * table - 1, 2 * table);
        t.scoreSheet.set(1, Points, 2 * table - 1, 3);
        t.scoreSheet.set(1, Opponent, 2 * table, 2 * table - 1);
    }
    // Each name grows by 14 characters, P7 to Renamed player 7, which makes 560 over the 40
    // players. The new text therefore needs more room than the old one.
    for (PlayerRecord& p : t.players) {
        p.name = "Renamed player ";
        p.name += std::to_string(p.number);
    }
    const bool saved = SaveAtEnd(t, services);
    std::printf("save reported: %s\n", saved ? "saved" : "not saved");
    for (const ShownBox& box : dialogs.shown()) {
        std::printf("message box (%s, title \"%s\"):\n",
                    box.icon == Icon::Critical ? "critical" : "plain", box.title.c_str());
        std::string text = box.text;
        std::size_t start = 0;
        // Prints the text line by line. For "ab\ncd" the first pass prints ab and moves start to
        // 3; the second finds no line break, prints cd and stops. In that last pass end is npos,
        // and substr cuts the huge length down to what is left. The <= lets an empty text still
        // print one empty line.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            std::printf("    %s\n", text.substr(start, end - start).c_str());
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    const auto after = topFiles(dir);
    std::printf("files unchanged byte for byte: %s (%zu files)\n", after == before ? "yes" : "no",
                after.size());
    // Looks at the tournament in memory, not at the disk: after a failed save the new names should
    // still be there for another try. Player 1 stands for all.
    std::printf("memory kept the changes: %s\n",
                t.player(1).name == "Renamed player 1" ? "yes" : "no");
    // A refused save is a good outcome as long as it left the files alone. Status 1 means the save
    // reported failure and yet the folder changed.
    return saved || after == before ? 0 : 1;
}
