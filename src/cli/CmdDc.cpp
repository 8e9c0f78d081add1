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
    for (const std::string& line : lines) context.out << line << '\n';
    return lines.size() == 2 && lines[1] == " The files are ready." ? ExitDone : ExitRefused;
}

}  // namespace quorvane::cli
