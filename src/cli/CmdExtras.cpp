#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "exchange/PlayerImport.h"
#include "exchange/PlayoffFile.h"
#include "reports/Inquiry.h"
#include "reports/Playoff.h"

namespace quorvane::cli {

namespace {

void printLines(Context& context, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) context.out << line << '\n';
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
    if (outcome.status != ImportStatus::Imported) {
        flushMessages(context, context.err);
        return ExitRefused;
    }
    flushMessages(context, context.out);
    printLines(context, outcome.lines);
    return ExitDone;
}

int cmdInquiry(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* usage =
        "usage: quorvane-cli inquiry CODE byes | inquiry CODE met P | inquiry CODE dropouts\n";
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() < 2) {
        context.err << usage;
        return ExitUsage;
    }
    const std::string& question = args.positional[1];
    const std::size_t expected = question == "met" ? 3 : 2;
    if ((question != "byes" && question != "met" && question != "dropouts") ||
        args.positional.size() != expected) {
        context.err << usage;
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "foresp", Access::Show); s != ExitDone)
        return s;
    if (question == "byes") {
        printLines(context, ByesUpToNow(context.tournament));
    } else if (question == "dropouts") {
        printLines(context, DropOuts(context.tournament));
    } else {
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
    PlayoffOutcome outcome =
        MakePlayoff(context.tournament, context.services, args.positional[1], method);
    if (!outcome.accepted) {
        context.err << "Text1: the number of players must be 4, 8 or 16 and not above the "
                    << context.tournament.activePlayerCount() << " active players\n";
        return ExitRefused;
    }
    printLines(context, outcome.lines);
    if (!SavePlayoffFile(context.services, outcome.seeding)) {
        flushMessages(context, context.err);
        return ExitRefused;
    }
    return ExitDone;
}

}  // namespace quorvane::cli
