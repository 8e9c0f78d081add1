#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// Name of the match result file on the exchange drive (found whatever the case of its name).
inline constexpr const char* ResultImportFileName = "QRVMATCH.DAT";

inline constexpr const char* ResultFileMissing =
    "Valid data file not found or diskette drive not ready";
inline constexpr const char* WrongIdentification = "Wrong identification in the first record";
inline constexpr const char* WrongTournamentCode = "Wrong tournament code in the first record";
inline constexpr const char* WrongRound = "Wrong round in the first record. Must be current round.";
inline constexpr const char* WrongMatchResult = "Wrong match result";
inline constexpr const char* RecordError = "Record error";

// The caption of the diskette window.
std::string resultDisketteCaption(const Tournament& tournament);
// The help text the diskette window shows when it becomes active.
std::vector<std::string> resultDisketteHelpLines(const Tournament& tournament);

// A number item of the result file: its whole part (Int, saturated far outside every range for
// huge values) and whether it has a fractional part.
struct FileNumber {
    long long whole = 0;
    bool fractional = false;
};
// Parses a plain decimal number (sign, digits, optional decimals; blanks around); nullopt for
// anything else.
std::optional<FileNumber> parseFileNumber(std::string_view item);

// The outcome of reading a result file's text.
struct ResultFileReading {
    // The message box to show instead of reading (the first record is wrong); empty when read.
    std::string refusal;
    int recorded = 0;
    // "Wrong match result" and "Record error", in the order met while reading (the first 1000).
    std::vector<std::string> errorLines;
    // The lines of the window after reading: an empty line and the summary.
    std::vector<std::string> summary;
};

// Reads the text of a result file (already decoded) into the current round: checks the first
// record, then takes every further record through the table, range and scoring checks and
// records the accepted ones with RecordResult. Records are lines (CR LF, LF or CR); blank lines
// are passed over and a Ctrl-Z ends the file. onLine is told every error line as it is written.
ResultFileReading readResultFileText(Tournament& tournament, std::string_view text,
                                     const std::function<void(const std::string&)>& onLine = {});

}  // namespace quorvane
