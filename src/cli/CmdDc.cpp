#include <ostream>

#include "cli/Commands.h"
#include "exchange/DcFiles.h"

namespace quorvane::cli {

int cmdDcFiles(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() != 1) {
        context.err << "usage: quorvane-cli dc-files CODE\n";
        return ExitUsage;
    }
    if (int s = openTournament(context, args.positional[0], "dc_file"); s != ExitDone) return s;
    std::vector<std::string> lines = WriteDCFiles(context.tournament, context.services);
    // A drive that is not ready is a refusal: the window's lines then go to standard error.
    const bool ready = lines.size() == 2 && lines[1] == " The files are ready.";
    for (const std::string& line : lines) (ready ? context.out : context.err) << line << '\n';
    return ready ? ExitDone : ExitRefused;
}

}  // namespace quorvane::cli
