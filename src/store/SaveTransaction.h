#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace quorvane {

// All-or-nothing replacement of a set of files in one folder.
//
// Each set belongs to one tournament (its owner, the tournament code). A save goes through these
// steps, each one call of the FileSystem:
//   1. every new file is written as a temporary "<name>.<pid>.qrvnew" beside it (all bytes,
//      every count checked), named by the process, so no two processes share one; with them the
//      commit file of the owner is written into the owner's spare one, "<CODE>save.spare" (over
//      its old bytes where it is a plain file with no other name, else as a new file). It names
//      every file of the save with the size and checksum of its new bytes. All of them are
//      flushed together (fsync);
//   2. the version each file has now is put into the folder "backup/" (temporary + rename),
//      so backup/ always holds the version a file had before it was last replaced: as a second
//      name (hard link) of the file, whose bytes an earlier save already flushed, or as a copy
//      where the file system has no hard links;
//   3. the spare is renamed to "<CODE>save.commit" and the folder is synced: from here on the
//      save counts as made;
//   4. every temporary is renamed over its file; the folder is synced;
//   5. the commit file is put aside as "<CODE>save.spent", and the one the save before put aside
//      becomes the spare of the next save.
// The commit file's block is so used again rather than freed: on a disk that discards every freed
// block at once, deleting a flushed file costs more than the rest of step 5. An undo, and a save
// of files that belong to no tournament, write their commit file as "<commit>.<pid>.tmp" and
// delete it in step 5.
//
// Writing over the spare is safe. Its bytes count for nothing until step 3 gives it the commit
// file's name, after they were flushed (b below). The one danger of writing over a file is that
// the device still has it under the commit file's name, so that a power cut makes the new bytes
// a commit; the spare is never that file. A file becomes the spare only in step 5 of a save whose
// flush c already put on the device the folder with that save's own commit file under the name,
// and the file that becomes the spare under its other name, "save.spent". So during a save the
// device has under the commit file's name at most the commit file of the last save that got to
// step 3, whose set is in place: after a power cut the opening finds it and deletes it.
//
// Files whose bytes would not change are left out altogether: they are neither written nor
// flushed, and a save in which nothing changes touches nothing.
//
// The flushes, and why each one is needed (k files change):
//   a. each temporary, after its bytes (k flushes, step 1): from step 3 on, recovery renames the
//      temporaries into place; their bytes must be on the device before the commit file's name
//      is, or a power cut could leave a committed file empty or torn;
//   b. the commit file (in the spare), after its bytes (step 1): a commit file that reached the
//      device only by name would be found empty after a power cut, and thrown away as never
//      made, while some renames of step 4 may have reached the device: a mixed set;
//   c. the folder, after the commit file's rename (step 3): the commit file's name must be on
//      the device before any rename of step 4 is; nothing else orders them (a folder on a
//      memory stick or a network share keeps no order of its own);
//   d. the folder, after the renames (step 4): they must be on the device before the commit
//      file loses its name in step 5, for the same reason;
// and none for the renames of step 5: should they be lost, the next opening finds the commit file,
// sees every file already in place and deletes it. A backup (step 2) is a second name of a file
// whose bytes a save already flushed, and its name needs no flush: backups serve a save that
// cannot be finished while the machine runs (restoreLastCompleteSet), and after a power cut
// recovery finishes the save from its flushed temporaries. So a save costs k + 3 flushes.
//
// The k + 1 flushes of step 1 are asked for together: a and b must both be done before the
// rename of step 3, but not one before the other, since nothing counts until the commit file has
// its name (before that the spare's bytes count for nothing and the temporaries are strays, and
// a power cut leaves the old files). The writing of all k + 1 files to the device is started
// before the first flush, so the flushes that follow mostly wait for what is already under way.
//
// A failure before step 3 deletes the temporaries (the spare stays, its bytes counting for
// nothing): the files were never touched. A failure from step 3 on undoes the save with a
// second transaction of the same form, whose temporaries ("<name>.<pid>.qrvold") hold the old
// bytes and whose commit file replaces the first one in one rename. So after a failure the files
// are byte for byte as before, and after an interruption at any point recoverInterruptedSave()
// finds either no commit file of the tournament (the old files are whole; its stray temporaries
// are deleted) or one, whose temporaries it verifies and renames into place (the set of that
// commit file is made whole).
//
// While the files are replaced (steps 2 to 5) the save holds the short exclusive lock of the
// tournament's lock file, under which a reader of another process reads the files shared.

// The one commit file of the whole folder written by earlier versions; still finished.
inline constexpr const char* CommitFileName = "qrvsave.commit";
inline constexpr const char* CommitTemporaryName = "qrvsave.commit.tmp";
inline constexpr const char* NewSuffix = ".qrvnew";
inline constexpr const char* OldSuffix = ".qrvold";
inline constexpr const char* BackupFolderName = "backup";

// The commit file of a tournament's saves, e.g. "Y143save.commit".
std::string commitFileName(const std::string& owner);
// The spare commit file of a tournament and the one put aside by its last save, which take the
// commit file's part by turns (see above), e.g. "Y143save.spare" and "Y143save.spent".
std::string spareCommitFileName(const std::string& owner);
std::string spentCommitFileName(const std::string& owner);
// The lock file of a tournament, e.g. "Y143.lock".
std::string lockFileName(const std::string& owner);

struct SaveEntry {
    std::string name;  // a file name in the folder, not a path
    std::string bytes;
    bool remove = false;  // the file is deleted by the save instead (nothing when it is missing)
    SharedText shared = nullptr;  // where set, the new bytes (`bytes` is not looked at)

    const std::string& text() const { return shared ? *shared : bytes; }
};

// Why a save failed: the file concerned (empty: the folder) and the system error.
struct SaveFailure {
    std::string fileName;
    int error = 0;
    std::string detail;  // the file system's own words, when they say more than the error
};

// Replaces the files of the folder as one set of the owner (a tournament code; empty: taken
// from the first file's name). Returns nullopt when every file was replaced.
std::optional<SaveFailure> commitFileSet(FileSystem& fs, const std::string& dir,
                                         const std::vector<SaveEntry>& entries,
                                         const std::string& owner = "");

struct RecoveryOutcome {
    bool ok = true;  // false: a commit file was found but its set could not be finished
    bool rolledForward = false;
    int strayFilesRemoved = 0;
    SaveFailure failure;
};

// Finishes or discards an interrupted save of the owner's tournament: its commit file, an old
// "qrvsave.commit" naming only its files, and its stray temporaries; the files of other
// tournaments are never touched. An empty owner stands for every file of the folder. Costs one
// folder listing when there is nothing to do.
RecoveryOutcome recoverInterruptedSave(FileSystem& fs, const std::string& dir,
                                       const std::string& owner = "");

// The name of the commit file that blocks the owner's tournament (one that could not be
// finished), or nullopt when there is none.
std::optional<std::string> pendingCommitFile(FileSystem& fs, const std::string& dir,
                                             const std::string& owner);

struct RestoreOutcome {
    bool ok = true;
    std::vector<std::string> lines;  // one line a file: what was done with it
    SaveFailure failure;
};

// Goes back to the last complete set after a save whose commit file cannot be finished: every
// file the save had already replaced (its bytes are the commit file's) gets back the version
// kept in backup/, a file new in that save is deleted, a file not yet replaced stays; for an undo
// that stopped, the old bytes are taken from the undo's temporary or from backup/, each checked
// against the commit file's size and checksum. Itself one all-or-nothing save.
RestoreOutcome restoreLastCompleteSet(FileSystem& fs, const std::string& dir,
                                      const std::string& owner);

// The checksum the commit file records (64-bit FNV-1a, 16 hexadecimal digits).
std::string saveChecksum(const std::string& bytes);
// The same; a large text is remembered with its sum as it is, shared, rather than copied.
std::string saveChecksum(const SharedText& bytes);
// Sums the large texts not summed before, side by side, and remembers their sums for
// saveChecksum: faster than one after the other.
void sumLargeTextsAhead(const std::vector<SharedText>& texts);

// True when the name is a plain file name of the folder: no folder part, no control characters.
bool isPlainFileName(const std::string& name);

}  // namespace quorvane
