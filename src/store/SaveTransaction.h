#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace quorvane {

// All-or-nothing replacement of a set of files in one folder.
//
// A save goes through these steps, each one call of the FileSystem:
//   1. every new file is written as a temporary "<name>.qrvnew" beside it (all bytes, every
//      count checked, fsync);
//   2. the version each file has now is put into the folder "backup/" (temporary + rename),
//      so backup/ always holds the version a file had before it was last replaced: as a second
//      name (hard link) of the file, whose bytes an earlier save already flushed, or as a copy
//      where the file system has no hard links;
//   3. the commit file "qrvsave.commit" is written as "qrvsave.commit.tmp" (fsync), renamed into
//      place and the folder is synced: from here on the save counts as made. It names every
//      file of the save with the size and checksum of its new bytes;
//   4. every temporary is renamed over its file; the folder is synced;
//   5. the commit file is deleted.
// Files whose bytes would not change are left out altogether.
//
// A failure before step 3 deletes the temporaries: the files were never touched. A failure from
// step 3 on undoes the save with a second transaction of the same form, whose temporaries
// ("<name>.qrvold") hold the old bytes and whose commit file replaces the first one in one
// rename. So after a failure the files are byte for byte as before, and after an interruption at
// any point recoverInterruptedSave() finds either no commit file (the old files are whole; stray
// temporaries are deleted) or one commit file, whose temporaries it verifies and renames into
// place (the set of that commit file is made whole).

inline constexpr const char* CommitFileName = "qrvsave.commit";
inline constexpr const char* CommitTemporaryName = "qrvsave.commit.tmp";
inline constexpr const char* NewSuffix = ".qrvnew";
inline constexpr const char* OldSuffix = ".qrvold";
inline constexpr const char* BackupFolderName = "backup";

struct SaveEntry {
    std::string name;  // a file name in the folder, not a path
    std::string bytes;
};

// Why a save failed: the file concerned (empty: the folder) and the system error.
struct SaveFailure {
    std::string fileName;
    int error = 0;
};

// Replaces the files of the folder as one set. Returns nullopt when every file was replaced.
std::optional<SaveFailure> commitFileSet(FileSystem& fs, const std::string& dir,
                                         const std::vector<SaveEntry>& entries);

struct RecoveryOutcome {
    bool ok = true;  // false: a commit file was found but its set could not be finished
    bool rolledForward = false;
    int strayFilesRemoved = 0;
    SaveFailure failure;
};

// Finishes or discards an interrupted save in the folder. Costs one folder listing when there
// is nothing to do.
RecoveryOutcome recoverInterruptedSave(FileSystem& fs, const std::string& dir);

// The checksum the commit file records (64-bit FNV-1a, 16 hexadecimal digits).
std::string saveChecksum(const std::string& bytes);

// True when the name is a plain file name of the folder: no folder part, no control characters.
bool isPlainFileName(const std::string& name);

}  // namespace quorvane
