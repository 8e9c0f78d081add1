#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// The tournament report file "TRP_" + code + ".TXT": the event number, then one record per
// reported match (round, winner's and loser's member numbers, "X" or a blank).
std::string dcReportFileText(const Tournament& tournament);

// The master list file "MAL_" + code + ".TXT": the event number, then one record per player
// record (number, name, and "Deleted" or "Dropped Out round n" when he is no longer active).
std::string dcMasterFileText(const Tournament& tournament);

std::string dcReportFileName(const std::string& code);
std::string dcMasterFileName(const std::string& code);

// The lines the diskette window shows when it opens.
std::vector<std::string> dcFileWindowLines(const std::string& code);

// Writes both files on drive A:\ and returns the lines the window then shows: the files are
// ready, or the drive is not ready. A report file completed before a failure on the master
// list stays on the drive.
std::vector<std::string> WriteDCFiles(const Tournament& tournament, Services& services);

// Makes sure the folder of drive A:\ can be written to: the default folder "A" of the working
// directory is created when first needed; a folder named by the user must exist.
IoResult prepareDriveA(Services& services);

}  // namespace quorvane
