#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exchange/PlayerImport.h"
#include "exchange/ResultImport.h"
#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// The commands that read a file of the exchange drive into the open tournament and save it.

// What "&Read diskette" of the player import did.
struct ImportOutcome {
    ImportStatus status = ImportStatus::NotFound;
    int recorded = 0;
    int bypassed = 0;
    // The lines for the window's panel after a successful import (empty otherwise).
    std::vector<std::string> lines;
};

// "&Read diskette": reads "qrvplay.dat" from the exchange drive (whatever the case of its
// name), shows the import's messages, and saves the players file when the list was read whole;
// the setup file is not touched. The window stays open while the main window draws a round; from
// then on the import is refused with the menu's own message, so a drawn round keeps its players.
ImportOutcome ImportPlayers(Tournament& tournament, Services& services, ImportLayout layout);

// What "&Read diskette" of the match results did.
struct ResultImportOutcome {
    bool read = false;   // false: a message box was shown and nothing was read
    bool saved = false;  // the save after reading succeeded
    int recorded = 0;
    std::vector<std::string> errorLines;
    std::vector<std::string> lines;  // the window's lines after reading
};

// "&Read diskette": reads QRVMATCH.DAT from the exchange drive into the current round, shows
// the messages of a missing file or a wrong first record, and saves with RecountAndSave.
ResultImportOutcome ReadResultsDiskette(Tournament& tournament, Services& services,
                                        const std::function<void(const std::string&)>& onLine = {});

}  // namespace quorvane
