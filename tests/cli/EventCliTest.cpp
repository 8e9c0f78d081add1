// Whole events scripted with quorvane-cli, as a director runs them from a shell: every command's
// exit status, output and messages, and the files handed on, are written into one transcript
// and compared with the expected transcript under tests/data/e2e/.
//
// QUORVANE_UPDATE_GOLDEN=1 rewrites the expected transcripts from the program; read every
// changed line against the layouts before keeping it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "TestSupport.h"

namespace quorvane {
namespace {

using test::expectGolden;
using test::runCli;
using test::TempDir;

const char* const Env = "QUORVANE_SEED=7 QUORVANE_NOW=2026-05-01T10:00:00";

// Files are shown without their CR of CR LF; a line that ends otherwise is marked.
std::string fileLines(const std::string& bytes) {
    std::string shown;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::string line =
            bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        } else {
            line += " <no CR LF>";
        }
        shown += line + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return shown;
}

// One event in a scratch folder; every command goes into the transcript.
class Event {
public:
    // An expected status of -1 leaves the status to the transcript.
    test::CliResult run(const std::vector<std::string>& words, int expectedStatus = 0) {
        test::CliResult result = runCli(dir.path(), words, Env);
        m_log << "$ quorvane-cli";
        for (const std::string& word : words) m_log << ' ' << word;
        m_log << "\n[exit " << result.status << "]\n" << result.out;
        std::istringstream err(result.err);
        for (std::string line; std::getline(err, line);) m_log << "! " << line << '\n';
        if (expectedStatus >= 0) {
            EXPECT_EQ(result.status, expectedStatus) << result.err;
        }
        return result;
    }
    void showFile(const std::string& name) {
        m_log << "= " << name << '\n';
        if (!dir.exists(name)) {
            m_log << "<missing>\n";
            ADD_FAILURE() << name << " missing";
            return;
        }
        m_log << fileLines(dir.read(name));
    }
    // Every report shown and printed, as after a round.
    void allReports(const std::string& code, bool sanctioned) {
        std::vector<std::string> reports = {"master", "by-name", "program-table", "program-player",
                                            "standings"};
        if (sanctioned) {
            reports.push_back("dc-master");
            reports.push_back("dc-report");
        }
        for (const std::string& report : reports) {
            run({"show", code, report}, -1);
            run({"print", code, report}, -1);
        }
    }
    std::string transcript() const { return m_log.str(); }

    TempDir dir;

private:
    std::ostringstream m_log;
};

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Table t of a round with four tables: a spread of won, lost and drawn matches.
const char* const RoundResults[4][4][2] = {
    {{"6", "3"}, {"4", "4"}, {"0", "9"}, {"7", "1"}},
    {{"6", "0"}, {"3", "3"}, {"1", "7"}, {"0", "0"}},
    {{"6", "3"}, {"3", "6"}, {"9", "0"}, {"4", "4"}},
    {{"3", "0"}, {"7", "1"}, {"2", "5"}, {"6", "3"}},
};

// A sanctioned, rated tournament of 9 players over four rounds, one of them dropping out after
// round 2: rounds entered by keyboard and from result files, every report, the inquiries, the
// playoff and the sanctioned files.
TEST(EventCli, SanctionedRatedTournamentFromEnrolmentToTheFinalReports) {
    Event event;
    const std::string code = firstLine(event
                                           .run({"create", "Spring Open", "--max-rounds", "8",
                                                 "--rated", "--sanctioned", " EV-2026-05 "})
                                           .out);
    ASSERT_EQ(code.size(), 4u);
    event.run({"setup", code, "rounds=4"});
    event.run({"setup", code});

    const struct {
        const char* name;
        const char* rating;
        const char* member;
    } players[] = {
        {"Anna Berg", "1850", "DC1001"},   {"Bo Carlsen", "1720", "DC1002"},
        {"Carl Dahl", "1600", "1"},        {"Dorte Eriksen", "1910", "DC1004"},
        {"Erik Friis", "1530", "2"},       {"Frida Gram", "1780", "DC1006"},
        {"Gustav Holm", "1655", "DC1007"}, {"Helle Ibsen", "1700", "1"},
        {"Ib Jensen", "1580", "DC1009"},
    };
    for (const auto& player : players) {
        event.run(
            {"enrol", code, player.name, "--rating", player.rating, "--member", player.member});
    }
    event.run({"enrol", code, "X", "--rating", "1600", "--member", "DC1010"}, 1);
    event.run({"change", code, "7", "--rating", "1665"});
    event.run({"draw", code});
    event.allReports(code, true);
    event.run({"status", code});

    // Round 1 by keyboard: one refused pair, one result corrected.
    event.run({"result", code, "1", "2", "1"}, 1);
    event.run({"result", code, "1", "3", "3"});
    for (int table = 1; table <= 4; ++table) {
        event.run({"result", code, std::to_string(table), RoundResults[0][table - 1][0],
                   RoundResults[0][table - 1][1]});
    }
    event.run({"status", code});
    event.allReports(code, true);

    // Round 2 from a result file, read after a file of the wrong round was refused.
    event.run({"draw", code});
    event.dir.write("A/QRVMATCH.DAT", code + ",1\r\n1,6,0\r\n");
    event.run({"import-results", code}, 1);
    std::string file = "  " + std::string(1, static_cast<char>(std::tolower(code[0]))) +
                       code.substr(1) + " , 2\r\n";
    for (int table = 1; table <= 4; ++table) {
        file += std::to_string(table) + "," + RoundResults[1][table - 1][0] + "," +
                RoundResults[1][table - 1][1] + "\r\n";
    }
    file += "3,8,0\r\n9,3,3\r\n2\r\n";
    event.dir.write("A/QRVMATCH.DAT", file);
    event.run({"import-results", code});
    event.run({"status", code});
    event.run({"inquiry", code, "byes"});
    event.run({"inquiry", code, "met", "9"});
    event.run({"inquiry", code, "dropouts"});

    // Player 5 drops out between rounds 2 and 3; the first try is not confirmed.
    event.run({"delete", code, "5"}, 3);
    event.run({"--yes", "delete", code, "5"});
    event.run({"delete", code, "5"}, 1);

    // Rounds 3 and 4 of the eight players left.
    for (int round = 3; round <= 4; ++round) {
        event.run({"draw", code});
        for (int table = 1; table <= 4; ++table) {
            event.run({"result", code, std::to_string(table), RoundResults[round - 1][table - 1][0],
                       RoundResults[round - 1][table - 1][1]});
        }
        event.run({"status", code});
    }
    event.run({"draw", code}, 1);

    event.allReports(code, true);
    event.run({"show", code, "program-table", "2"});
    event.run({"print", code, "program-player", "1"});
    event.run({"inquiry", code, "byes"});
    event.run({"inquiry", code, "met", "5"});
    event.run({"inquiry", code, "met", "09"});
    event.run({"inquiry", code, "dropouts"});
    event.run({"playoff", code, "16"}, 1);
    event.run({"playoff", code, "4"});
    event.run({"print", code, "playoff"});
    event.showFile("qrvsepo.dat");
    event.run({"playoff", code, "8"});
    event.run({"playoff", code, "4", "--random"});
    event.run({"print", code, "playoff"});
    event.run({"dc-files", code});
    event.showFile("A/TRP_" + code + ".TXT");
    event.showFile("A/MAL_" + code + ".TXT");
    event.showFile("RQRV" + code + ".DAT");
    event.run({"show", code, "combined"}, 1);

    event.run({"print", code, "standings", "--pdf", "standings.pdf"});
    EXPECT_EQ(event.dir.read("standings.pdf").substr(0, 5), "%PDF-");

    expectGolden(event.transcript(), "e2e/sanctioned-rated.txt");
}

// A double tournament: players from the import file, both halves played, the combined standings.
TEST(EventCli, DoubleTournamentThroughBothHalvesToTheCombinedStandings) {
    Event event;
    const std::string codes =
        firstLine(event.run({"create", "Twin Cup", "--double", "--max-rounds", "3"}).out);
    ASSERT_EQ(codes.size(), 9u);
    const std::string first = codes.substr(0, 4);
    const std::string second = codes.substr(5, 4);
    event.run({"setup", first, "rounds=3"});
    event.run({"status", second}, 1);

    std::string players = first + "\r\n";
    for (const char* name : {"Kim Lund", "Lise Moe", "Mads Nor", "Nina Ols", "Ole Pak", "Pia Quist",
                             "Rune Sand", "Sara Tang", "T"}) {
        players += std::string("\"") + name + "\"\r\n";
    }
    event.dir.write("A/qrvplay.dat", players);
    event.run({"import-players", first});
    event.run({"show", first, "master"});

    for (const std::string& code : {first, second}) {
        if (code == second) {
            event.run({"status", second});
            event.run({"setup", second, "rounds=3"});
            event.run({"show", second, "master"});
        }
        // The second half has other results, so its later rounds are paired differently.
        const int shift = code == first ? 0 : 2;
        for (int round = 1; round <= 3; ++round) {
            const auto& results = RoundResults[(round + shift) % 4];
            event.run({"draw", code});
            event.run({"show", code, "program-table"});
            if (round == 2) {
                std::string file = code + "," + std::to_string(round) + "\r\n";
                for (int table = 1; table <= 4; ++table) {
                    file += std::to_string(table) + "," + results[table - 1][0] + "," +
                            results[table - 1][1] + "\r\n";
                }
                event.dir.write("A/QRVMATCH.DAT", file);
                event.run({"import-results", code});
                continue;
            }
            for (int table = 1; table <= 4; ++table) {
                event.run({"result", code, std::to_string(table), results[table - 1][0],
                           results[table - 1][1]});
            }
        }
        event.run({"show", code, "standings"});
        event.run({"status", code});
        event.showFile(code + "slut.dat");
        event.run({"show", code, "combined"}, code == first ? 1 : 0);
    }
    event.run({"print", second, "combined"});
    expectGolden(event.transcript(), "e2e/double.txt");
}

}  // namespace
}  // namespace quorvane
