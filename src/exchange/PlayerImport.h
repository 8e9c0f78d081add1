#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Constants.h"
#include "model/Tournament.h"

namespace quorvane {

// How the records of the import file are read: one item (the name) or two (name and member
// number) per record. The window's option decides, whatever the setup says.
enum class ImportLayout { JustName, NameAndMemberNumber };

// One line of a text panel, with the face it is written in.
struct PanelLine {
    std::string text;
    bool fixedPitch = false;  // "Courier" when true, "MS Sans Serif" otherwise
};

// The help text the import window shows when it opens.
std::vector<PanelLine> importHelpText();

// Formats a count as the "###" pattern does: the digits, and nothing at all for 0.
std::string formatHashes(int count);

// The lines the import window shows after a successful import.
std::vector<std::string> importResultLines(int recorded, int bypassed);

enum class ImportStatus {
    Refused,        // a round has been drawn since the window opened; nothing changed
    NotFound,       // the file is missing, unreadable or empty; nothing changed
    WrongCode,      // the first item is not the open tournament's code; nothing changed
    FaultyRecords,  // a record was cut short; the players read before it are the player list
    SaveFailed,     // the list was read but the players file could not be written
    Imported        // the list was read and saved
};

// Result of reading the records of an import file into a tournament.
struct ImportReading {
    ImportStatus status = ImportStatus::NotFound;  // NotFound, WrongCode, FaultyRecords, Imported
    int recorded = 0;
    int bypassed = 0;
};

// Reads the bytes of an import file into the tournament's player list: checks the code, erases
// the list, and adds every acceptable record in file order (numbers 1, 2, ...). Names of fewer
// than 2 characters, member numbers of 0 or more than 6 characters, and texts that cannot be
// stored (double quotes, control characters) are bypassed; names are cut to 23 characters.
// Shows no message and writes nothing.
ImportReading readPlayerImport(Tournament& tournament, std::string_view bytes, ImportLayout layout);

}  // namespace quorvane
