#include <ostream>

#include "cli/Commands.h"
#include "session/StatusPanel.h"

namespace quorvane::cli {

namespace {

// Parses a command that takes the code only.
bool codeOnly(Context& context, const std::vector<std::string>& words, const char* name,
              std::string& code, int& status) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() != 1) {
        context.err << "usage: quorvane-cli " << name << " CODE\n";
        status = ExitUsage;
        return false;
    }
    code = args.positional[0];
    return true;
}

}  // namespace

int cmdStatus(Context& context, const std::vector<std::string>& words) {
    std::string code;
    int status = ExitDone;
    if (!codeOnly(context, words, "status", code, status)) return status;
    if (int s = openTournament(context, code, ""); s != ExitDone) return s;
    for (const std::string& line : RefreshStatusPanel(context.tournament)) {
        context.out << line << '\n';
    }
    return ExitDone;
}

int cmdSave(Context& context, const std::vector<std::string>& words) {
    std::string code;
    int status = ExitDone;
    if (!codeOnly(context, words, "save", code, status)) return status;
    if (int s = openTournament(context, code, ""); s != ExitDone) return s;
    return saveAsEnd(context);
}

}  // namespace quorvane::cli
