#include "session/DoubleTournament.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/Utf8.h"
#include "store/SaveTransaction.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

std::optional<std::string> readTotals(Services& services, const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    return readBoundedFile(services, *path);
}

}  // namespace

CombinedResult CombinedStandings(const Tournament& t, Services& services) {
    const std::string& code1 = t.roundState.partnerCode;
    // The partner's code names a file only when it can be a tournament code.
    std::optional<std::string> firstFile;
    if (isWellFormedCode(code1)) {
        firstFile = findFileNoCase(services.fs, services.workDir, code1 + "SLUT.DAT");
    }
    // Tournament 1's file is read while no save of tournament 1 replaces it.
    const std::unique_ptr<FileLock> reading =
        isWellFormedCode(code1)
            ? services.fs.lockRange(services.workPath(lockFileName(asciiUpper(code1))), false)
            : nullptr;
    const std::optional<std::string> first = readTotals(services, firstFile);
    // Tournament 2's file is read only when tournament 1's could be.
    const std::optional<std::string> second =
        first ? readTotals(services,
                           findFileNoCase(services.fs, services.workDir, t.files.finalTotals))
              : std::nullopt;
    return combineFinalTotals(t, first, second);
}

}  // namespace quorvane
