/*
 * Builds the two comma-separated files of a tournament, the match report and the master list of
 * players, and writes them into the folder that stands for drive A. The texts are made from the
 * tournament alone, without touching the disk. WriteDCFiles first makes sure of the folder, then
 * replaces the report and after it the master list, and turns the outcome into lines for the
 * window.
 */
#include "exchange/DcFiles.h"

#include "model/ReportedMatch.h"
#include "platform/TextFile.h"

namespace quorvane {

std::string dcReportFileName(const std::string& code) { return "TRP_" + code + ".TXT"; }
std::string dcMasterFileName(const std::string& code) { return "MAL_" + code + ".TXT"; }

std::string dcReportFileText(const Tournament& t) {
    ItemWriter w;
    w.text(t.setup.eventNumber).endLine();
    for (int r = 1; r <= t.roundState.currentRound; ++r) {
        for (int table = 1; table <= t.tableCount(); ++table) {
            auto match = reportedMatch(t, r, table);
            // A table for which reportedMatch gives nothing in that round gets no record, so the
            // file may hold fewer lines than rounds times tables.
            if (!match) continue;
            // A number that belongs to no player gives an empty item, which keeps the record at
            // four items.
            auto member = [&](int p) { return t.isPlayer(p) ? t.player(p).memberNumber : ""; };
            w.integer(r)
                .text(member(match->winner))
                .text(member(match->loser))
                .text(match->draw ? "X" : " ")
                .endLine();
        }
    }
    return w.take();
}

std::string dcMasterFileText(const Tournament& t) {
    ItemWriter w;
    w.text(t.setup.eventNumber).endLine();
    for (const PlayerRecord& p : t.players) {
        w.integer(p.number).text(p.name);
        // The marker for a deletion before the start is tested first, so that it is not written as
        // a round number. A value of 3 gives "Dropped Out round 3", and 0 adds no remark.
        if (p.dropOutRound == DeletedBeforeStart) {
            w.text("Deleted");
        } else if (p.dropOutRound != 0) {
            w.text("Dropped Out round " + std::to_string(p.dropOutRound));
        }
        w.endLine();
    }
    return w.take();
}

std::vector<std::string> dcFileWindowLines(const std::string& code) {
    return {" Put a write enabled diskette in drive A:\\",
            "",
            " The Tournament Report File: TRP_" + code + ".TXT",
            " The Master list: MAL_" + code + ".TXT",
            "",
            " The files are comma-separated with these formats:",
            " Round,Winner,Loser,Draw",
            " Number, Name, Remarks (if any)",
            "",
            " The first record is the Event Number alone."};
}

IoResult prepareDriveA(Services& services) {
    // Only the default folder A inside the working directory is created; any other missing folder
    // is reported as a failure, so a mistyped path does not become a new folder.
    if (services.driveA == joinPath(services.workDir, "A") &&
        !services.fs.exists(services.driveA)) {
        return services.fs.makeDir(services.driveA);
    }
    if (!services.fs.exists(services.driveA)) {
        return IoResult::failure(2, "The folder " + services.driveA + " does not exist");
    }
    return IoResult::success();
}

std::vector<std::string> WriteDCFiles(const Tournament& t, Services& services) {
    const std::vector<std::string> notReady = {"", " Drive A:\\ or diskette not ready"};
    // Every failure gives the same lines, and the reason held in the result is not passed on.
    if (!prepareDriveA(services)) return notReady;
    if (!replaceFileAtomically(services.fs, joinPath(services.driveA, dcReportFileName(t.code)),
                               dcReportFileText(t))) {
        return notReady;
    }
    if (!replaceFileAtomically(services.fs, joinPath(services.driveA, dcMasterFileName(t.code)),
                               dcMasterFileText(t))) {
        return notReady;
    }
    return {"", " The files are ready."};
}

}  // namespace quorvane
