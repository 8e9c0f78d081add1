#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace quorvane::test {

// The real file system, whose writes fail with `error` once `failing` is set, or, with
// `failWhen`, only the writes of files whose path holds that text.
class FailingWrites : public RealFileSystem {
public:
    bool failing = false;
    std::string failWhen;
    int error = ENOSPC;

    IoResult writeFile(const std::string& path, std::string_view bytes) override {
        if (failing || (!failWhen.empty() && path.find(failWhen) != std::string::npos)) {
            return IoResult::failure(error, std::string(std::strerror(error)) + ": " + path);
        }
        return RealFileSystem::writeFile(path, bytes);
    }
};

}  // namespace quorvane::test
