#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "store/SaveTransaction.h"

namespace quorvane {

// The round history: every state of a tournament's set of files, kept as a numbered snapshot in
// the folder "<CODE>hist" of the working folder.
//
// The set is what the all-or-nothing save covers: the six tournament files, the pending
// drop-outs, the reported results, the playoff results and the rating result file; never the
// result journal, the audit log, the clock, the publishing settings, the lock or the history.
//
// Snapshot N is the files "NNNNNN.<file name>" (six digits) and, written last, its description
// "NNNNNN.info": what happened, the moment, and every file's name, size and checksum. Each file
// is a second name (hard link) of the file it keeps where the file system has them, so a file
// that did not change between snapshots takes its space once; otherwise it is a copy. A snapshot
// is listed only when its description is whole and every file it names is there, so one that an
// interruption cut short is never listed; its files are deleted by the next snapshot.
// A draw that starts from a kept state is noted by an empty file "NNNNNN.drawR" beside it (R the
// round drawn); descriptions written before such notes say it in their own line.

struct SnapshotInfo {
    int number = 0;           // sequence number, 1 = oldest
    std::string what;         // "Round 3 drawn", "Before the draw of round 3", ...
    DateTime moment;          // when it was taken
    RoundState roundState;    // the round state of the kept set
    bool beforeDraw = false;  // taken just before a draw ...
    int drawRound = 0;        // ... of this round (0 otherwise)
};

// Every complete snapshot of the tournament, newest first (an empty list when there is none).
std::vector<SnapshotInfo> ListSnapshots(Services& services, const std::string& code);

// Opens snapshot `number` into `t` as the tournament would open from those files, writing
// nothing anywhere; false (and no message) when it is missing or unreadable.
bool ReadSnapshot(Tournament& t, Services& services, const std::string& code, int number);

// The folder of a tournament's history, e.g. "Y143hist".
std::string historyFolderName(const std::string& code);

// The names of the files of a tournament's set that the history keeps.
std::vector<std::string> historySetFileNames(const std::string& code);

// How keeping a snapshot ended.
struct SnapshotOutcome {
    bool ok = true;       // false: nothing was added to the history (see failure)
    bool added = false;   // false with ok: the set was the newest snapshot's already
    int number = 0;       // the snapshot that holds the set now
    SaveFailure failure;  // the file concerned and the system error
};

// Keeps the tournament's set as it stands in the working folder as a new snapshot, unless the
// newest snapshot holds the same set. Shows no message.
SnapshotOutcome KeepSnapshotOfFiles(Services& services, const std::string& code,
                                    const std::string& what);

// Keeps the set as the tournament in memory would save it now (the files the save sequence
// writes from memory, the other files of the set as they are in the folder). Shows no message.
SnapshotOutcome KeepSnapshotOfMemory(const Tournament& t, Services& services,
                                     const std::string& what, int drawRound = 0);

// The snapshot after a save: kept as KeepSnapshotOfFiles; a failure shows its own message and
// never undoes the save. Nothing is kept where the tournament is only shown.
void SnapshotAfterSave(Services& services, const std::string& code, const std::string& what);

// The snapshot just before the draw of a round, of the state the draw starts from; a failure
// shows its own message and the draw goes on.
void SnapshotBeforeDraw(const Tournament& t, Services& services, int round);

// The message of a snapshot that could not be kept after a save.
std::string snapshotFailureText(const std::string& what, const SaveFailure& failure);

// Makes snapshot `number` the tournament's set through the all-or-nothing save: its files are
// written, the files of the set it did not have (and the result journal) are deleted. Every file
// of the snapshot is checked against its size and checksum first. Returns nullopt when done; on
// failure the files are as they were.
std::optional<SaveFailure> RestoreSnapshotSet(Services& services, const std::string& code,
                                              int number);

}  // namespace quorvane
