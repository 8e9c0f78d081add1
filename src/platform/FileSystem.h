#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// Outcome of one file-system operation.
struct IoResult {
    bool ok = true;
    int error = 0;        // errno value when it failed
    std::string message;  // what failed, for the user: operation, file and system message

    static IoResult success() { return {}; }
    static IoResult failure(int error, std::string message) {
        return {false, error, std::move(message)};
    }
    explicit operator bool() const { return ok; }
};

// The most bytes any file is read with: far above the largest file the program writes (a match
// table of 998 players and 20 rounds is under 1 MB). A larger file is not read at all.
inline constexpr std::size_t MaxFileBytes = 16u * 1024 * 1024;
// The limit of the small files: those received from other PCs, the playoff file and the file of
// pending drop-outs (a player list of 998 names or the results of 499 tables take a few kB).
inline constexpr std::size_t ExchangeFileLimit = 1024u * 1024;

// The bytes of a file held by several owners at once (the file system that remembers them, the
// reader, a save), so that a text of hundreds of kB is kept once rather than copied to each.
using SharedText = std::shared_ptr<const std::string>;

// A lock held on a file; the lock goes when the object does (and with the process).
class FileLock {
public:
    virtual ~FileLock() = default;
};

// The outcome of taking the lock of a tournament.
struct LockAttempt {
    std::unique_ptr<FileLock> lock;  // null when the lock was not taken
    bool busy = false;               // another process holds it
    std::string holderText;          // what the holder wrote into the lock file (when busy)
    IoResult io;                     // why the lock file could not be used (when not busy)
};

// Every file access of the program goes through this interface, so tests can fail or stop any
// step. Paths are plain strings; folders are joined with '/'.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Returns the whole content of a file, or nullopt when it is missing, cannot be read, is no
    // regular file (a folder, FIFO or device is never opened for long) or holds more than
    // MaxFileBytes bytes.
    virtual std::optional<std::string> readFile(const std::string& path) = 0;
    // The same with a smaller limit; at most limit + 1 bytes are ever read.
    virtual std::optional<std::string> readFile(const std::string& path, std::size_t limit);
    // As readFile(path), the bytes shared rather than copied where the file system keeps them
    // (null where readFile gives nullopt).
    virtual SharedText readShared(const std::string& path);
    // True when the path is a regular file of more than limit bytes.
    virtual bool isTooLarge(const std::string& path, std::size_t limit = MaxFileBytes);
    // True when the path itself is a symbolic link.
    virtual bool isLink(const std::string& path);
    virtual bool exists(const std::string& path) = 0;
    // Names (not paths) of the entries of a folder; empty when it cannot be read.
    virtual std::vector<std::string> listDir(const std::string& dir) = 0;
    // Creates the file anew (an existing regular file of that name is replaced, never written
    // through; a symbolic link or anything else there is refused), writes all bytes (checking
    // every count), flushes it to the device (fsync) and closes it.
    virtual IoResult writeFile(const std::string& path, std::string_view bytes) = 0;
    // Renames a file over another one (atomic on one file system).
    virtual IoResult rename(const std::string& from, const std::string& to) = 0;
    virtual IoResult remove(const std::string& path) = 0;
    // Flushes a folder's entries to the device, so renames in it survive a power cut.
    virtual IoResult syncDir(const std::string& dir) = 0;
    // Creates a folder (and its parents) when it does not exist.
    virtual IoResult makeDir(const std::string& dir) = 0;
    // Gives an existing file a second name (a hard link). File systems without hard links
    // answer with ENOTSUP (the default) or EPERM; callers then copy the file instead.
    virtual IoResult link(const std::string& existing, const std::string& newName);
    // Appends the bytes to a file (created when missing) and flushes its data to the device
    // (fdatasync) before it returns, so they survive a crash at once. The default rewrites the
    // whole file through writeFile.
    virtual IoResult appendDurably(const std::string& path, std::string_view bytes);

    // Takes the exclusive lock (flock) of a lock file, creating it, without waiting; on success
    // holderText replaces its content, so a second opener can say who holds it. The default
    // (a file system of the tests) always grants it.
    virtual LockAttempt lockExclusive(const std::string& path, const std::string& holderText);
    // Takes the short lock of a save (exclusive) or of a reader (shared) on an existing lock
    // file, waiting for it; independent of the lock above. Null when there is no lock file: then
    // no process has the tournament open, so nobody reads or saves it meanwhile.
    virtual std::unique_ptr<FileLock> lockRange(const std::string& path, bool exclusive);
    // As writeFile, without flushing the file to the device: for copies of the tournament that
    // can be written again at any time (the default flushes all the same).
    virtual IoResult writeFileUnflushed(const std::string& path, std::string_view bytes);

    // True when both paths are names of one regular file (hard links), neither of them a
    // symbolic link; the default (a file system of the tests) never knows.
    virtual bool sameFile(const std::string& first, const std::string& second);

    struct FileWrite {
        std::string path;
        std::string_view bytes;
        // Where set, the bytes are this text (and `bytes` is not looked at): a file system that
        // remembers what it wrote keeps it without a copy.
        SharedText shared = nullptr;
        // Where set, the bytes are this one's answer, asked for when the file's turn comes: the
        // files before it are written by then (and on their way to the device), so a text that
        // takes time to make is made while they are.
        std::function<std::string_view()> made = nullptr;
        // Where set, an existing regular file of that name with no other name is written over
        // in place (from its start, then cut to the new length) instead of being replaced: its
        // blocks stay where they are, where freeing them may cost the device a discard. Anything
        // else there is handled as by writeFile. Such a file is never remembered.
        bool inPlace = false;
    };
    // Writes every file as writeFile does and returns once all of them are on the device; where
    // the system allows, the device takes them together (the default writes them in turn). On
    // failure failedFile is the index of the file that failed; the others may be there, flushed or
    // not.
    virtual IoResult writeFiles(const std::vector<FileWrite>& files, std::size_t& failedFile);
};

// True when a failed link only means the file system has no hard links there.
bool linksUnsupported(const IoResult& result);

// The real file system of the machine.
// Every file it writes, renames, links or deletes is reached through its folder (openat and its
// kind) without following a symbolic link at the file itself; links above the file's folder are
// followed, so a working folder may itself be a link.
//
// Made to remember files, it keeps the bytes of the files it last read or wrote (flushed) in
// memory, each with the identity the file had then: device, inode, size and modification time.
// Reading such a file again costs one open and one fstat while the file is still that one; a
// file replaced by a rename, rewritten, grown or touched since is read afresh. The program writes
// no file it reads in place (every save makes a new file; only the spare commit file of the
// saves is written over, and it is never remembered), so the bytes in memory are the file's as
// long as its identity stands. Only whole reads (at the MaxFileBytes limit) are answered from
// memory: the exchange files of other PCs, read with a smaller limit, are always read afresh. At
// most RememberedBytes are kept, the oldest files going first.
class RealFileSystem : public FileSystem {
public:
    static constexpr std::size_t RememberedBytes = 16u * 1024 * 1024;
    static constexpr std::size_t RememberedFileBytes = 4u * 1024 * 1024;

    enum class Files { Forgotten, Remembered };

    RealFileSystem();
    // Files::Remembered: keep the files read and written, as described above.
    explicit RealFileSystem(Files files);
    ~RealFileSystem() override;
    RealFileSystem(const RealFileSystem&) = delete;
    RealFileSystem& operator=(const RealFileSystem&) = delete;

    std::optional<std::string> readFile(const std::string& path) override;
    std::optional<std::string> readFile(const std::string& path, std::size_t limit) override;
    SharedText readShared(const std::string& path) override;
    bool isTooLarge(const std::string& path, std::size_t limit) override;
    bool isLink(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::vector<std::string> listDir(const std::string& dir) override;
    IoResult writeFile(const std::string& path, std::string_view bytes) override;
    IoResult rename(const std::string& from, const std::string& to) override;
    IoResult remove(const std::string& path) override;
    IoResult syncDir(const std::string& dir) override;
    IoResult makeDir(const std::string& dir) override;
    IoResult link(const std::string& existing, const std::string& newName) override;
    IoResult appendDurably(const std::string& path, std::string_view bytes) override;
    LockAttempt lockExclusive(const std::string& path, const std::string& holderText) override;
    std::unique_ptr<FileLock> lockRange(const std::string& path, bool exclusive) override;
    IoResult writeFileUnflushed(const std::string& path, std::string_view bytes) override;
    IoResult writeFiles(const std::vector<FileWrite>& files, std::size_t& failedFile) override;
    bool sameFile(const std::string& first, const std::string& second) override;

private:
    class Memory;

    int create(const std::string& path, std::string_view bytes, IoResult& failure,
               bool inPlace = false);
    IoResult finish(int fd, const std::string& path, std::string_view bytes, bool flushed,
                    const SharedText& shared = nullptr);
    // Reads a regular file of at most `limit` bytes, from memory where it is remembered (only
    // whole reads are: limit >= MaxFileBytes); null otherwise.
    SharedText readKept(const std::string& path, std::size_t limit);
    IoResult write(const std::string& path, std::string_view bytes, bool flush);

    std::unique_ptr<Memory> m_memory;  // null: nothing is remembered
};

// Joins a folder and a file name.
std::string joinPath(const std::string& dir, const std::string& name);

// Returns the folder part of a path ("." when it has none).
std::string parentDir(const std::string& path);

// Returns the name part of a path (after the last '/').
std::string baseName(const std::string& path);

// A name for a temporary file of this process: the name, the process id and the suffix, so two
// processes never write the same temporary.
std::string processTemporaryName(const std::string& name, const std::string& suffix);

// Finds a file in a folder by name, whatever the case of its letters; the exact name wins when
// several match. Returns the full path, or nullopt.
std::optional<std::string> findFileNoCase(FileSystem& fs, const std::string& dir,
                                          const std::string& name);
// The same for several names, from one listing of the folder.
std::vector<std::optional<std::string>> findFilesNoCase(FileSystem& fs, const std::string& dir,
                                                        const std::vector<std::string>& names);

// Replaces one file atomically: writes a temporary file of this process beside it (created
// anew, never through a link), then renames it over the file and syncs the folder. A file that
// is a symbolic link is replaced by a regular file; what it pointed to is left as it was. On
// failure the file is left as it was.
IoResult replaceFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes);

// Replaces a copy atomically without flushing it: a reader sees the old file or the new one,
// never a part; after a power cut either may be there.
IoResult replaceCopyAtomically(FileSystem& fs, const std::string& path, std::string_view bytes);

}  // namespace quorvane
