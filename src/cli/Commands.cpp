#include "cli/Commands.h"

namespace quorvane::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        {"create",
         "NAME [--max-rounds N] [--rated] [--sanctioned EVENT [--number-system NAME]] "
         "[--double] [--conversion]",
         "creates a new tournament (two for --double) and prints its code(s)", cmdCreate},
        {"status", "CODE", "opens the tournament and prints the status panel's lines", cmdStatus},
        {"save", "CODE", "opens the tournament and ends it as End does", cmdSave},
        {"setup", "CODE [FIELD=VALUE...]",
         "prints the setup rows, or changes the named boxes of the setup window and saves",
         cmdSetup},
        {"dc-files", "CODE", "writes the sanctioned report files TRP_ and MAL_ on drive A:\\",
         cmdDcFiles},
        {"readme", "[INDEX]", "prints a ReadMe page (the menu's index), or the list of pages",
         cmdReadme},
    };
    return list;
}

}  // namespace quorvane::cli
