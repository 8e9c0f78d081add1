#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Grid.h"

namespace quorvane {

// --- Publishing: copies of the report grids as HTML pages and CSV files in a folder. ---------

// One report that can be published: its name (as `show` takes it), the menu item of its display
// (whose guard says whether it exists), whether there is one for every drawn round, and its
// title on the pages.
struct PublishableReport {
    const char* name;
    const char* guardItem;
    bool perRound;
    const char* title;
};

// The round a page tells: "Round 3 of 8, 2 completed", or "No round drawn yet".
std::string pageRoundFacts(const Tournament& tournament);

// Every report that can be published, in the order of the index page.
const std::vector<PublishableReport>& publishableReports();
const PublishableReport* findPublishableReport(std::string_view name);

// The grid of the playoff bracket as the display shows it (one line a cell), from the seeding
// file of the last Show; nullopt when that file is missing or unreadable.
std::optional<Grid> playoffGrid(Services& services);

// The grid of the playoff bracket with its results, as the playoff window's bracket area shows
// it (one line a cell), from the bracket kept for the tournament; nullopt with the reason while
// that bracket has no result (or none is kept).
std::optional<Grid> playoffResultsGrid(const Tournament& tournament, Services& services,
                                       std::string& refusal);

// The grid of a report for a round (0 for reports without a round), as the display shows it;
// nullopt with the reason when it cannot be made. The report's guard is not applied here.
std::optional<Grid> reportGrid(Tournament& tournament, Services& services,
                               const PublishableReport& report, int round, std::string& refusal);

enum class PublishFormat { Html, Csv };

// A file to publish: its name in the folder and its bytes. A page of a round's match program
// also carries the fingerprint of what it shows (0 for every other file); one that an earlier
// publish wrote into the folder from the same data is `kept` as it is there, without bytes.
struct PublishedFile {
    std::string name;
    std::string bytes;
    std::uint64_t source = 0;
    bool kept = false;
};

// "CODE-REPORT" or "CODE-REPORT-ROUND" with the code in capitals.
std::string publishedBaseName(std::string_view code, std::string_view report, int round);

// The files of the named reports (empty: every report) that exist for the tournament now: those
// whose display's guard passes and whose grid can be made, a match program for every drawn
// round. HTML adds the index page "index.html".
std::vector<PublishedFile> publishedFiles(Tournament& tournament, Services& services,
                                          PublishFormat format,
                                          const std::vector<std::string>& reports = {});
// Both formats at once, each grid made once: the HTML pages (when html) and the CSV files (when
// csv).
std::vector<PublishedFile> publishedFiles(Tournament& tournament, Services& services, bool html,
                                          bool csv, const std::vector<std::string>& reports = {});

// The same for a publish into `folder`: the page of a round whose match table, score sheet and
// players are as they were when this program last wrote it there (and that is still there) is
// not made again but kept, with the moment and round it tells. After 20 rounds nearly all the
// work of a publish is in the match programs of the rounds already played.
std::vector<PublishedFile> publishedFilesFor(Tournament& tournament, Services& services,
                                             const std::string& folder, bool html, bool csv,
                                             const std::vector<std::string>& reports = {});

// Writes the files into the folder (created when missing), each replaced atomically; a file
// that already holds its bytes, or that is kept, is left as it is. Stops at the first file that
// cannot be written.
struct PublishOutcome {
    bool ok = true;
    std::vector<std::string> written;  // the paths written, in order
    std::string failure;               // what failed, for the user
};
PublishOutcome writePublishedFiles(FileSystem& fs, const std::string& folder,
                                   const std::vector<PublishedFile>& files);

// Makes the files (publishedFilesFor) and writes them into the folder, remembering the round
// pages written so that the next publish there keeps those that did not change.
PublishOutcome publishInto(Tournament& tournament, Services& services, const std::string& folder,
                           bool html, bool csv, const std::vector<std::string>& reports = {});

// --- The publishing settings of a tournament: "<CODE>publ.dat" beside its files. -------------
struct PublishSettings {
    std::string folder;
    bool afterEverySave = false;
    bool html = true;
    bool csv = true;
    std::vector<std::string> reports;  // the names chosen; empty: every report
};

std::string publishSettingsFileName(std::string_view code);
std::string publishSettingsText(const PublishSettings& settings);
// nullopt when an item is missing or unreadable; unknown report names are left out.
std::optional<PublishSettings> parsePublishSettingsText(std::string_view bytes);

// The settings kept for the open tournament; nullopt when it has none (or they are unreadable).
std::optional<PublishSettings> ReadPublishSettings(const Tournament& tournament,
                                                   Services& services);
// Keeps the settings for the open tournament; false after a message when the file cannot be
// written or the folder is not a usable name.
bool SavePublishSettings(const Tournament& tournament, Services& services,
                         const PublishSettings& settings);

// Publishes the chosen reports in the chosen formats into the settings' folder. False, after one
// message naming the folder and the cause, when a file could not be written.
bool PublishNow(Tournament& tournament, Services& services, const PublishSettings& settings,
                std::vector<std::string>* written = nullptr);

// Run after every save: publishes when the open tournament's settings ask for it. A failure gives
// one message and changes nothing else; the save stands.
void PublishAfterSave(Tournament& tournament, Services& services);

}  // namespace quorvane
