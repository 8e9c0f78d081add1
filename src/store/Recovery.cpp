/*
 * Deals with a save that was interrupted before its files were all replaced. An opening and the
 * check for a blocked tournament both try to finish that save under the tournament's lock; an
 * opening that fails there explains the block to the user. Going back to the last complete set is
 * a separate step, which gives up what the unfinished save had entered and reports its progress as
 * lines of text.
 */
#include "store/Recovery.h"

#include <cstring>

#include "store/SaveTransaction.h"

namespace quorvane {

namespace {

std::string unfinishedSaveText(const std::string& code, const SaveFailure& failure) {
    return "The last save of tournament " + code +
           " was interrupted and could not be finished.\nFile: " +
           (failure.fileName.empty() ? commitFileName(code) : failure.fileName) +
           "\nSystem error: " + std::strerror(failure.error) + "\nOnly tournament " + code +
           " is blocked, and none of its files was changed.\nWhat you can do: go back to the "
           "last complete set of its files (the versions kept in " +
           BackupFolderName +
           "/ and the files the save had not replaced yet). The desktop program offers it "
           "when the tournament is opened; on the command line: quorvane-cli recover " +
           code;
}

// Finishes an interrupted save while no reader of another process reads the files.
RecoveryOutcome finishInterruptedSave(Services& services, const std::string& code) {
    // The lock object must outlive the recovery: it is destroyed at the return, after
    // recoverInterruptedSave has produced its outcome.
    const std::unique_ptr<FileLock> saving =
        services.fs.lockRange(services.workPath(lockFileName(code)), true);
    return recoverInterruptedSave(services.fs, services.workDir, code);
}

}  // namespace

bool PrepareOpening(const Tournament& t, Services& services) {
    // This has to come before finishInterruptedSave, which may change files; here the commit file
    // is merely looked for.
    if (services.showOnly) {
        if (!pendingCommitFile(services.fs, services.workDir, t.code)) return true;
        services.dialogs.message("The last save of tournament " + t.code +
                                     " in the other program is not finished, so there is no "
                                     "complete set to show.",
                                 Buttons::Ok, Icon::Critical);
        return false;
    }
    RecoveryOutcome recovered = finishInterruptedSave(services, t.code);
    if (recovered.ok) return true;
    services.dialogs.message(unfinishedSaveText(t.code, recovered.failure), Buttons::Ok,
                             Icon::Critical, "Fatal error");
    return false;
}

std::string restoreQuestionText(const std::string& code) {
    return "Go back to the last complete set of tournament " + code + "?\nThe files the " +
           "unfinished save had replaced get back their versions kept in " + BackupFolderName +
           "/; what that save had entered is lost.";
}

bool SaveIsBlocked(Services& services, const std::string& code) {
    // Two cases count as blocked: the recovery reports a failure, or it reports success and a
    // commit file is still found afterwards. The second check must follow the first, since a
    // finished save would otherwise look pending.
    if (!finishInterruptedSave(services, code).ok) return true;
    return pendingCommitFile(services.fs, services.workDir, code).has_value();
}

bool RecoverTournament(Services& services, const std::string& code,
                       std::vector<std::string>& lines) {
    RestoreOutcome outcome = restoreLastCompleteSet(services.fs, services.workDir, code);
    // Replaces whatever the caller had in lines; the closing message is added after the steps of
    // the restore.
    lines = outcome.lines;
    if (!outcome.ok) {
        lines.push_back("Tournament " + code + " could not be taken back to its last complete " +
                        "set.\nFile: " + outcome.failure.fileName +
                        "\nSystem error: " + std::strerror(outcome.failure.error));
        // The detail is a line of its own after the failure message, so on failure it can be the
        // last one.
        if (!outcome.failure.detail.empty()) lines.push_back(outcome.failure.detail);
        return false;
    }
    lines.push_back("Tournament " + code + " is back at its last complete set.");
    return true;
}

}  // namespace quorvane
