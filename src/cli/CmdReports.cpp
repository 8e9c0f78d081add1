/*
 * Runs "show" and "print" for the reports from a single table, reportRows. parseReportCall finds
 * the row and checks the words, prepare opens the tournament with the row's guard and settles the
 * round, and the row's function then makes a grid or a printout. cmdShow writes the grid as text;
 * cmdPrint sends the printout to a PDF printer or a text printer. A new report needs only a new
 * row, and the name lists in the usage texts follow the table. The projector is the exception and
 * goes to cmdShowProjector.
 */
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/PdfPrinter.h"
#include "exchange/PlayoffFile.h"
#include "reports/DcReports.h"
#include "reports/Grid.h"
#include "reports/MatchProgram.h"
#include "reports/Outstanding.h"
#include "reports/PlayerLists.h"
#include "reports/Playoff.h"
#include "reports/Printout.h"
#include "reports/Slips.h"
#include "reports/StandingsReport.h"
#include "session/DoubleTournament.h"
#include "session/PlayoffResults.h"
#include "session/Publishing.h"
#include "session/TableReports.h"

namespace quorvane::cli {

namespace {

// What a report gives the command line: the grid or the pages, or the message that refuses it
// (shown on standard error, exit 1).
struct ShowResult {
    // An empty grid makes cmdShow print the refusal and exit with ExitRefused, so a row function
    // that returns no grid should always fill in the text.
    std::optional<Grid> grid;
    std::string refusal;
};
// The same agreement as ShowResult, for cmdPrint: a missing printout means that refusal holds the
// message.
struct PrintResult {
    std::optional<Printout> printout;
    std::string refusal;
};

// One report of `show` and `print`: its name, the menu items whose guards apply, whether ARG is
// a round, and how its display and printout are made (nullptr: the report has none). The
// tournament is open and the guard has passed when a function runs; round is the round asked
// for (the current round when not given), 0 for reports without a round.
struct ReportRow {
    // The name is the word the user types, and findReport compares it exactly, so it must be
    // unique in the table.
    const char* name;
    // showGuard is used by cmdShow and printGuard by cmdPrint. They can differ because the display
    // and the printout are separate menu items.
    const char* showGuard;
    const char* printGuard;
    // Decides both whether parseReportCall accepts ARG and whether prepare sets a round; when it
    // is false the functions receive 0.
    bool takesRound;
    ShowResult (*show)(Context& context, int round);
    PrintResult (*print)(Context& context, int round);
    // A printout laid out for the face size it is printed in (nullptr: print serves every size).
    PrintResult (*printInSize)(Context& context, int round, double points) = nullptr;
};

bool hasOutput(const ReportRow& row, bool forShow) {
    // Only show and print are looked at. A row with printInSize must therefore set print as well,
    // or the report would be unknown to the print command.
    return forShow ? row.show != nullptr : row.print != nullptr;
}

const std::vector<ReportRow>& reportRows() {
    // The table is built on the first call and kept for the whole run, so the row pointers from
    // findReport stay valid. Its order is the order of names in the usage texts.
    static const std::vector<ReportRow> rows = {
        {"master", "vis_spillere2", "print_spillere2", false,
         [](Context& c, int) -> ShowResult {
             return {MasterListGrid(c.tournament, c.services.clock.now()), {}};
         },
         [](Context& c, int) -> PrintResult {
             return {MasterListPrintout(c.tournament), {}};
         }},
        {"by-name", "vis_spillere", "print_spillere", false,
         [](Context& c, int) -> ShowResult {
             return {PlayersByNameGrid(c.tournament, c.services.clock.now()), {}};
         },
         [](Context& c, int) -> PrintResult {
             return {PlayersByNamePrintout(c.tournament), {}};
         }},
        {"program-table", "vis_program1", "print_program1", true,
         [](Context& c, int round) -> ShowResult {
             return {MatchProgramByTableGrid(c.tournament, round, c.services.clock.now()), {}};
         },
         [](Context& c, int round) -> PrintResult {
             return {MatchProgramByTablePrintout(c.tournament, round), {}};
         }},
        {"program-player", "vis_program2", "print_program2", true,
         [](Context& c, int round) -> ShowResult {
             return {MatchProgramByPlayerGrid(c.tournament, round, c.services.clock.now()), {}};
         },
         [](Context& c, int round) -> PrintResult {
             return {MatchProgramByPlayerPrintout(c.tournament, round), {}};
         }},
        {"standings", "vis_stilling", "print_stilling", false,
         [](Context& c, int) -> ShowResult {
             return {StandingsGrid(c.tournament, c.services.clock.now()), {}};
         },
         [](Context& c, int) -> PrintResult {
             return {StandingsPrintout(c.tournament), {}};
         }},
        {"dc-master", "vis_master", "print_master", false,
         [](Context& c, int) -> ShowResult {
             return {ShowDCMasterList(c.tournament, c.services.clock.now()), {}};
         },
         [](Context& c, int) -> PrintResult {
             return {PrintDCMasterList(c.tournament), {}};
         }},
        {"dc-report", "vis_dcrapport", "print_dcrapport", false,
         [](Context& c, int) -> ShowResult {
             return {ShowDCReport(c.tournament, c.services.clock.now()), {}};
         },
         [](Context& c, int) -> PrintResult {
             return {PrintDCReport(c.tournament), {}};
         }},
        {"combined", "vis_double", "print_double", false,
         [](Context& c, int) -> ShowResult {
             // The combination can fail, and its own failure text then becomes the refusal. The
             // display and the printout each compute it again.
             CombinedResult result = CombinedStandings(c.tournament, c.services);
             if (!result.ok) return {std::nullopt, result.failure};
             return {combinedStandingsGrid(c.tournament, result, c.services.clock.now()), {}};
         },
         [](Context& c, int) -> PrintResult {
             CombinedResult result = CombinedStandings(c.tournament, c.services);
             if (!result.ok) return {std::nullopt, result.failure};
             return {printCombinedStandings(c.tournament, result), {}};
         }},
        // The playoff window has no grid: both outputs come from the seeding file of the last
        // Show, the display as the window's bracket area shows it (one cell a line).
        {"playoff", "playoff", "playoff", false,
         [](Context& c, int) -> ShowResult {
             // The seeding file is read through the services, so this output depends on the file
             // and not on the open tournament.
             std::optional<Grid> grid = playoffGrid(c.services);
             if (!grid) {
                 return {std::nullopt,
                         std::string("The playoff file ") + PlayoffFileName + " cannot be read"};
             }
             return {grid, {}};
         },
         // Print as the window prints: the bracket with its results once it has any.
         [](Context& c, int) -> PrintResult {
             // The kept results are passed along with the seeding file; the printout is empty when
             // the file cannot be read, and that is refused like the display.
             std::optional<Printout> printout = PlayoffPrintout(
                 c.tournament, c.services, ReadPlayoffResults(c.tournament, c.services).results);
             if (!printout) {
                 return {std::nullopt,
                         std::string("The playoff file ") + PlayoffFileName + " cannot be read"};
             }
             return {printout, {}};
         }},
        // The bracket played on from the first round, as kept for the tournament.
        {"bracket", "playoff", "playoff", false,
         [](Context& c, int) -> ShowResult {
             std::string refusal;
             // playoffResultsGrid writes its reason into refusal, so the grid and the text are
             // returned together and cmdShow decides by the grid alone. This row has no print
             // function, so "print CODE bracket" is answered as an unknown report.
             std::optional<Grid> grid = playoffResultsGrid(c.tournament, c.services, refusal);
             return {grid, refusal};
         },
         nullptr},
        // The slips are laid out for a page in the size the printout is made in.
        {"slips", "venue_slips", "venue_slips", true, nullptr,
         [](Context& c, int round) -> PrintResult {
             // Lays the slips out for the default face size. cmdPrint prefers printInSize where a
             // row has it, but this function must be set for hasOutput to offer the report.
             const PageCapacity page = nominalPageCapacity(defaultPrintFont().size);
             return {ResultSlipsPrintout(c.tournament, round, page), {}};
         },
         [](Context& c, int round, double points) -> PrintResult {
             // The page capacity follows from the points asked for, so the slips are divided over
             // pages to suit the size that the printer is set to.
             return {ResultSlipsPrintout(c.tournament, round, nominalPageCapacity(points)), {}};
         }},
        // The codes with which the tables report their results on the venue network.
        {"codes", "venue_slips", "venue_slips", false,
         [](Context& c, int) -> ShowResult {
             const Grid grid = reportCodesGrid(c.tournament);
             // A grid without cells would print nothing useful, so it is turned into a refusal
             // that tells when the codes are made.
             if (grid.cells.empty()) {
                 return {std::nullopt,
                         "The tables of round " +
                             std::to_string(c.tournament.roundState.currentRound) +
                             " have no report codes yet: they are made when the round is drawn "
                             "or the venue network starts"};
             }
             return {grid, {}};
         },
         nullptr},
        {"outstanding", "vis_outstanding", "print_outstanding", false,
         [](Context& c, int) -> ShowResult {
             return {OutstandingGrid(c.tournament, c.services.clock.now()), {}};
         },
         [](Context& c, int) -> PrintResult {
             return {OutstandingPrintout(c.tournament), {}};
         }},
    };
    return rows;
}

std::string reportNames(bool forShow) {
    std::string names;
    for (const ReportRow& row : reportRows()) {
        // Reports without the wanted output are left out: "slips" is missing from the list for
        // show, and "bracket" and "codes" from the list for print.
        if (!hasOutput(row, forShow)) continue;
        if (!names.empty()) names += ", ";
        names += row.name;
    }
    return names;
}

const ReportRow* findReport(const std::string& name) {
    for (const ReportRow& row : reportRows()) {
        // row is a reference into the static table, so its address may be returned.
        if (name == row.name) return &row;
    }
    return nullptr;
}

bool isNumber(const std::string& text) {
    // At most four digits are allowed, so the std::stoi calls on a checked text stay within 9999
    // and cannot throw.
    if (text.empty() || text.size() > 4) return false;
    for (char ch : text) {
        // The cast is needed because std::isdigit is undefined for negative values, which a plain
        // char can have for bytes outside ASCII.
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    }
    return true;
}

// Opens the tournament with the row's guard and finds the round the report is for. Returns
// ExitDone when the report may be made.
int prepare(Context& context, const std::string& code, const ReportRow& row, const char* guardItem,
            const std::optional<std::string>& argument, int& round) {
    // The current round is known only once the tournament is open, so the round's range is tested
    // here and not while the words are parsed.
    if (int s = openTournament(context, code, guardItem, Access::Show); s != ExitDone) return s;
    round = 0;
    if (!row.takesRound) return ExitDone;
    const int current = context.tournament.roundState.currentRound;
    // std::stoi relies on parseReportCall having passed the text through isNumber.
    round = argument ? std::stoi(*argument) : current;
    // With 3 rounds drawn, 1 to 3 pass while 0 and 4 are refused. Before the first draw the
    // current round is 0, so the default is refused as well.
    if (round < 1 || round > current) {
        context.err << "Round " << round << " has not been drawn; the drawn rounds are 1 to "
                    << current << "\n";
        return ExitRefused;
    }
    return ExitDone;
}

const char* const PrintUsage =
    "usage: quorvane-cli print CODE REPORT [ARG] [--pdf FILE [--size POINTS]]\n";

// The size of the face for a PDF printout, as the font dialog's size box takes it: a whole
// number of points from 1 to 512.
std::optional<double> parseFontSize(const std::string& text) {
    // Signs and decimals are refused here: "12" gives 12.0, while "12.5" and "-12" give nothing.
    // "0" and "513" pass this test and fail the range below.
    if (!isNumber(text)) return std::nullopt;
    const int points = std::stoi(text);
    if (points < 1 || points > 512) return std::nullopt;
    return points;
}

// Parses CODE REPORT [ARG]; false after a usage message.
bool parseReportCall(Context& context, const std::vector<std::string>& words, bool forShow,
                     Arguments& args, const ReportRow*& row, std::optional<std::string>& argument) {
    // One parser serves both commands; forShow chooses the usage text, the options and which
    // reports count as known.
    const char* usage = forShow ? "usage: quorvane-cli show CODE REPORT [ARG]\n" : PrintUsage;
    std::vector<std::string> valueOptions;
    // Only print has options that take a value; show passes an empty list.
    if (!forShow) valueOptions = {"--pdf", "--size"};
    if (!parseArguments(words, valueOptions, {}, args, context.err) || args.positional.size() < 2 ||
        args.positional.size() > 3) {
        context.err << usage << "REPORT is one of: " << reportNames(forShow) << "\n";
        return false;
    }
    row = findReport(args.positional[1]);
    // A report that exists but lacks the wanted output is treated like an unknown name, and the
    // list in the message shows what can be chosen. After this test the caller may call row->show
    // or row->print without a null check.
    if (row == nullptr || !hasOutput(*row, forShow)) {
        context.err << "unknown report " << args.positional[1] << "\n"
                    << usage << "REPORT is one of: " << reportNames(forShow) << "\n";
        return false;
    }
    if (args.positional.size() == 3) {
        // Refused instead of ignored, so that "show CODE standings 3" does not print the present
        // standings as if they were those of round 3.
        if (!row->takesRound) {
            context.err << "the report " << row->name << " takes no argument\n" << usage;
            return false;
        }
        if (!isNumber(args.positional[2])) {
            context.err << "the round must be a number: " << args.positional[2] << "\n" << usage;
            return false;
        }
        // argument is set only for a report that takes a round. It stays empty when no round was
        // given, and prepare then uses the current one.
        argument = args.positional[2];
    }
    return true;
}

}  // namespace

// Gives code outside this file the list, since reportNames is local to it.
std::string reportList(bool forShow) { return reportNames(forShow); }

// Names the reports that accept a round, joined with "and". For show this gives "program-table and
// program-player"; for print "slips" is added at the end.
std::string roundReportList(bool forShow) {
    std::string names;
    for (const ReportRow& row : reportRows()) {
        if (!row.takesRound || !hasOutput(row, forShow)) continue;
        if (!names.empty()) names += " and ";
        names += row.name;
    }
    return names;
}

int cmdShow(Context& context, const std::vector<std::string>& words) {
    // Must come before parseReportCall: the projector is not in the table, and it takes up to four
    // words where a report takes three. All words are passed on unchanged.
    if (words.size() >= 2 && words[1] == "projector") return cmdShowProjector(context, words);
    Arguments args;
    const ReportRow* row = nullptr;
    std::optional<std::string> argument;
    if (!parseReportCall(context, words, true, args, row, argument)) return ExitUsage;
    int round = 0;
    if (int s = prepare(context, args.positional[0], *row, row->showGuard, argument, round);
        s != ExitDone) {
        return s;
    }
    ShowResult result = row->show(context, round);
    // Messages shown while the report was made go to standard error, which keeps standard output
    // to the report itself.
    flushMessages(context, context.err);
    if (!result.grid) {
        context.err << result.refusal << "\n";
        return ExitRefused;
    }
    context.out << result.grid->text();
    return ExitDone;
}

int cmdPrint(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const ReportRow* row = nullptr;
    std::optional<std::string> argument;
    if (!parseReportCall(context, words, false, args, row, argument)) return ExitUsage;
    // Holds the default face and size; --size replaces only the size, and the face stays the same
    // for both printers.
    FontChoice font = defaultPrintFont();
    if (std::optional<std::string> size = args.value("--size")) {
        std::optional<double> points = parseFontSize(*size);
        // One branch serves two errors, told apart by points: empty means that the size itself is
        // bad, otherwise --pdf is missing. "--size 0" without --pdf is therefore reported as a bad
        // size. Both are found before the tournament is opened.
        if (!points || !args.value("--pdf")) {
            context.err << (points ? "--size needs --pdf: the text pages have no face size\n"
                                   : "the size must be a whole number of points from 1 to 512: " +
                                         *size + "\n")
                        << PrintUsage;
            return ExitUsage;
        }
        font.size = *points;
    }
    int round = 0;
    if (int s = prepare(context, args.positional[0], *row, row->printGuard, argument, round);
        s != ExitDone) {
        return s;
    }
    // printInSize gets the same size that is set on the printer below, so layout and output agree.
    // A row without it is printed by its ordinary function at any size.
    PrintResult result =
        row->printInSize ? row->printInSize(context, round, font.size) : row->print(context, round);
    flushMessages(context, context.err);
    // Tested before a printer is made, so a refused report never gets as far as the PDF file.
    if (!result.printout) {
        context.err << result.refusal << "\n";
        return ExitRefused;
    }
    if (std::optional<std::string> pdf = args.value("--pdf")) {
        std::unique_ptr<Printer> printer = makePdfPrinter(*pdf, context.err);
        // Face and size are set before sendPrintout, so that they hold for the whole printout.
        printer->setFont(font.face);
        printer->setFontSize(font.size);
        if (!sendPrintout(*result.printout, *printer)) {
            context.err << "The PDF file " << *pdf << " could not be written\n";
            return ExitRefused;
        }
        // On success the file is the result, and nothing is written to context.out.
        return ExitDone;
    }
    // Without --pdf the pages are collected as text in the printer and written out in one piece.
    // The size is the default one here, because --size was refused without --pdf.
    TextPrinter printer;
    printer.setFont(font.face);
    printer.setFontSize(font.size);
    sendPrintout(*result.printout, printer);
    context.out << printer.text();
    return ExitDone;
}

}  // namespace quorvane::cli
