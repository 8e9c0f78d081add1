/*
 * Takes players or match results from a file on services.driveA into the open tournament and saves
 * them. Both commands follow one path: find the file whatever the case of its name, read it up to
 * ExchangeFileLimit, hand the bytes or text to the reader, and save. A missing file, or a reading
 * refused with a message, returns before the save. The dialogs' busy state surrounds the work and
 * is cleared before a message or return follows.
 */
#include "session/DriveImports.h"

#include <algorithm>

#include "platform/Utf8.h"
#include "session/MenuGuard.h"
#include "store/History.h"
#include "store/TournamentStore.h"

namespace quorvane {

ImportOutcome ImportPlayers(Tournament& tournament, Services& services, ImportLayout layout) {
    ImportOutcome outcome;
    if (auto refusal = menuGuard("pld", tournament)) {
        services.dialogs.message(*refusal);
        outcome.status = ImportStatus::Refused;
        return outcome;
    }
    std::optional<std::string> bytes;
    if (auto path = findFileNoCase(services.fs, services.driveA, PlayerImportFileName)) {
        bytes = readBoundedFile(services, *path, ExchangeFileLimit);
    }
    ImportReading reading;
    // Without bytes the reading keeps its default status, and the switch below acts on that as on
    // any other status.
    if (bytes) reading = readPlayerImport(tournament, *bytes, layout);
    outcome.status = reading.status;
    outcome.recorded = reading.recorded;
    outcome.bypassed = reading.bypassed;
    switch (reading.status) {
        case ImportStatus::NotFound:
            services.dialogs.message("File not found or drive A: not ready");
            return outcome;
        case ImportStatus::WrongCode:
            services.dialogs.message("Wrong tournament code");
            return outcome;
        case ImportStatus::FaultyRecords:
            services.dialogs.message(
                "There is someting wrong with the records\nPlease correct, operation cancelled");
            return outcome;
        case ImportStatus::Refused:
        case ImportStatus::SaveFailed:
        case ImportStatus::Imported:
            break;
    }
    services.dialogs.setBusy(true);
    // Only the player list changes: the setup file (its counters included) is left as it is.
    bool saved = SaveFiles(tournament, services, {TournamentFile::Players});
    // Cleared before the result is looked at, so a failed save does not leave the dialogs busy.
    services.dialogs.setBusy(false);
    if (!saved) {
        outcome.status = ImportStatus::SaveFailed;
        return outcome;
    }
    // Reached only once the players file is written, so a failed save adds nothing to the history.
    SnapshotAfterSave(services, tournament.code, "Players read from diskette");
    outcome.lines = importResultLines(reading.recorded, reading.bypassed);
    return outcome;
}

ResultImportOutcome ReadResultsDiskette(Tournament& tournament, Services& services,
                                        const std::function<void(const std::string&)>& onLine) {
    ResultImportOutcome outcome;
    std::optional<std::string> bytes;
    if (auto path = findFileNoCase(services.fs, services.driveA, ResultImportFileName)) {
        bytes = readBoundedFile(services, *path, ExchangeFileLimit);
    }
    if (!bytes) {
        services.dialogs.message(ResultFileMissing);
        return outcome;
    }
    services.dialogs.setBusy(true);
    ResultFileReading reading = readResultFileText(tournament, decodeFileText(*bytes), onLine);
    services.dialogs.setBusy(false);
    // A refusal returns with read still false, and nothing is saved.
    if (!reading.refusal.empty()) {
        services.dialogs.message(reading.refusal);
        return outcome;
    }
    outcome.read = true;
    outcome.recorded = reading.recorded;
    outcome.errorLines = std::move(reading.errorLines);
    outcome.lines = std::move(reading.summary);
    // read is already true here, so a caller must look at saved as well to learn whether the
    // results were written. The label starts at round 1: a currentRound of 0 also gives "round 1".
    outcome.saved =
        RecountAndSave(tournament, services, {},
                       "Results read from diskette for round " +
                           std::to_string(std::max(1, tournament.roundState.currentRound)));
    return outcome;
}

}  // namespace quorvane
