/*
 * Holds the one table that joins a command's name to its argument summary, its explanation and the
 * function that runs it. The program's main function walks this table twice over: to print the
 * general help, and to find the entry whose name equals the command word, whose function it then
 * calls with the remaining words. The same entry answers a request for help on one command, so a
 * command that is not listed can be neither run nor explained. The functions themselves and the
 * helpers that name the reports are defined elsewhere and reach this table through their
 * declarations.
 */
#include "cli/Commands.h"

#include "reports/Projector.h"

namespace quorvane::cli {

// Hands out the table by reference, and builds it on the first call only. The table is a local
// static rather than a namespace-level one because several summaries call reportList,
// roundReportList, projectorViewNames or exportReportList while it is being built; at namespace
// level that could happen before the data those functions rely on is initialised. To add a
// command, declare its function in Commands.h and add an entry here. cmdShowProjector has no entry
// of its own, since show hands on to it.
const std::vector<Command>& commands() {
    // Each entry is filled by position: name, usage, summary, function. Usage and summary are both
    // texts, so swapping them still compiles and only garbles the help. Adjacent literals are
    // joined before any + is applied, so a comma lost between two texts silently merges them. The
    // order here is the order of the printed help, and names must be unique, because the caller
    // stops at the first match and a second entry of the same name would never run. The words
    // --yes, --help and -h are dealt with before a function is called, so usages need not list
    // them. Defaults quoted in a summary, such as 50 minutes or port 8080, are plain text and must
    // be kept in step with the function by hand, unlike the report names, which are asked for.
    static const std::vector<Command> list = {
        {"create",
         "NAME [--max-rounds N] [--rated] [--sanctioned EVENT [--number-system NAME]] "
         "[--double] [--conversion]",
         "creates a new tournament (two for --double) and prints its code(s)", cmdCreate},
        {"status", "CODE", "opens the tournament and prints the status panel's lines", cmdStatus},
        {"save", "CODE", "opens the tournament and ends it as End does", cmdSave},
        {"setup", "CODE [FIELD=VALUE...]",
         "prints the setup rows, or changes the named boxes of the setup window and saves",
         cmdSetup},
        {"enrol", "CODE NAME [--rating R] [--member M]",
         "enrols one player (1 and 2 as M give made-up numbers) and prints his number", cmdEnrol},
        {"change", "CODE P [--name N] [--rating R] [--member M]",
         "changes player P; what is not given stays as it is", cmdChange},
        {"delete", "CODE P [--after-round]",
         "deletes player P, or records his drop-out; with --after-round, marks him to drop out "
         "once the round in progress is completed, leaving the round as drawn",
         cmdDelete},
        {"reenter", "CODE P",
         "takes back the deletion or drop-out of player P, or his mark to drop out after the "
         "round in progress",
         cmdReenter},
        {"import-players", "CODE [--member-numbers]",
         "reads QRVPLAY.DAT from drive A:\\ as the player list (names and member numbers with "
         "--member-numbers) and prints the window's lines",
         cmdImportPlayers},
        {"draw", "CODE", "draws the next round; a redraw of the current round needs --yes",
         cmdDraw},
        {"result", "CODE TABLE FIRST SECOND [--round R]",
         "enters one match result as the result window's Enter does (an earlier round with "
         "--round), then saves as the window does on closing",
         cmdResult},
        {"import-results", "CODE",
         "reads QRVMATCH.DAT from drive A:\\ into the current round and prints the summary",
         cmdImportResults},
        {"inquiry", "CODE byes | CODE met P | CODE dropouts | CODE explain P [Q]",
         "prints the answer of an inquiry: byes up to now, whom player P has met, drop-outs, "
         "the explanation of P's standings line (and why P and Q rank as they do)",
         cmdInquiry},
        {"playoff", "CODE N [--random]",
         "seats the best N (4, 8 or 16) active players in a playoff bracket, writes qrvsepo.dat "
         "and prints the bracket",
         cmdPlayoff},
        {"bracket", "CODE | CODE win P",
         "prints the playoff bracket with its results (round, match, both players, winner) and "
         "the placings once the final is decided; with win P, records that player P won his "
         "open match, or makes him the winner of the match he lost while its winner's next "
         "match has no result",
         cmdBracket},
        {"dc-files", "CODE", "writes the sanctioned report files TRP_ and MAL_ on drive A:\\",
         cmdDcFiles},
        {"show", "CODE REPORT [ARG] | CODE projector [VIEW] [PAGE]",
         "prints a display's grid: one row a line, cells separated by TAB (REPORT: " +
             reportList(true) + "; ARG: the round of " + roundReportList(true) +
             "); or one page of the projector (VIEW: " + projectorViewNames() +
             "), its first line Page K of M",
         cmdShow},
        {"print", "CODE REPORT [ARG] [--pdf FILE [--size POINTS]]",
         "prints a printout's pages in Courier 10, pages separated by a form feed line, or "
         "into a PDF file in Courier of that size (default 10), every page fitted on its sheet "
         "(REPORT: " +
             reportList(false) + "; ARG: the round of " + roundReportList(false) + ")",
         cmdPrint},
        {"recover", "CODE",
         "goes back to the last complete set after a save that cannot be finished (asks OK) and "
         "prints what was restored",
         cmdRecover},
        {"readme", "[INDEX]", "prints a ReadMe page (the menu's index), or the list of pages",
         cmdReadme},
        {"export", "CODE --html DIR | --csv DIR [REPORT...]",
         "writes the reports that exist (or those named) as HTML pages with an index.html, or as "
         "CSV files, named CODE-REPORT (CODE-REPORT-ROUND for a match program), and prints the "
         "files written (REPORT: " +
             exportReportList() + ")",
         cmdExport},
        {"history", "CODE",
         "prints the round history, newest first: number, TAB, dd-mm-yyyy hh:mm, TAB, what "
         "happened",
         cmdHistory},
        {"restore", "CODE N",
         "restores snapshot N of the round history (asks OK, naming what will be lost; the "
         "present state is kept as a snapshot first) and prints what was restored",
         cmdRestore},
        {"clock", "CODE start [MINUTES] | CODE pause | CODE resume | CODE add MINUTES | CODE show",
         "runs the round clock of the current round: starts it for MINUTES (default 50), "
         "pauses, resumes, adds MINUTES (negative: takes them off), and prints the time left as "
         "MM:SS, after the end as Time +MM:SS",
         cmdClock},
        {"swap", "CODE P Q [--reason TEXT]",
         "swaps players P and Q of the current round before any result of it is entered "
         "(between two tables, with the bye, or the two seats of one table), asks OK when the "
         "change breaks a rule of the draw, and prints the changed tables",
         cmdSwap},
        {"audit", "CODE | CODE verify ROUND",
         "prints the audit log of the draws and of the changes to them; with verify, draws the "
         "round again from the state before its draw with the logged seed and says whether it "
         "gives the logged tables (exit 1 naming the first table that differs)",
         cmdAudit},
        {"reported", "CODE",
         "prints the results reported from the tables, one line a report: table, the two "
         "result digits and the state (reported, agreed, conflict)",
         cmdReported},
        {"accept", "CODE TABLE|all",
         "records the reported result of a table (or of every table whose reports do not "
         "differ) as the result window records a typed one",
         cmdAccept},
        {"serve", "CODE [--address A] [--port P]",
         "runs the venue web server (default 127.0.0.1, port 8080) until interrupted; prints the "
         "players' address and the director's address with its key",
         cmdServe},
    };
    // The reference stays valid until the program ends, so a caller may keep hold of an entry
    // while its command runs, as main does.
    return list;
}

}  // namespace quorvane::cli
