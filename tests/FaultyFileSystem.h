#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace quorvane::test {

// Thrown by FaultyFileSystem where the program would have been killed.
struct SimulatedCrash {
    int step = 0;
};

// The real file system, with every changing operation (write, rename, remove, link, folder sync,
// folder creation) counted as one step, so a test can fail any step or stop the program at it.
// Besides the steps, the writes can be made to fail: all of them while `failing` is set (a full
// disk), or those of files whose path holds `failWhen`, with `error`.
class FaultyFileSystem : public FileSystem {
public:
    enum class Mode { Normal, FailOnce, FailFrom, CrashAt };

    bool failing = false;
    std::string failWhen;
    int error = ENOSPC;

    // Step `step` (1-based) fails with errno `error`; the steps after it work.
    void failStep(int step, int stepError) {
        m_mode = Mode::FailOnce;
        m_target = step;
        m_stepError = stepError;
    }
    // Step `step` and every step after it fail (a disk that stays full or broken).
    void failFromStep(int step, int stepError) {
        m_mode = Mode::FailFrom;
        m_target = step;
        m_stepError = stepError;
    }
    // The program dies at step `step`: steps before it are done, it is not (a write is left
    // torn: half of its bytes, never flushed). Throws SimulatedCrash.
    void crashAtStep(int step) {
        m_mode = Mode::CrashAt;
        m_target = step;
    }
    void reset() {
        m_mode = Mode::Normal;
        m_steps = 0;
        m_log.clear();
    }
    int steps() const { return m_steps; }
    // One line per step: the operation and the path.
    const std::vector<std::string>& log() const { return m_log; }

    std::optional<std::string> readFile(const std::string& path) override {
        return m_real.readFile(path);
    }
    std::optional<std::string> readFile(const std::string& path, std::size_t limit) override {
        return m_real.readFile(path, limit);
    }
    bool isTooLarge(const std::string& path, std::size_t limit) override {
        return m_real.isTooLarge(path, limit);
    }
    bool isLink(const std::string& path) override { return m_real.isLink(path); }
    LockAttempt lockExclusive(const std::string& path, const std::string& holderText) override {
        return m_real.lockExclusive(path, holderText);
    }
    std::unique_ptr<FileLock> lockRange(const std::string& path, bool exclusive) override {
        return m_real.lockRange(path, exclusive);
    }
    bool exists(const std::string& path) override { return m_real.exists(path); }
    std::vector<std::string> listDir(const std::string& dir) override {
        return m_real.listDir(dir);
    }
    IoResult writeFile(const std::string& path, std::string_view bytes) override {
        if (auto stop = step("write", path)) {
            if (m_mode == Mode::CrashAt) {
                tornWrite(path, bytes);
                throw SimulatedCrash{m_steps};
            }
            return *stop;
        }
        if (failing || (!failWhen.empty() && path.find(failWhen) != std::string::npos)) {
            return IoResult::failure(error, std::string(std::strerror(error)) + ": " + path);
        }
        return m_real.writeFile(path, bytes);
    }
    IoResult rename(const std::string& from, const std::string& to) override {
        if (auto stop = step("rename", from + " -> " + to)) return crashOr(*stop);
        return m_real.rename(from, to);
    }
    IoResult remove(const std::string& path) override {
        if (auto stop = step("remove", path)) return crashOr(*stop);
        return m_real.remove(path);
    }
    IoResult link(const std::string& existing, const std::string& newName) override {
        if (auto stop = step("link", existing + " -> " + newName)) return crashOr(*stop);
        return m_real.link(existing, newName);
    }
    IoResult syncDir(const std::string& dir) override {
        if (auto stop = step("sync", dir)) return crashOr(*stop);
        return m_real.syncDir(dir);
    }
    IoResult makeDir(const std::string& dir) override {
        if (auto stop = step("mkdir", dir)) return crashOr(*stop);
        return m_real.makeDir(dir);
    }

private:
    // Counts a step; returns the failure to give when this step is the one hit.
    std::optional<IoResult> step(const char* what, const std::string& path) {
        ++m_steps;
        m_log.push_back(std::string(what) + " " + path);
        bool hit = (m_mode == Mode::FailOnce || m_mode == Mode::CrashAt) ? m_steps == m_target
                   : m_mode == Mode::FailFrom                            ? m_steps >= m_target
                                                                         : false;
        if (!hit) return std::nullopt;
        return IoResult::failure(
            m_stepError, std::string(what) + " " + path + ": " + std::strerror(m_stepError));
    }
    IoResult crashOr(const IoResult& failure) {
        if (m_mode == Mode::CrashAt) throw SimulatedCrash{m_steps};
        return failure;
    }
    void tornWrite(const std::string& path, std::string_view bytes) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        std::fwrite(bytes.data(), 1, bytes.size() / 2, f);
        std::fclose(f);
    }

    RealFileSystem m_real;
    Mode m_mode = Mode::Normal;
    int m_target = 0;
    int m_stepError = EIO;
    int m_steps = 0;
    std::vector<std::string> m_log;
};

}  // namespace quorvane::test
