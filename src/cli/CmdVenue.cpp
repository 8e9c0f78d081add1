/*
 * Lists the results reported from the tables, accepts them into the tournament, and starts the
 * venue server. Listing and accepting open the tournament in this process. Serving does not: it
 * checks its arguments, builds a command line for a helper program and replaces this process with
 * it.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/PdfPrinter.h"
#include "platform/TextFile.h"
#include "session/TableReports.h"
#include "store/TournamentStore.h"

#ifndef QUORVANE_SERVE_HELPER
// The build can define another path; this one is used only when none is given. It is resolved
// through helperProgramPath before use.
#define QUORVANE_SERVE_HELPER "../libexec/quorvane/quorvane-serve"
#endif

namespace quorvane::cli {

namespace {

// Writes one line for each report, with table, first, second and state separated by tabs.
void printReports(Context& context) {
    for (const ReportedLine& line : reportedLines(context.tournament)) {
        context.out << line.table << '\t' << line.first << '\t' << line.second << '\t'
                    << reportStateName(line.state) << '\n';
    }
}

}  // namespace

int cmdReported(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() != 1) {
        context.err << "usage: quorvane-cli reported CODE\n";
        return ExitUsage;
    }
    // Show access is enough, since the reports are only listed.
    if (int s = openTournament(context, args.positional[0], "kamp_res", Access::Show);
        s != ExitDone) {
        return s;
    }
    printReports(context);
    return ExitDone;
}

int cmdAccept(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* usage = "usage: quorvane-cli accept CODE TABLE|all\n";
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() != 2) {
        context.err << usage;
        return ExitUsage;
    }
    // An empty table means all of them. The word all must be in lower case; anything else has to
    // be a number from 1 to 32767, checked before the tournament is opened.
    std::optional<int> table;
    if (args.positional[1] != "all") {
        table = parseInteger(args.positional[1], 1, 32767);
        if (!table) {
            context.err << "the table must be a number or all: " << args.positional[1] << "\n"
                        << usage;
            return ExitUsage;
        }
    }
    if (int s = openTournament(context, args.positional[0], "kamp_res"); s != ExitDone) return s;
    const AcceptOutcome outcome = AcceptReported(context.tournament, context.services, table);
    for (const std::string& line : outcome.lines) context.out << line << '\n';
    flushMessages(context, context.err);
    if (!outcome.saved) return ExitRefused;
    // Accepting one table that cannot be recorded is refused; accepting all skips what cannot
    // be recorded and records the rest.
    if (table && outcome.recorded == 0) return ExitRefused;
    return ExitDone;
}

int cmdServe(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const char* usage = "usage: quorvane-cli serve CODE [--address A] [--port P]\n";
    if (!parseArguments(words, {"--address", "--port"}, {}, args, context.err) ||
        args.positional.size() != 1) {
        context.err << usage;
        return ExitUsage;
    }
    // The port is optional, and its range is checked here so that a bad one is reported before
    // this process is replaced.
    if (auto port = args.value("--port"); port && !parseInteger(*port, 0, 65535)) {
        context.err << "the port must be a number from 0 to 65535: " << *port << "\n" << usage;
        return ExitUsage;
    }
    if (!isWellFormedCode(args.positional[0])) {
        context.err << "Tournament code " << args.positional[0] << " unknown\n";
        return ExitRefused;
    }
    // The server runs in a program of its own, which loads the toolkit; this one becomes it.
    const std::string helper = helperProgramPath(QUORVANE_SERVE_HELPER);
    if (helper.empty()) {
        context.err << "The venue server could not be found: the path of this program is "
                       "unknown\n";
        return ExitRefused;
    }
    std::vector<std::string> arguments{helper,
                                       "--dir",
                                       context.services.workDir,
                                       "--drive-a",
                                       context.services.driveA,
                                       args.positional[0]};
    // Only options that were given are passed on, after the code. With --port 8080 the list ends
    // in the code, --port and 8080.
    for (const char* option : {"--address", "--port"}) {
        if (auto value = args.value(option)) arguments.insert(arguments.end(), {option, *value});
    }
    // The pointers refer to the strings inside arguments, so that vector must be complete by now
    // and stay unchanged until execv. The closing null pointer marks the end of the list for
    // execv.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A successful execv discards this program's memory, including text still waiting in stream
    // buffers, so both streams are flushed first.
    context.out.flush();
    context.err.flush();
    ::execv(helper.c_str(), argv.data());
    // Reached only when execv fails, because on success it does not return.
    context.err << "The venue server " << helper
                << " could not be started: " << std::strerror(errno) << "\n";
    return ExitRefused;
}

}  // namespace quorvane::cli
