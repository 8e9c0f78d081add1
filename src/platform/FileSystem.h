#pragma once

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

// Every file access of the program goes through this interface, so tests can fail or stop any
// step. Paths are plain strings; folders are joined with '/'.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Returns the whole content of a file, or nullopt when it is missing or cannot be read.
    virtual std::optional<std::string> readFile(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    // Names (not paths) of the entries of a folder; empty when it cannot be read.
    virtual std::vector<std::string> listDir(const std::string& dir) = 0;
    // Creates or truncates the file, writes all bytes (checking every count), flushes it to the
    // device (fsync) and closes it.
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
};

// True when a failed link only means the file system has no hard links there.
bool linksUnsupported(const IoResult& result);

// The real file system of the machine.
class RealFileSystem : public FileSystem {
public:
    std::optional<std::string> readFile(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::vector<std::string> listDir(const std::string& dir) override;
    IoResult writeFile(const std::string& path, std::string_view bytes) override;
    IoResult rename(const std::string& from, const std::string& to) override;
    IoResult remove(const std::string& path) override;
    IoResult syncDir(const std::string& dir) override;
    IoResult makeDir(const std::string& dir) override;
    IoResult link(const std::string& existing, const std::string& newName) override;
    IoResult appendDurably(const std::string& path, std::string_view bytes) override;
};

// Joins a folder and a file name.
std::string joinPath(const std::string& dir, const std::string& name);

// Returns the folder part of a path ("." when it has none).
std::string parentDir(const std::string& path);

// Finds a file in a folder by name, whatever the case of its letters; the exact name wins when
// several match. Returns the full path, or nullopt.
std::optional<std::string> findFileNoCase(FileSystem& fs, const std::string& dir,
                                          const std::string& name);

// Replaces one file atomically: writes a temporary file beside it, then renames it over the
// file and syncs the folder. On failure the file is left as it was.
IoResult replaceFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes);

}  // namespace quorvane
