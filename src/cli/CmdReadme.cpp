/*
 * Prints the ReadMe menu, or one page of it by index, without opening a tournament. The list
 * leaves out separators but keeps the menu's own numbering, so a printed index can be given back
 * to the command.
 */
#include <charconv>
#include <ostream>

#include "cli/Commands.h"
#include "help/ReadMe.h"

namespace quorvane::cli {

int cmdReadme(Context& context, const std::vector<std::string>& words) {
    Arguments args;
    if (!parseArguments(words, {}, {}, args, context.err) || args.positional.size() > 1 ||
        !args.options.empty()) {
        context.err << "usage: quorvane-cli readme [INDEX]\n";
        return ExitUsage;
    }
    if (args.positional.empty()) {
        for (int index = 0; index < ReadMeMenuItems; ++index) {
            if (!isReadMeSeparator(index)) {
                context.out << index << '\t' << readMeMenuCaption(index) << '\n';
            }
        }
        return ExitDone;
    }
    const std::string& word = args.positional[0];
    int index = -1;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), index);
    // from_chars stops at the first character it cannot use, so the end must be compared too: "3x"
    // reads 3 but is refused. "-1" is read and fails the range test, and an empty word gives an
    // error.
    if (error != std::errc() || end != word.data() + word.size() || index < 0 ||
        index >= ReadMeMenuItems) {
        context.err << "readme: INDEX must be a number from 0 to " << ReadMeMenuItems - 1
                    << "\nusage: quorvane-cli readme [INDEX]\n";
        return ExitUsage;
    }
    const std::optional<ReadMePage> page = readMePage(index);
    if (!page) {
        context.err << "readme: item " << index << " of the ReadMe menu is a separator\n";
        return ExitRefused;
    }
    context.out << printedText(*page);
    return ExitDone;
}

}  // namespace quorvane::cli
