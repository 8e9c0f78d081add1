#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace quorvane::test {

// Compares a whole-event transcript with its golden file in tests/data/e2e/, line by line, so
// that a failure names the first line that differs. With QUORVANE_UPDATE_GOLDEN set, the
// golden file is written instead.
inline void expectTranscript(const std::string& actual, const std::string& goldenName) {
    const std::string path = std::string(QUORVANE_TEST_DATA) + "/e2e/" + goldenName;
    if (std::getenv("QUORVANE_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    const std::string expected = TempDir::readFile(path);
    ASSERT_FALSE(expected.empty()) << "missing " << path;
    std::istringstream a(actual), e(expected);
    std::string lineA, lineE;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreE = static_cast<bool>(std::getline(e, lineE));
        if (!moreA && !moreE) break;
        ASSERT_TRUE(moreA && moreE && lineA == lineE)
            << goldenName << " line " << number << "\n expected: " << (moreE ? lineE : "<end>")
            << "\n actual:   " << (moreA ? lineA : "<end>");
    }
}

}  // namespace quorvane::test
