// quorvane-cli: the menu commands of Quorvane without a window.
#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/HeapPage.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "session/Publishing.h"

namespace {

using namespace quorvane;

// Takes the stream as a parameter because the same text is an answer on standard output when asked
// for, and goes to standard error after a wrong call.
void printUsage(std::ostream& stream) {
    stream << "usage: quorvane-cli [--dir DIR] [--drive-a DIR] [--yes] COMMAND ARGS...\n\n"
              "Runs one menu command of Quorvane on a tournament without a window.\n\n"
              "Options:\n"
              "  --dir DIR      the working directory that holds the tournaments (default: .)\n"
              "  --drive-a DIR  the folder that stands for drive A:\\\n"
              "  --yes          answer OK (or Yes) to the questions a command asks\n"
              "  --help         show this text and end\n"
              "  --version      show the program's version and end\n\n"
              "Commands:\n";
    for (const cli::Command& command : cli::commands()) {
        std::string head = std::string(command.name) + " " + command.usage;
        stream << "  " << head << "\n      " << command.summary << "\n";
    }
    stream << "\nExit status: 0 done, 1 refused, 2 wrong call, 3 question not answered.\n"
              "QUORVANE_SEED fixes the random draws, QUORVANE_NOW (YYYY-MM-DDTHH:MM:SS) the "
              "clock.\n";
}

}  // namespace

int main(int argc, char** argv) {
    // A command lives a few milliseconds and handles the texts of a whole tournament's files
    // (hundreds of kB each) several times: they are taken from the heap and its freed memory
    // reused, rather than mapped anew, and faulted in page by page, each time.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // placeHeapInLargePage relies on both settings. Its block of at most a little over 4 MiB lies
    // below the 32 MiB limit and so comes from the growing heap, and freeing it leaves less than
    // 64 MiB at the top, so the heap is not shrunk again before the range is used.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    std::vector<std::string> words(argv + 1, argv + argc);
    std::string dir = ".";
    std::string driveA;
    bool yes = false;
    std::size_t i = 0;
    // Options for the program stand before the command; the loop stops with i at the first word
    // that is not one of them.
    for (; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--dir" || word == "--drive-a") {
            // The next word is taken as the folder whatever it looks like, so only a missing word
            // is refused here.
            if (i + 1 >= words.size()) {
                std::cerr << "option " << word << " needs a folder\n";
                return cli::ExitUsage;
            }
            (word == "--dir" ? dir : driveA) = words[++i];
        } else if (word == "--yes") {
            yes = true;
        } else if (word == "--help" || word == "-h") {
            printUsage(std::cout);
            return cli::ExitDone;
        } else if (word == "--version") {
            std::cout << "quorvane-cli " << QUORVANE_VERSION << "\n";
            return cli::ExitDone;
        } else if (word.rfind("--", 0) == 0) {
            // Only words with two dashes are caught here; an unknown word such as -x ends the loop
            // and is looked up as a command name.
            std::cerr << "unknown option " << word << "\n";
            printUsage(std::cerr);
            return cli::ExitUsage;
        } else {
            break;
        }
    }
    if (i >= words.size()) {
        printUsage(std::cerr);
        return cli::ExitUsage;
    }
    const std::string name = words[i];
    std::vector<std::string> rest;
    // --yes is accepted anywhere after the command as well and is taken out, so "draw CODE --yes"
    // hands the command only CODE. Other options found here, --dir included, stay among the
    // command's own words.
    for (std::size_t k = i + 1; k < words.size(); ++k) {
        if (words[k] == "--yes") {
            yes = true;
        } else {
            rest.push_back(words[k]);
        }
    }
    for (const cli::Command& command : cli::commands()) {
        if (name != command.name) continue;
        // Help is looked for before any service is set up, so asking for it never runs the
        // command, whatever other words are given.
        for (const std::string& word : rest) {
            if (word == "--help" || word == "-h") {
                std::cout << "usage: quorvane-cli " << command.name << " " << command.usage
                          << "\n\n"
                          << command.summary << "\n";
                return cli::ExitDone;
            }
        }
        // The command's memory in one fault rather than a few hundred.
        cli::placeHeapInLargePage();
        RealFileSystem fs(RealFileSystem::Files::Remembered);
        ScriptedDialogs dialogs;
        // The answer is fixed before the command runs, since nobody is there to be asked while it
        // does.
        dialogs.setAnswerYes(yes);
        SystemClock clock;
        Random random;
        Services services{fs, dialogs, clock, random, dir, resolveDriveA(dir, driveA)};
        services.tournamentStaysOpen = false;
        // The context must exist before the save hook below is set, because the hook captures it
        // by reference. Both are locals of main and outlive the call of the command.
        cli::Context context{services, dialogs, std::cout, std::cerr, {}, yes, {}};
        // Every save also publishes the reports when the tournament's settings ask for it.
        services.afterSave = [&context] { PublishAfterSave(context.tournament, context.services); };
        int status = command.run(context, rest);
        // Only a command that reports success is checked for questions left unanswered; a refusal
        // or a wrong call keeps its own exit status.
        if (status == cli::ExitDone) status = cli::checkUnanswered(context);
        return status;
    }
    // Reached only when no entry has this name, because a match returns from inside the loop.
    std::cerr << "unknown command " << name << "\n";
    printUsage(std::cerr);
    return cli::ExitUsage;
}
