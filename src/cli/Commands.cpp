#include "cli/Commands.h"

namespace quorvane::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        {"status", "CODE", "opens the tournament and prints the status panel's lines", cmdStatus},
        {"save", "CODE", "opens the tournament and ends it as End does", cmdSave},
        {"dc-files", "CODE", "writes the sanctioned report files TRP_ and MAL_ on drive A:\\",
         cmdDcFiles},
        {"readme", "[INDEX]", "prints a ReadMe page (the menu's index), or the list of pages",
         cmdReadme},
    };
    return list;
}

}  // namespace quorvane::cli
