/*
 * Runs quorvane-cli through the shell and returns its exit status with everything it wrote. The
 * words become one quoted command line, both output streams go to files in a temporary folder, and
 * these are read back once the command has ended. Standard input is /dev/null, so a command that
 * reads it meets end of file instead of waiting.
 */
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace quorvane::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs quorvane-cli with the given words in a working folder; env is prefixed to the command
// line (for example "QUORVANE_SEED=7 QUORVANE_NOW=2026-05-01T10:00:00").
inline CliResult runCli(const std::string& dir, const std::vector<std::string>& words,
                        const std::string& env = "") {
    auto quote = [](const std::string& word) {
        std::string q = "'";
        for (char ch : word) {
            // A single quote cannot stand inside single quotes, so the quoting is closed, an
            // escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
            if (ch == '\'') {
                q += "'\\''";
            } else {
                q += ch;
            }
        }
        return q + "'";
    };
    TempDir capture;
    // env stays unquoted so that the shell splits it into separate assignments.
    std::string command = "cd " + quote(dir) + " && env " +
                          (env.empty() ? std::string() : env + " ") + quote(QUORVANE_CLI);
    for (const std::string& word : words) {
        command += ' ';
        command += quote(word);
    }
    command +=
        " >" + quote(capture.file("out")) + " 2>" + quote(capture.file("err")) + " </dev/null";
    CliResult result;
    int raw = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit; otherwise the status is -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = capture.read("out");
    result.err = capture.read("err");
    return result;
}

}  // namespace quorvane::test
