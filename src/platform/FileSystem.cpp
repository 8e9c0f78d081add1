#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/Utf8.h"

namespace quorvane {

namespace {

IoResult failed(const std::string& what, const std::string& path) {
    int error = errno;
    return IoResult::failure(error, what + " " + path + ": " + std::strerror(error));
}

// The folder of a path, opened (links above the file are followed), and the file's name in it.
class Folder {
public:
    explicit Folder(const std::string& path)
        : m_name(baseName(path)),
          m_fd(::open(parentDir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    bool ok() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const char* name() const { return m_name.c_str(); }

private:
    std::string m_name;
    int m_fd;
};

IoResult refusedLink(const std::string& what, const std::string& path) {
    return IoResult::failure(ELOOP, what + " " + path +
                                        ": it is a symbolic link, and the program never "
                                        "writes through one");
}

// Reads at most limit + 1 bytes of an open regular file, straight into the text; nullopt when it
// holds more. expected (the size fstat gave) sizes the text at once.
std::optional<std::string> readLimited(int fd, std::size_t limit, std::size_t expected = 0) {
    constexpr std::size_t Least = 4096;
    std::string content;
    content.resize(std::min(std::max(expected + 1, Least), limit + 1));
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) {
            if (used > limit) return std::nullopt;
            content.resize(std::min(used * 2, limit + 1));
        }
        ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        if (used > limit) return std::nullopt;
    }
    content.resize(used);
    return content;
}

class FlockLock : public FileLock {
public:
    explicit FlockLock(int fd) : m_fd(fd) {}
    ~FlockLock() override { ::close(m_fd); }  // closing the last descriptor frees the lock

private:
    int m_fd;
};

}  // namespace

// The files remembered by a RealFileSystem: each path's bytes with the identity its file had
// when they were read or written. Guarded by a mutex, as one file system may serve threads.
class RealFileSystem::Memory {
public:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modifiedSeconds = 0;
        long modifiedNanoseconds = 0;

        static Identity of(const struct stat& st) {
            return {st.st_dev, st.st_ino, st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec),
                    st.st_mtim.tv_nsec};
        }
        bool operator==(const Identity&) const = default;
    };

    SharedText find(const std::string& path, const Identity& identity) {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto found = m_files.find(path);
        if (found == m_files.end()) return nullptr;
        if (found->second.identity != identity) {
            dropLocked(found);
            return nullptr;
        }
        return found->second.bytes;
    }

    // Keeps the text itself (its owners share it); a view is copied, where it is kept at all.
    void keep(const std::string& path, const Identity& identity, std::string_view bytes) {
        if (bytes.size() > RememberedFileBytes) {
            forget(path);
            return;
        }
        keep(path, identity, std::make_shared<const std::string>(bytes));
    }
    void keep(const std::string& path, const Identity& identity, SharedText bytes) {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (auto found = m_files.find(path); found != m_files.end()) dropLocked(found);
        if (bytes->size() > RememberedFileBytes ||
            static_cast<std::size_t>(identity.size) != bytes->size()) {
            return;
        }
        m_total += bytes->size();
        m_files.emplace(path, Entry{identity, std::move(bytes), ++m_order});
        while (m_total > RememberedBytes) {
            auto oldest = m_files.begin();
            for (auto it = m_files.begin(); it != m_files.end(); ++it) {
                if (it->second.order < oldest->second.order) oldest = it;
            }
            dropLocked(oldest);
        }
    }

    void forget(const std::string& path) {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (auto found = m_files.find(path); found != m_files.end()) dropLocked(found);
    }

    // A rename keeps the file (inode, size, time): its bytes go with it to the new name.
    void move(const std::string& from, const std::string& to) {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (auto found = m_files.find(to); found != m_files.end()) dropLocked(found);
        auto found = m_files.find(from);
        if (found == m_files.end()) return;
        Entry entry = std::move(found->second);
        m_files.erase(found);
        m_files.emplace(to, std::move(entry));
    }

private:
    struct Entry {
        Identity identity;
        SharedText bytes;
        std::uint64_t order = 0;
    };
    using Files = std::unordered_map<std::string, Entry>;

    void dropLocked(Files::iterator it) {
        m_total -= it->second.bytes->size();
        m_files.erase(it);
    }

    std::mutex m_mutex;
    Files m_files;
    std::size_t m_total = 0;
    std::uint64_t m_order = 0;
};

RealFileSystem::RealFileSystem() = default;

RealFileSystem::RealFileSystem(Files files)
    : m_memory(files == Files::Remembered ? std::make_unique<Memory>() : nullptr) {}

RealFileSystem::~RealFileSystem() = default;

std::optional<std::string> FileSystem::readFile(const std::string& path, std::size_t limit) {
    auto bytes = readFile(path);
    if (bytes && bytes->size() > limit) return std::nullopt;
    return bytes;
}

bool FileSystem::isTooLarge(const std::string&, std::size_t) { return false; }

bool FileSystem::isLink(const std::string&) { return false; }

LockAttempt FileSystem::lockExclusive(const std::string&, const std::string&) {
    LockAttempt attempt;
    attempt.lock = std::make_unique<FileLock>();
    return attempt;
}

std::unique_ptr<FileLock> FileSystem::lockRange(const std::string&, bool) { return nullptr; }

std::optional<std::string> RealFileSystem::readFile(const std::string& path) {
    return readFile(path, MaxFileBytes);
}

std::optional<std::string> RealFileSystem::readFile(const std::string& path, std::size_t limit) {
    if (m_memory && limit >= MaxFileBytes) {
        // The caller gets a copy of its own; the remembered text stays as it was.
        SharedText kept = readKept(path, limit);
        if (!kept) return std::nullopt;
        return *kept;
    }
    // O_NONBLOCK: a FIFO or device is not waited for; it is no regular file and is refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> content;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) <= limit) {
        content = readLimited(fd, limit, static_cast<std::size_t>(st.st_size));
    }
    ::close(fd);
    return content;
}

SharedText FileSystem::readShared(const std::string& path) {
    auto bytes = readFile(path);
    return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
}

SharedText RealFileSystem::readShared(const std::string& path) {
    return m_memory ? readKept(path, MaxFileBytes) : FileSystem::readShared(path);
}

// Files read with a smaller limit are the ones other PCs and programs write (results and players
// from the drive, the playoff file) and the small files beside a tournament: they are always read
// afresh (readFile does), whatever the clock of a memory stick says of them.
SharedText RealFileSystem::readKept(const std::string& path, std::size_t limit) {
    // O_NONBLOCK: a FIFO or device is not waited for; it is no regular file and is refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    SharedText content;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) <= limit) {
        const auto identity = Memory::Identity::of(st);
        content = m_memory->find(path, identity);
        if (!content) {
            if (auto bytes = readLimited(fd, limit, static_cast<std::size_t>(st.st_size))) {
                content = std::make_shared<const std::string>(std::move(*bytes));
                // Kept only when the file did not change while it was read.
                struct stat after {};
                if (::fstat(fd, &after) == 0 && Memory::Identity::of(after) == identity) {
                    m_memory->keep(path, identity, content);
                }
            }
        }
    }
    ::close(fd);
    return content;
}

bool RealFileSystem::isTooLarge(const std::string& path, std::size_t limit) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<unsigned long long>(st.st_size) > limit;
}

bool RealFileSystem::isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool RealFileSystem::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> RealFileSystem::listDir(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* entry = ::readdir(d)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    return names;
}

IoResult RealFileSystem::writeFile(const std::string& path, std::string_view bytes) {
    return write(path, bytes, true);
}

IoResult RealFileSystem::writeFileUnflushed(const std::string& path, std::string_view bytes) {
    return write(path, bytes, false);
}

// Creates the file anew and writes all its bytes; returns the open descriptor (-1 with the
// failure). Only a regular file of this name is replaced (by a new file, so a second name of it,
// such as its backup, keeps its bytes); a link or anything else is left alone. In place, a
// regular file with no other name is written over instead.
int RealFileSystem::create(const std::string& path, std::string_view bytes, IoResult& failure,
                           bool inPlace) {
    if (m_memory) m_memory->forget(path);
    Folder folder(path);
    if (!folder.ok()) {
        failure = failed("Cannot open the folder of", path);
        return -1;
    }
    int fd = -1;
    struct stat there {};
    if (inPlace && ::fstatat(folder.fd(), folder.name(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(there.st_mode) && there.st_nlink == 1) {
        // Only a plain file that is nobody else's too (a second name would be written through),
        // and still the one looked at when it is open.
        fd = ::openat(folder.fd(), folder.name(),
                      O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
                        st.st_ino != there.st_ino || st.st_dev != there.st_dev)) {
            ::close(fd);
            fd = -1;
        }
    }
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    if (fd < 0) fd = ::openat(folder.fd(), folder.name(), flags, 0644);
    if (fd < 0 && errno == EEXIST) {
        struct stat st {};
        if (::fstatat(folder.fd(), folder.name(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(st.st_mode)) {
                failure = refusedLink("Cannot create", path);
                return -1;
            }
            if (!S_ISREG(st.st_mode)) {
                errno = EEXIST;
                failure = failed("Cannot create", path);
                return -1;
            }
        }
        if (::unlinkat(folder.fd(), folder.name(), 0) != 0 && errno != ENOENT) {
            failure = failed("Cannot create", path);
            return -1;
        }
        fd = ::openat(folder.fd(), folder.name(), flags, 0644);
    }
    if (fd < 0) {
        failure =
            errno == ELOOP ? refusedLink("Cannot create", path) : failed("Cannot create", path);
        return -1;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            failure = failed("Cannot write", path);
            ::close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    // A file written over in place loses what it held beyond the new bytes (a file made anew
    // has nothing there).
    if (inPlace && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        failure = failed("Cannot write", path);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Closes a file written whole; a flushed one is remembered with its bytes (a save's temporary
// becomes the file, and is read again), a copy written unflushed is not.
IoResult RealFileSystem::finish(int fd, const std::string& path, std::string_view bytes,
                                bool flushed, const SharedText& shared) {
    if (m_memory && flushed) {
        struct stat st {};
        if (::fstat(fd, &st) == 0) {
            if (shared) {
                m_memory->keep(path, Memory::Identity::of(st), shared);
            } else {
                m_memory->keep(path, Memory::Identity::of(st), bytes);
            }
        }
    }
    if (::close(fd) != 0) {
        if (m_memory) m_memory->forget(path);
        return failed("Cannot close", path);
    }
    return IoResult::success();
}

IoResult RealFileSystem::write(const std::string& path, std::string_view bytes, bool flush) {
    IoResult failure;
    const int fd = create(path, bytes, failure);
    if (fd < 0) return failure;
    if (flush && ::fsync(fd) != 0) {
        IoResult r = failed("Cannot flush", path);
        ::close(fd);
        return r;
    }
    return finish(fd, path, bytes, flush);
}

bool FileSystem::sameFile(const std::string&, const std::string&) { return false; }

bool RealFileSystem::sameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return ::lstat(first.c_str(), &a) == 0 && ::lstat(second.c_str(), &b) == 0 &&
           S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

namespace {

// The bytes a FileWrite stands for, made when asked for.
std::string_view bytesOf(const FileSystem::FileWrite& file) {
    if (file.made) return file.made();
    return file.shared ? std::string_view(*file.shared) : file.bytes;
}

}  // namespace

IoResult FileSystem::writeFiles(const std::vector<FileWrite>& files, std::size_t& failedFile) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string_view bytes = bytesOf(files[i]);
        if (IoResult io = writeFile(files[i].path, bytes); !io) {
            failedFile = i;
            return io;
        }
    }
    return IoResult::success();
}

IoResult RealFileSystem::writeFiles(const std::vector<FileWrite>& files, std::size_t& failedFile) {
    if (files.size() < 2) return FileSystem::writeFiles(files, failedFile);
    // Every file is written first and its writing to the device started at once, so the device
    // takes them all together; the flushes that follow then mostly wait for what is already
    // under way, and the set costs little more than its largest file.
    std::vector<int> fds;
    std::vector<std::string_view> texts;
    auto closeAll = [&] {
        for (int fd : fds) ::close(fd);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        texts.push_back(bytesOf(files[i]));
        IoResult failure;
        const int fd = create(files[i].path, texts.back(), failure, files[i].inPlace);
        if (fd < 0) {
            closeAll();
            failedFile = i;
            return failure;
        }
        fds.push_back(fd);
        // Only a hint: the fsync below is what makes the file durable.
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (::fsync(fds[i]) == 0) continue;
        IoResult r = failed("Cannot flush", files[i].path);
        closeAll();
        failedFile = i;
        return r;
    }
    IoResult result = IoResult::success();
    for (std::size_t i = 0; i < fds.size(); ++i) {
        IoResult closed =
            finish(fds[i], files[i].path, texts[i], !files[i].inPlace, files[i].shared);
        if (!closed && result) {
            failedFile = i;
            result = closed;
        }
    }
    return result;
}

IoResult RealFileSystem::rename(const std::string& from, const std::string& to) {
    // renameat moves the entries themselves: a link at either name is never followed.
    Folder source(from);
    Folder target(to);
    if (!source.ok() || !target.ok()) return failed("Cannot rename", from);
    if (::renameat(source.fd(), source.name(), target.fd(), target.name()) != 0) {
        IoResult r = failed("Cannot rename", from);
        if (m_memory) {
            m_memory->forget(from);
            m_memory->forget(to);
        }
        return r;
    }
    if (m_memory) m_memory->move(from, to);
    return IoResult::success();
}

IoResult RealFileSystem::remove(const std::string& path) {
    if (m_memory) m_memory->forget(path);
    Folder folder(path);
    if (!folder.ok()) {
        if (errno == ENOENT) return IoResult::success();
        return failed("Cannot delete", path);
    }
    if (::unlinkat(folder.fd(), folder.name(), 0) != 0 && errno != ENOENT) {
        return failed("Cannot delete", path);
    }
    return IoResult::success();
}

IoResult RealFileSystem::syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failed("Cannot open folder", dir);
    int rc = ::fsync(fd);
    int error = errno;
    ::close(fd);
    if (rc != 0 && error != EINVAL) {
        errno = error;
        return failed("Cannot flush folder", dir);
    }
    return IoResult::success();
}

IoResult RealFileSystem::makeDir(const std::string& dir) {
    if (dir.empty()) return IoResult::success();
    // Mostly the folder is there already.
    if (struct stat st{}; ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return IoResult::success();
    }
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            return failed("Cannot create folder", partial);
        }
    }
    return IoResult::success();
}

IoResult FileSystem::writeFileUnflushed(const std::string& path, std::string_view bytes) {
    return writeFile(path, bytes);
}

IoResult FileSystem::link(const std::string& existing, const std::string&) {
    return IoResult::failure(ENOTSUP, "Cannot link " + existing + ": " + std::strerror(ENOTSUP));
}

bool linksUnsupported(const IoResult& result) {
    return !result.ok && (result.error == ENOTSUP || result.error == EOPNOTSUPP ||
                          result.error == EPERM || result.error == EXDEV || result.error == EMLINK);
}

IoResult RealFileSystem::link(const std::string& existing, const std::string& newName) {
    Folder source(existing);
    Folder target(newName);
    if (!source.ok() || !target.ok()) return failed("Cannot link", existing);
    struct stat st {};
    if (::fstatat(source.fd(), source.name(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(st.st_mode)) {
        // A second name of a link would be a link: the caller copies the bytes instead.
        return IoResult::failure(EPERM, "Cannot link " + existing + ": not a regular file");
    }
    if (m_memory) m_memory->forget(newName);
    if (::linkat(source.fd(), source.name(), target.fd(), target.name(), 0) != 0) {
        return failed("Cannot link", existing);
    }
    return IoResult::success();
}

IoResult FileSystem::appendDurably(const std::string& path, std::string_view bytes) {
    std::string content;
    if (exists(path)) {
        auto old = readFile(path);
        if (!old) {
            errno = EIO;
            return failed("Cannot read", path);
        }
        content = std::move(*old);
    }
    content += bytes;
    return writeFile(path, content);
}

IoResult RealFileSystem::appendDurably(const std::string& path, std::string_view bytes) {
    if (m_memory) m_memory->forget(path);
    bool created = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0644);
        created = fd >= 0;
    }
    if (fd < 0) return failed("Cannot open", path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return failed("Cannot append to", path);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            IoResult r = failed("Cannot write", path);
            ::close(fd);
            return r;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fdatasync(fd) != 0) {
        IoResult r = failed("Cannot flush", path);
        ::close(fd);
        return r;
    }
    if (::close(fd) != 0) return failed("Cannot close", path);
    // A new file's name must reach the device too.
    if (created) return syncDir(parentDir(path));
    return IoResult::success();
}

LockAttempt RealFileSystem::lockExclusive(const std::string& path, const std::string& holderText) {
    if (m_memory) m_memory->forget(path);
    LockAttempt attempt;
    Folder folder(path);
    if (!folder.ok()) {
        attempt.io = failed("Cannot open the folder of", path);
        return attempt;
    }
    int fd = ::openat(folder.fd(), folder.name(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        attempt.io =
            errno == ELOOP ? refusedLink("Cannot open", path) : failed("Cannot open", path);
        return attempt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        attempt.io = failed("Cannot lock", path);
        return attempt;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            attempt.busy = true;
            attempt.holderText = readLimited(fd, 4096).value_or("");
        } else {
            attempt.io = failed("Cannot lock", path);
        }
        ::close(fd);
        return attempt;
    }
    // Who holds it, for the message of a second opener; the text is not needed for the lock.
    // Written over the last holder's text and then cut to its length, so that the file keeps
    // its block: freeing and taking it again costs a trip to a device that discards freed blocks.
    const ssize_t n = ::pwrite(fd, holderText.data(), holderText.size(), 0);
    if (n == static_cast<ssize_t>(holderText.size())) {
        [[maybe_unused]] int cut = ::ftruncate(fd, n);
    }
    attempt.lock = std::make_unique<FlockLock>(fd);
    return attempt;
}

std::unique_ptr<FileLock> RealFileSystem::lockRange(const std::string& path, bool exclusive) {
    Folder folder(path);
    if (!folder.ok()) return nullptr;
    int fd = ::openat(folder.fd(), folder.name(),
                      (exclusive ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // An open-file-description lock of one byte far past the holder's text: it belongs to this
    // descriptor (two in one process exclude each other too) and does not meet the flock above.
    struct flock range {};
    range.l_type = static_cast<short>(exclusive ? F_WRLCK : F_RDLCK);
    range.l_whence = SEEK_SET;
    range.l_start = 1 << 20;
    range.l_len = 1;
    while (::fcntl(fd, F_OFD_SETLKW, &range) != 0) {
        if (errno == EINTR) continue;
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FlockLock>(fd);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir == ".") return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string parentDir(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string processTemporaryName(const std::string& name, const std::string& suffix) {
    return name + "." + std::to_string(::getpid()) + suffix;
}

namespace {

// The entry of a folder's listing that is the name whatever the case of its letters, the exact
// name first.
const std::string* entryNoCase(const std::vector<std::string>& entries, const std::string& name) {
    if (auto exact = std::find(entries.begin(), entries.end(), name); exact != entries.end())
        return &*exact;
    const std::string wanted = asciiLower(name);
    for (const std::string& entry : entries) {
        if (asciiLower(entry) == wanted) return &entry;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> findFileNoCase(FileSystem& fs, const std::string& dir,
                                          const std::string& name) {
    std::string exact = joinPath(dir, name);
    if (fs.exists(exact)) return exact;
    const std::vector<std::string> entries = fs.listDir(dir.empty() ? "." : dir);
    if (const std::string* entry = entryNoCase(entries, name)) return joinPath(dir, *entry);
    return std::nullopt;
}

std::vector<std::optional<std::string>> findFilesNoCase(FileSystem& fs, const std::string& dir,
                                                        const std::vector<std::string>& names) {
    std::vector<std::optional<std::string>> found(names.size());
    const std::vector<std::string> entries = fs.listDir(dir.empty() ? "." : dir);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const std::string* entry = entryNoCase(entries, names[i])) {
            found[i] = joinPath(dir, *entry);
        } else if (std::string exact = joinPath(dir, names[i]); fs.exists(exact)) {
            // A folder that cannot be listed may still hold the file under its own name.
            found[i] = std::move(exact);
        }
    }
    return found;
}

IoResult replaceFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes) {
    std::string temporary = processTemporaryName(path, ".tmp~");
    IoResult r = fs.writeFile(temporary, bytes);
    if (!r) {
        fs.remove(temporary);
        return r;
    }
    r = fs.rename(temporary, path);
    if (!r) {
        fs.remove(temporary);
        return r;
    }
    return fs.syncDir(parentDir(path));
}

IoResult replaceCopyAtomically(FileSystem& fs, const std::string& path, std::string_view bytes) {
    const std::string temporary = processTemporaryName(path, ".tmp~");
    IoResult r = fs.writeFileUnflushed(temporary, bytes);
    if (r) r = fs.rename(temporary, path);
    if (!r) fs.remove(temporary);
    return r;
}

}  // namespace quorvane
