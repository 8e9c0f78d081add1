/*
 * Publishes reports of a tournament as HTML or CSV files in a folder. cmdExport settles the
 * format, folder and report names, tests each named report's menu guard, builds the files in
 * memory and then writes them. Because all checks come before the writing, a refused name leaves
 * the folder untouched.
 */
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "session/MenuGuard.h"
#include "session/Publishing.h"

namespace quorvane::cli {

namespace {

const char* const ExportUsage =
    "usage: quorvane-cli export CODE --html DIR | --csv DIR [REPORT...]\n";

std::string publishableNames() {
    std::string names;
    for (const PublishableReport& report : publishableReports()) {
        if (!names.empty()) names += ", ";
        names += report.name;
    }
    return names;
}

}  // namespace

std::string exportReportList() { return publishableNames(); }

int cmdExport(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    const auto html = [&] { return args.value("--html"); };
    const auto csv = [&] { return args.value("--csv"); };
    // Comparing the two has_value results refuses both wrong cases at once: they are equal when
    // neither option is given and when both are. After this, exactly one of them holds the folder.
    if (!parseArguments(words, {"--html", "--csv"}, {}, args, context.err) ||
        args.positional.empty() || html().has_value() == csv().has_value()) {
        context.err << ExportUsage << "REPORT is one of: " << publishableNames() << "\n";
        return ExitUsage;
    }
    const std::string dir = html() ? *html() : *csv();
    if (dir.empty()) {
        context.err << "the folder must not be empty\n" << ExportUsage;
        return ExitUsage;
    }
    // The first word is CODE, so the names start at the second. With no names the list is empty
    // and goes to publishedFiles like that.
    std::vector<std::string> reports(args.positional.begin() + 1, args.positional.end());
    for (const std::string& name : reports) {
        if (!findPublishableReport(name)) {
            context.err << "unknown report " << name << "\n"
                        << ExportUsage << "REPORT is one of: " << publishableNames() << "\n";
            return ExitUsage;
        }
    }
    if (int s = openTournament(context, args.positional[0], ""); s != ExitDone) return s;
    // A report named on the command line that does not exist yet is refused with the message
    // its display gives, before anything is written.
    for (const std::string& name : reports) {
        // The pointer can be used directly, since the loop before the opening returned for every
        // name that is not found.
        if (auto refusal = menuGuard(findPublishableReport(name)->guardItem, context.tournament)) {
            context.err << *refusal << "\n";
            return ExitRefused;
        }
    }
    const PublishFormat format = html() ? PublishFormat::Html : PublishFormat::Csv;
    std::vector<PublishedFile> files =
        publishedFiles(context.tournament, context.services, format, reports);
    flushMessages(context, context.err);
    PublishOutcome outcome = writePublishedFiles(context.services.fs, dir, files);
    // Paths are printed before the outcome is tested, so after a failure the user still sees which
    // files were written.
    for (const std::string& path : outcome.written) context.out << path << "\n";
    if (!outcome.ok) {
        context.err << "The reports could not be published in the folder " << dir << ".\n"
                    << outcome.failure << "\n";
        return ExitRefused;
    }
    return ExitDone;
}

}  // namespace quorvane::cli
