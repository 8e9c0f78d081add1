/*
 * Turns the tournament's reports into HTML pages and CSV files and puts them in a folder.
 * Publishing runs through publishInto: makePublishedFiles picks the reports whose guard passes and
 * renders the grids that reportGrid builds, then writePublishedFiles writes the files in order. A
 * map of round page fingerprints by path joins the two ends: making the files reads it to leave
 * out unchanged rounds, and publishInto updates it only after the writing, so that it follows what
 * was written. The choice of folder, formats and reports is kept in a settings file for each
 * tournament.
 */
#include "session/Publishing.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <unordered_map>

#include "exchange/PlayoffFile.h"
#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "reports/DcReports.h"
#include "reports/MatchProgram.h"
#include "reports/PlayerLists.h"
#include "reports/Playoff.h"
#include "reports/Published.h"
#include "reports/StandingsReport.h"
#include "session/DoubleTournament.h"
#include "session/MenuGuard.h"
#include "session/PlayoffResults.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed: toupper is undefined for a negative char, which a byte
    // of 0x80 or above is where char is signed.
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

std::string pageTitle(const PublishableReport& report, int round) {
    std::string title = report.title;
    if (report.perRound) title += ", round " + std::to_string(round);
    return title;
}

bool chosen(const std::vector<std::string>& reports, std::string_view name) {
    return reports.empty() || std::find(reports.begin(), reports.end(), name) != reports.end();
}

// FNV-1a, over the values a page is made from.
class Fingerprint {
public:
    Fingerprint& add(std::string_view bytes) {
        for (char ch : bytes) mix(static_cast<unsigned char>(ch));
        // The length goes in after the bytes so that neighbouring texts cannot run together: "ab"
        // then "c" mixes a, b, 2, c, 1, while "a" then "bc" mixes a, 1, b, c, 2.
        return add(static_cast<std::int64_t>(bytes.size()));
    }
    Fingerprint& add(std::int64_t value) {
        // All eight bytes go in, lowest first. A zero byte still multiplies the hash, so a value
        // of 0 counts as well.
        for (int shift = 0; shift < 64; shift += 8) mix(static_cast<unsigned char>(value >> shift));
        return *this;
    }
    std::uint64_t value() const { return m_hash == 0 ? 1 : m_hash; }  // 0 means none

private:
    void mix(unsigned char byte) {
        m_hash ^= byte;
        m_hash *= 0x100000001B3ULL;
    }
    std::uint64_t m_hash = 0xCBF29CE484222325ULL;
};

// What every page of a round is made from beside its round: the tournament and its players.
Fingerprint tournamentFingerprint(const Tournament& t) {
    // Covers what is the same for every round, so it is worked out once for a publish. A player
    // value that a round page starts to show has to be added here; otherwise a change in that
    // value alone leaves the fingerprint equal and the old page is kept.
    Fingerprint f;
    f.add(t.code).add(t.setup.name).add(std::int64_t{t.playerRecordCount()});
    for (const PlayerRecord& player : t.players) {
        f.add(std::int64_t{player.number}).add(player.name).add(std::int64_t{player.rating});
        f.add(std::int64_t{player.dropOutRound}).add(std::int64_t{player.reservedNumber});
        f.add(player.memberNumber);
    }
    return f;
}

// The page of a round's match program shows that round's tables, results and bye.
std::uint64_t roundFingerprint(const Tournament& t, Fingerprint f, std::string_view report,
                               int round) {
    // f is a copy, so each call goes on from the same tournament part without changing it for the
    // next round. The report name keeps the by-table and by-player pages of one round apart.
    f.add(report).add(std::int64_t{round});
    for (int table = 1; table <= t.matchTable.count(); ++table) {
        // Runs over the item numbers from TableNumber to ResultB, so an item placed between these
        // two is covered without a change here.
        for (int item = TableNumber; item <= ResultB; ++item) {
            f.add(std::int64_t{t.matchTable.get(round, item, table)});
        }
    }
    for (int p = 1; p <= t.scoreSheet.count(); ++p) {
        f.add(std::int64_t{t.scoreSheet.get(round, Opponent, p)});
        f.add(std::int64_t{t.scoreSheet.get(round, Points, p)});
    }
    return f.value();
}

// The fingerprints of the round pages this program wrote, by path, for as long as it runs.
std::unordered_map<std::string, std::uint64_t>& writtenRoundPages() {
    // Empty when the program starts, so the first publish into a folder finds no path here and
    // makes every round page again, even if the files are already there.
    static std::unordered_map<std::string, std::uint64_t> pages;
    return pages;
}

// Declared ahead because the public functions below call it before its body. A null folder means
// that the files are not made for a known place, so no page can be kept and every file comes with
// its bytes.
std::vector<PublishedFile> makePublishedFiles(Tournament& t, Services& services,
                                              const std::string* folder, bool html, bool csv,
                                              const std::vector<std::string>& reports);

}  // namespace

std::string pageRoundFacts(const Tournament& t) {
    const RoundState& state = t.roundState;
    if (state.currentRound == 0) return "No round drawn yet";
    std::string text = "Round " + std::to_string(state.currentRound);
    // With no number of rounds set up the " of" part is left out: "Round 3, 2 completed".
    if (t.setup.rounds > 0) text += " of " + std::to_string(t.setup.rounds);
    text += ", " + std::to_string(state.roundsCompleted) + " completed";
    return text;
}

const std::vector<PublishableReport>& publishableReports() {
    // Static, so the pointers that findPublishableReport gives out stay valid. Each name here
    // needs its branch in reportGrid, or the report is refused there as unknown. The two playoff
    // entries share a guard but not a source: "playoff" reads the seeding file, "bracket" the
    // bracket kept with its results.
    static const std::vector<PublishableReport> reports = {
        {"program-table", "vis_program1", true, "Match program by table"},
        {"program-player", "vis_program2", true, "Match program by player"},
        {"standings", "vis_stilling", false, "Standings"},
        {"by-name", "vis_spillere", false, "Players by name"},
        {"master", "vis_spillere2", false, "Master list"},
        {"playoff", "playoff", false, "Playoff"},
        {"bracket", "playoff", false, "Playoff bracket"},
        {"combined", "vis_double", false, "Combined standings"},
        {"dc-master", "vis_master", false, "DC master list"},
        {"dc-report", "vis_dcrapport", false, "DC tournament report"},
    };
    return reports;
}

const PublishableReport* findPublishableReport(std::string_view name) {
    for (const PublishableReport& report : publishableReports()) {
        if (name == report.name) return &report;
    }
    return nullptr;
}

std::optional<Grid> playoffGrid(Services& services) {
    auto seeding = ReadSeedingFile(services);
    if (!seeding) return std::nullopt;
    // Only the exact text of ByRanking selects that method; any other text in the seeding file is
    // taken as a random draw.
    const PlayoffMethod method = seeding->method == playoffMethodText(PlayoffMethod::ByRanking)
                                     ? PlayoffMethod::ByRanking
                                     : PlayoffMethod::RandomDraw;
    const std::vector<std::string> lines = bracketLines(*seeding, method);
    Grid grid;
    grid.caption = "Playoff";
    grid.resize(static_cast<int>(lines.size()), 1);
    grid.fixedColumn = false;
    for (std::size_t row = 0; row < lines.size(); ++row) grid.cells[row][0] = lines[row];
    return grid;
}

std::optional<Grid> playoffResultsGrid(const Tournament& t, Services& services,
                                       std::string& refusal) {
    // On nullopt the reason has been put into refusal by PlayoffBracketText, so it is passed on as
    // it stands.
    std::optional<std::vector<std::string>> lines = PlayoffBracketText(t, services, &refusal);
    if (!lines) return std::nullopt;
    Grid grid;
    grid.caption = "Playoff";
    grid.resize(static_cast<int>(lines->size()), 1);
    grid.fixedColumn = false;
    for (std::size_t row = 0; row < lines->size(); ++row) grid.cells[row][0] = (*lines)[row];
    return grid;
}

std::optional<Grid> reportGrid(Tournament& t, Services& services, const PublishableReport& report,
                               int round, std::string& refusal) {
    const DateTime now = services.clock.now();
    const std::string_view name = report.name;
    // Only the two match programs use round. The branches that can fail are the combined standings
    // and the two playoff reports, and they are the ones that hand a reason back in refusal.
    if (name == "master") return MasterListGrid(t, now);
    if (name == "by-name") return PlayersByNameGrid(t, now);
    if (name == "program-table") return MatchProgramByTableGrid(t, round, now);
    if (name == "program-player") return MatchProgramByPlayerGrid(t, round, now);
    if (name == "standings") return StandingsGrid(t, now);
    if (name == "dc-master") return ShowDCMasterList(t, now);
    if (name == "dc-report") return ShowDCReport(t, now);
    if (name == "combined") {
        CombinedResult result = CombinedStandings(t, services);
        if (!result.ok) {
            refusal = result.failure;
            return std::nullopt;
        }
        return combinedStandingsGrid(t, result, now);
    }
    if (name == "playoff") {
        std::optional<Grid> grid = playoffGrid(services);
        if (!grid) refusal = std::string("The playoff file ") + PlayoffFileName + " cannot be read";
        return grid;
    }
    if (name == "bracket") return playoffResultsGrid(t, services, refusal);
    refusal = "unknown report " + std::string(name);
    return std::nullopt;
}

std::string publishedBaseName(std::string_view code, std::string_view report, int round) {
    // Only the code is put in capitals, and round 0 adds no number: code "ab12" gives
    // "AB12-standings" for round 0 and "AB12-program-table-3" for round 3.
    std::string name = upper(code) + "-" + std::string(report);
    if (round > 0) {
        name += '-';
        name += std::to_string(round);
    }
    return name;
}

std::vector<PublishedFile> publishedFiles(Tournament& t, Services& services, PublishFormat format,
                                          const std::vector<std::string>& reports) {
    return publishedFiles(t, services, format == PublishFormat::Html, format == PublishFormat::Csv,
                          reports);
}

std::vector<PublishedFile> publishedFiles(Tournament& t, Services& services, bool html, bool csv,
                                          const std::vector<std::string>& reports) {
    return makePublishedFiles(t, services, nullptr, html, csv, reports);
}

std::vector<PublishedFile> publishedFilesFor(Tournament& t, Services& services,
                                             const std::string& folder, bool html, bool csv,
                                             const std::vector<std::string>& reports) {
    return makePublishedFiles(t, services, &folder, html, csv, reports);
}

namespace {

std::vector<PublishedFile> makePublishedFiles(Tournament& t, Services& services,
                                              const std::string* folder, bool html, bool csv,
                                              const std::vector<std::string>& reports) {
    // The clock is read once here, so all pages and the index of one publish tell the same moment
    // of writing.
    const DateTime now = services.clock.now();
    PageFacts facts;
    facts.tournament = t.setup.name;
    facts.code = upper(t.code);
    facts.round = pageRoundFacts(t);
    facts.writtenAt = shortDate(now) + " " + shortTime(now);
    facts.indexFile = "index.html";

    std::vector<PublishedFile> pages;
    std::vector<PublishedFile> tables;
    std::vector<IndexEntry> index;
    // Renders one grid into each wanted format. The index entry is added together with its HTML
    // page, so the index lists just the pages that were made or kept.
    auto add = [&](const PublishableReport& report, int round, const Grid& grid,
                   std::uint64_t source) {
        const std::string base = publishedBaseName(t.code, report.name, round);
        if (html) {
            PageFacts page = facts;
            page.report = pageTitle(report, round);
            pages.push_back({base + ".html", gridHtml(grid, page), source});
            index.push_back({page.report, base + ".html"});
        }
        if (csv) tables.push_back({base + ".csv", gridCsv(grid), source});
    };
    // A round page this program wrote into the folder from the same data, and still there.
    auto keep = [&](const PublishableReport& report, int round, std::uint64_t source) {
        // Every wanted format must be there with the same fingerprint; if the CSV file has gone,
        // the HTML page is made again too, since both come from one grid. folder is dereferenced
        // here, so keep may be called only with a source that is not 0, which implies a folder.
        const std::string base = publishedBaseName(t.code, report.name, round);
        std::vector<std::string> names;
        if (html) names.push_back(base + ".html");
        if (csv) names.push_back(base + ".csv");
        const auto& written = writtenRoundPages();
        for (const std::string& name : names) {
            const std::string path = joinPath(*folder, name);
            auto it = written.find(path);
            if (it == written.end() || it->second != source || !services.fs.exists(path)) {
                return false;
            }
        }
        if (html) {
            // The bytes stay empty and the last value marks the file as kept; writePublishedFiles
            // goes by that mark and must not write these bytes. The index entry is still needed,
            // because the index is made anew each time.
            pages.push_back({base + ".html", {}, source, true});
            index.push_back({pageTitle(report, round), base + ".html"});
        }
        if (csv) tables.push_back({base + ".csv", {}, source, true});
        return true;
    };
    const Fingerprint tournament = folder ? tournamentFingerprint(t) : Fingerprint{};
    for (const PublishableReport& report : publishableReports()) {
        if (!chosen(reports, report.name) || menuGuard(report.guardItem, t)) continue;
        std::string refusal;
        // A report without rounds runs once, with round 0. One with rounds runs from 1 to the
        // current round: three times in round 3, and not at all while no round is drawn.
        const int first = report.perRound ? 1 : 0;
        const int last = report.perRound ? t.roundState.currentRound : 0;
        for (int round = first; round <= last; ++round) {
            // A source of 0 stands for "not remembered", so the other reports are made at every
            // publish and never reach keep.
            const std::uint64_t source =
                folder && report.perRound ? roundFingerprint(t, tournament, report.name, round) : 0;
            if (source != 0 && keep(report, round, source)) continue;
            // A grid that cannot be made only leaves its report out; the reason in refusal is not
            // shown, and the other reports go on.
            if (std::optional<Grid> grid = reportGrid(t, services, report, round, refusal)) {
                add(report, round, *grid, source);
            }
        }
    }
    // Made after the loop, which fills the index, and placed behind the HTML pages it links to. As
    // writing stops at the first failure, a page that fails leaves the index in the folder as it
    // was.
    if (html) pages.push_back({"index.html", indexHtml(facts, index)});
    std::move(tables.begin(), tables.end(), std::back_inserter(pages));
    return pages;
}

}  // namespace

PublishOutcome writePublishedFiles(FileSystem& fs, const std::string& folder,
                                   const std::vector<PublishedFile>& files) {
    // written receives a path for each file that is in place, whether kept, unchanged or newly
    // written. After a failure it therefore holds the paths of the first files in the order given,
    // which publishInto relies on.
    PublishOutcome outcome;
    if (IoResult made = fs.makeDir(folder); !made) {
        outcome.ok = false;
        outcome.failure = made.message;
        return outcome;
    }
    for (const PublishedFile& file : files) {
        const std::string path = joinPath(folder, file.name);
        // Must come before the comparison below: a kept file has no bytes here, so going on would
        // replace the page in the folder with an empty one.
        if (file.kept) {
            outcome.written.push_back(path);
            continue;
        }
        // A file that already holds these bytes stays as it is: fewer writes, and whatever
        // copies the folder on sees only the files that changed.
        if (std::optional<std::string> old = fs.readFile(path); old && *old == file.bytes) {
            outcome.written.push_back(path);
            continue;
        }
        if (IoResult r = replaceCopyAtomically(fs, path, file.bytes); !r) {
            outcome.ok = false;
            outcome.failure = r.message;
            return outcome;
        }
        outcome.written.push_back(path);
    }
    return outcome;
}

std::string publishSettingsFileName(std::string_view code) {
    return upper(code) + std::string(PublishFileSuffix);
}

std::string publishSettingsText(const PublishSettings& settings) {
    // The order of the items is the file format: the folder, the three flags as 0 or 1, then one
    // report name a line. parsePublishSettingsText reads them in the same order, so the two must
    // change together.
    ItemWriter out;
    out.text(settings.folder).endLine();
    out.integer(settings.afterEverySave ? 1 : 0)
        .integer(settings.html ? 1 : 0)
        .integer(settings.csv ? 1 : 0)
        .endLine();
    for (const std::string& report : settings.reports) out.text(report).endLine();
    return out.take();
}

std::optional<PublishSettings> parsePublishSettingsText(std::string_view bytes) {
    ItemReader in(decodeFileText(bytes));
    PublishSettings settings;
    auto folder = in.readText();
    auto after = in.readInt(0, 1);
    auto html = in.readInt(0, 1);
    auto csv = in.readInt(0, 1);
    // These four items are required; a flag other than 0 or 1 makes the whole file count as
    // unreadable, not just that flag.
    if (!folder || !after || !html || !csv) return std::nullopt;
    settings.folder = *folder;
    settings.afterEverySave = *after == 1;
    settings.html = *html == 1;
    settings.csv = *csv == 1;
    while (!in.atEnd()) {
        auto report = in.readText();
        if (!report) break;
        // A name that appears twice is taken once, in its first place. An item that cannot be read
        // ends the list, and the names before it still count.
        if (findPublishableReport(*report) &&
            std::find(settings.reports.begin(), settings.reports.end(), *report) ==
                settings.reports.end()) {
            settings.reports.push_back(*report);
        }
    }
    return settings;
}

std::optional<PublishSettings> ReadPublishSettings(const Tournament& t, Services& services) {
    auto path = findFileNoCase(services.fs, services.workDir, publishSettingsFileName(t.code));
    if (!path) return std::nullopt;
    auto bytes = services.fs.readFile(*path);
    if (!bytes) return std::nullopt;
    return parsePublishSettingsText(*bytes);
}

bool SavePublishSettings(const Tournament& t, Services& services, const PublishSettings& settings) {
    const bool usable = !settings.folder.empty() &&
                        std::none_of(settings.folder.begin(), settings.folder.end(), [](char ch) {
                            // The cast matters for folder names with letters outside ASCII: as a
                            // signed char their bytes would be negative, so below 0x20, and the
                            // name would be refused. Control characters such as a line break are
                            // refused.
                            return ch == '"' || static_cast<unsigned char>(ch) < 0x20;
                        });
    if (!usable) {
        services.dialogs.message(
            "Choose the folder to publish into: a folder name without double quotes.");
        return false;
    }
    const std::string path = services.workPath(publishSettingsFileName(t.code));
    if (IoResult r = replaceFileAtomically(services.fs, path, publishSettingsText(settings)); !r) {
        services.dialogs.message("The publishing settings could not be saved.\n" + r.message,
                                 Buttons::Ok, Icon::Critical, "Publish");
        return false;
    }
    return true;
}

PublishOutcome publishInto(Tournament& t, Services& services, const std::string& folder, bool html,
                           bool csv, const std::vector<std::string>& reports) {
    const std::vector<PublishedFile> files =
        publishedFilesFor(t, services, folder, html, csv, reports);
    PublishOutcome outcome = writePublishedFiles(services.fs, folder, files);
    // The round pages now in the folder are those written; one not reached (after a failure)
    // is made again next time.
    auto& written = writtenRoundPages();
    // Both lists are in the same order, so one pass is enough and reached never goes back. If the
    // second of two round pages fails, written holds only the first: that one is recorded, then
    // reached runs to the end and the second is erased.
    std::size_t reached = 0;
    for (const PublishedFile& file : files) {
        if (file.source == 0) continue;
        const std::string path = joinPath(folder, file.name);
        while (reached < outcome.written.size() && outcome.written[reached] != path) ++reached;
        if (reached < outcome.written.size()) {
            written[path] = file.source;
        } else {
            // Without its entry the page fails the test in keep, whatever an earlier publish had
            // recorded for this path.
            written.erase(path);
        }
    }
    return outcome;
}

bool PublishNow(Tournament& t, Services& services, const PublishSettings& settings,
                std::vector<std::string>* written) {
    // A folder kept as a relative name is found from the folder of the tournaments.
    const std::string folder = settings.folder.starts_with('/')
                                   ? settings.folder
                                   : joinPath(services.workDir, settings.folder);
    PublishOutcome outcome =
        publishInto(t, services, folder, settings.html, settings.csv, settings.reports);
    // Filled after a failure as well, with the paths that were reached before it.
    if (written) *written = outcome.written;
    if (!outcome.ok) {
        services.dialogs.message("The reports could not be published in the folder " +
                                     settings.folder + ".\n" + outcome.failure +
                                     "\nThe tournament itself is saved.",
                                 Buttons::Ok, Icon::Exclamation, "Publish");
    }
    return outcome.ok;
}

void PublishAfterSave(Tournament& t, Services& services) {
    // A save made while publishing (there is none today) must not publish again.
    static bool publishing = false;
    if (publishing || !t.session.tournamentLoaded || t.code.empty()) return;
    // The settings are read from disk at every save, so a change in them counts from the next save
    // on. A tournament without settings ends here with no message.
    std::optional<PublishSettings> settings = ReadPublishSettings(t, services);
    if (!settings || !settings->afterEverySave) return;
    publishing = true;
    PublishNow(t, services, *settings);
    publishing = false;
}

}  // namespace quorvane
