#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FaultyFileSystem.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/Services.h"

#ifdef QT_WIDGETS_LIB
#include <QObject>
#endif

namespace quorvane::test {

// A scratch folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        m_path = made ? made : pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
    }
    std::string read(const std::string& name) const { return readFile(file(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    std::string m_path;
};

// The spare commit file of a tournament's saves and the one its last save put aside: the saves'
// own, beside the tournament's files, and written over by every save.
inline bool isSaveBookkeeping(const std::string& name) {
    return name.ends_with("save.spare") || name.ends_with("save.spent");
}

// The content of a file under tests/data.
inline std::string testData(const std::string& name) {
    return TempDir::readFile(std::string(QUORVANE_TEST_DATA) + "/" + name);
}

// Compares text with its golden file under tests/data (for example "reports/standings.txt" or
// "e2e/double.txt"), line by line, so that a failure names the first line that differs. With
// QUORVANE_UPDATE_GOLDEN=1 in the environment the golden file is written from `actual` instead.
inline void expectGolden(const std::string& actual, const std::string& golden) {
    const std::string path = std::string(QUORVANE_TEST_DATA) + "/" + golden;
    if (const char* update = std::getenv("QUORVANE_UPDATE_GOLDEN"); update && *update) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    if (!std::filesystem::exists(path)) {
        ADD_FAILURE() << "missing golden file " << path << " (QUORVANE_UPDATE_GOLDEN=1 writes it)";
        return;
    }
    const std::string expected = TempDir::readFile(path);
    if (actual == expected) return;
    std::istringstream a(actual), e(expected);
    std::string lineA, lineE;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreE = static_cast<bool>(std::getline(e, lineE));
        if (!moreA && !moreE) break;
        if (moreA && moreE && lineA == lineE) continue;
        ADD_FAILURE() << golden << " line " << number
                      << "\n expected: " << (moreE ? lineE : "<end>")
                      << "\n actual:   " << (moreA ? lineA : "<end>");
        return;
    }
    // The lines agree; only the line ends differ (a final line end, or CR LF against LF).
    ADD_FAILURE() << golden << ": the same lines, but other line ends";
}

// The name the tests of failed saves know the failing file system by.
using FailingWrites = FaultyFileSystem;

// What a command runs with, in a scratch folder: the file system (the real one, or
// FaultyFileSystem), scripted dialogs, a clock that stands still at `now`, the random generator
// and the services over them, with drive A:\ as the folder "A" in the scratch folder.
template <class Files = RealFileSystem, class Boxes = ScriptedDialogs>
struct Harness {
    explicit Harness(DateTime now = DateTime{2026, 5, 1, 10, 0, 0}) : clock(now) {}
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    TempDir dir;
    Files fs;
    Boxes dialogs;
    FixedClock clock;
    Random random;
    Services services{fs, dialogs, clock, random, dir.path(), dir.file("A")};
};

#ifdef QT_WIDGETS_LIB
// The child of `parent` of type T named `name`; a missing one fails the test (and gives null).
template <typename T>
T* control(const QObject* parent, const char* name) {
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}
#endif

}  // namespace quorvane::test
