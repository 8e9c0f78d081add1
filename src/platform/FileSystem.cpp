#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Utf8.h"

namespace quorvane {

namespace {

IoResult failed(const std::string& what, const std::string& path) {
    int error = errno;
    return IoResult::failure(error, what + " " + path + ": " + std::strerror(error));
}

}  // namespace

std::optional<std::string> RealFileSystem::readFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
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
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("Cannot create", path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            IoResult r = failed("Cannot write", path);
            ::close(fd);
            return r;
        }
        if (n == 0) {
            errno = ENOSPC;
            IoResult r = failed("Cannot write", path);
            ::close(fd);
            return r;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        IoResult r = failed("Cannot flush", path);
        ::close(fd);
        return r;
    }
    if (::close(fd) != 0) return failed("Cannot close", path);
    return IoResult::success();
}

IoResult RealFileSystem::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return failed("Cannot rename", from);
    return IoResult::success();
}

IoResult RealFileSystem::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failed("Cannot delete", path);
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

IoResult FileSystem::link(const std::string& existing, const std::string&) {
    return IoResult::failure(ENOTSUP, "Cannot link " + existing + ": " + std::strerror(ENOTSUP));
}

bool linksUnsupported(const IoResult& result) {
    return !result.ok && (result.error == ENOTSUP || result.error == EOPNOTSUPP ||
                          result.error == EPERM || result.error == EXDEV || result.error == EMLINK);
}

IoResult RealFileSystem::link(const std::string& existing, const std::string& newName) {
    if (::link(existing.c_str(), newName.c_str()) != 0) return failed("Cannot link", existing);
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

std::optional<std::string> findFileNoCase(FileSystem& fs, const std::string& dir,
                                          const std::string& name) {
    std::string exact = joinPath(dir, name);
    if (fs.exists(exact)) return exact;
    std::string wanted = asciiLower(name);
    for (const std::string& entry : fs.listDir(dir.empty() ? "." : dir)) {
        if (asciiLower(entry) == wanted) return joinPath(dir, entry);
    }
    return std::nullopt;
}

IoResult replaceFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes) {
    std::string temporary = path + ".tmp~";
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

}  // namespace quorvane
