/*
 * Runs the commands that import players, answer inquiries and handle the playoff. Each command
 * checks its words first, opens the tournament for a menu item, calls the session or report
 * functions and turns their result into printed lines and an exit status. Answers go to
 * context.out, while usage texts and refusals go to context.err. The playoff has two steps:
 * cmdPlayoff shows a bracket, and cmdBracket works on the one kept for the tournament, so it
 * refuses when there is none.
 */
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "exchange/PlayoffFile.h"
#include "platform/TextFile.h"
#include "reports/Inquiry.h"
#include "reports/Playoff.h"
#include "reports/StandingsExplanation.h"
#include "session/DriveImports.h"
#include "session/PlayoffResults.h"

namespace quorvane::cli {

namespace {

void printLines(Context& context, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) context.out << line << '\n';
}

// The explanation of a standings line, and with a second number the comparison; a number that
// is no player is refused naming its field, as the window keeps the focus there.
int explainStandings(Context& context, const std::vector<std::string>& positional) {
    // The words are CODE, "explain", P and perhaps Q, so there must be 3 or 4 of them. cmdInquiry
    // has checked that before it calls.
    const Tournament& t = context.tournament;
    const std::size_t given = positional.size();
    // Each number is tried alone first, so that the message can name the field at fault: index 2
    // is Text1 and index 3 is Text2. If P is a player and Q is not, the first turn passes and the
    // second refuses Q as Text2.
    for (std::size_t i = 2; i < given; ++i) {
        if (!ExplainStandings(t, positional[i])) {
            context.err << (i == 2 ? "Text1: " : "Text2: ") << positional[i]
                        << " is not the number of a player (1 to " << t.playerRecordCount()
                        << ")\n";
            return ExitRefused;
        }
    }
    auto lines = given == 3 ? ExplainStandings(t, positional[2])
                            : CompareStandings(t, positional[2], positional[3]);
    // With one number the loop has already seen ExplainStandings succeed, so an empty result here
    // belongs to CompareStandings, and positional[3] exists.
    if (!lines) {
        context.err << "Text2: " << positional[3] << " is the player asked about\n";
        return ExitRefused;
    }
    printLines(context, *lines);
    return ExitDone;
}

}  // namespace

int cmdImportPlayers(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {"--member-numbers"}, args, context.err) ||
        args.positional.size() != 1) {
        context.err << "usage: quorvane-cli import-players CODE [--member-numbers]\n";
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "pld"); s != ExitDone) return s;
    const ImportLayout layout =
        args.has("--member-numbers") ? ImportLayout::NameAndMemberNumber : ImportLayout::JustName;
    // The import saves the players itself; a refused or faulty import leaves the files as they
    // were.
    ImportOutcome outcome = ImportPlayers(context.tournament, context.services, layout);
    // Whatever the import showed in boxes is the reason for the refusal, so it goes to standard
    // error, and outcome.lines is not printed.
    if (outcome.status != ImportStatus::Imported) {
        flushMessages(context, context.err);
        return ExitRefused;
    }
    // saveAsEnd is not called here, because the import has already saved the players.
    flushMessages(context, context.out);
    printLines(context, outcome.lines);
    return ExitDone;
}

int cmdInquiry(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* usage =
        "usage: quorvane-cli inquiry CODE byes | inquiry CODE met P | inquiry CODE dropouts | "
        "inquiry CODE explain P [Q]\n";
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() < 2) {
        context.err << usage;
        return ExitUsage;
    }
    const std::string& question = args.positional[1];
    const std::size_t given = args.positional.size();
    // "explain" is the one question with a choice of word counts, so it is judged apart from the
    // others: P alone makes 3 words, P and Q make 4.
    const bool explain = question == "explain" && (given == 3 || given == 4);
    // The count includes CODE and the question itself. "CODE met 7" has 3 words and passes, while
    // "CODE byes 7" has 3 where 2 are expected and gets the usage text. "explain" with a wrong
    // count also ends there, as it is not among the names tested below.
    const std::size_t expected = question == "met" ? 3 : 2;
    if (!explain && ((question != "byes" && question != "met" && question != "dropouts") ||
                     given != expected)) {
        context.err << usage;
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "foresp", Access::Show); s != ExitDone)
        return s;
    if (question == "byes") {
        printLines(context, ByesUpToNow(context.tournament));
    } else if (question == "dropouts") {
        printLines(context, DropOuts(context.tournament));
    } else if (explain) {
        return explainStandings(context, args.positional);
    } else {
        // The usage test has made sure that "met" comes with a third word. The word is passed on
        // as text, and an empty result means that it names no player.
        auto lines = WhoMetWho(context.tournament, args.positional[2]);
        if (!lines) {
            context.err << "Text1: " << args.positional[2]
                        << " is not the number of a player (1 to "
                        << context.tournament.playerRecordCount() << ")\n";
            return ExitRefused;
        }
        printLines(context, *lines);
    }
    return ExitDone;
}

int cmdPlayoff(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {"--random"}, args, context.err) ||
        args.positional.size() != 2) {
        context.err << "usage: quorvane-cli playoff CODE N [--random]\n";
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "playoff"); s != ExitDone) return s;
    const PlayoffMethod method =
        args.has("--random") ? PlayoffMethod::RandomDraw : PlayoffMethod::ByRanking;
    // N is handed over as the user typed it and judged by ShowPlayoff. A bad number is therefore a
    // refusal after the tournament is opened, not a usage error.
    PlayoffShow show =
        ShowPlayoff(context.tournament, context.services, args.positional[1], method);
    switch (show.status) {
        case PlayoffShowStatus::Refused:
            context.err << "Text1: the number of players must be 4, 8 or 16 and not above the "
                        << context.tournament.activePlayerCount() << " active players\n";
            return ExitRefused;
        case PlayoffShowStatus::Cancelled:
            return checkUnanswered(context);
        case PlayoffShowStatus::Failed:
            // The lines are printed even on failure, before the messages that tell what went
            // wrong; the exit status still reports a refusal.
            printLines(context, show.lines);
            flushMessages(context, context.err);
            return ExitRefused;
        case PlayoffShowStatus::Shown:
            break;
    }
    printLines(context, show.lines);
    return ExitDone;
}

int cmdBracket(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* usage = "usage: quorvane-cli bracket CODE | bracket CODE win P\n";
    if (!parseArguments(words, {}, {}, args, context.err) ||
        (args.positional.size() != 1 &&
         (args.positional.size() != 3 || args.positional[1] != "win"))) {
        context.err << usage;
        return ExitUsage;
    }
    const bool win = args.positional.size() == 3;
    std::optional<int> player;
    if (win) {
        // Only the range up to ProgramCapacity is tested here, before the tournament is opened.
        // Whether the player can win a match of this bracket is left to RecordPlayoffWinner.
        player = parseInteger(args.positional[2], 1, ProgramCapacity);
        if (!player) {
            context.err << "Text2: " << args.positional[2] << " is not a player number\n";
            return ExitRefused;
        }
    }
    // Looking at the bracket asks for Access::Show; recording a winner asks for Access::Change.
    if (int s = openTournament(context, args.positional[0], "playoff",
                               win ? Access::Change : Access::Show);
        s != ExitDone)
        return s;
    std::optional<PlayoffResults> results =
        OpenPlayoffResults(context.tournament, context.services);
    // Messages from opening the bracket are written first, so they appear ahead of the refusal
    // below and are also seen when the bracket opens well.
    flushMessages(context, context.err);
    if (!results) {
        context.err << "No playoff bracket is kept for this tournament: Show it in the playoff "
                       "window first\n";
        return ExitRefused;
    }
    if (win) {
        // player has a value here, because the win branch above returned when parsing failed.
        PlayoffWin outcome =
            RecordPlayoffWinner(context.tournament, context.services, *results, *player);
        if (!outcome.recorded) {
            // The reason may come as the refusal text, as message boxes or as both, so the empty
            // text is skipped to avoid a blank line.
            if (!outcome.refusal.empty()) context.err << outcome.refusal << '\n';
            flushMessages(context, context.err);
            return ExitRefused;
        }
    }
    // Both forms end here, so after a recorded win the bracket is printed from the same results
    // object that was passed to RecordPlayoffWinner.
    printLines(context, bracketCommandLines(*results));
    return ExitDone;
}

}  // namespace quorvane::cli
