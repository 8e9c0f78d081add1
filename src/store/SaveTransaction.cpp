#include "store/SaveTransaction.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace quorvane {

namespace {

// One operation of a transaction: replace the target by new bytes, or delete it.
struct Operation {
    std::string target;  // exact name of the file in the folder
    bool remove = false;
    std::string bytes;
    std::optional<std::string> old;  // the bytes the target has now (nullopt: no such file)
};

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool isStray(const std::string& name) {
    return endsWith(name, NewSuffix) || endsWith(name, OldSuffix) || name == CommitTemporaryName;
}

std::string commitText(const std::vector<Operation>& ops, const char* suffix) {
    std::string text = "QRVSAVE 1\t";
    text += suffix;
    text += "\r\n";
    for (const Operation& op : ops) {
        if (op.remove) {
            text += "D\t" + op.target + "\r\n";
        } else {
            text += "R\t" + op.target + "\t" + std::to_string(op.bytes.size()) + "\t" +
                    saveChecksum(op.bytes) + "\r\n";
        }
    }
    text += "END\t" + saveChecksum(text) + "\r\n";
    return text;
}

// An entry of a commit file as read back.
struct CommitEntry {
    bool remove = false;
    std::string target;
    std::size_t size = 0;
    std::string checksum;
};

struct CommitRecord {
    std::string suffix;
    std::vector<CommitEntry> entries;
};

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Parses a commit file; nullopt when it is not one this program wrote whole.
std::optional<CommitRecord> parseCommit(const std::string& text) {
    std::size_t endTag = text.rfind("END\t");
    if (endTag == std::string::npos) return std::nullopt;
    if (text.substr(endTag) != "END\t" + saveChecksum(text.substr(0, endTag)) + "\r\n") {
        return std::nullopt;
    }
    CommitRecord record;
    std::string_view body(text.data(), endTag);
    bool first = true;
    while (!body.empty()) {
        std::size_t eol = body.find("\r\n");
        if (eol == std::string_view::npos) return std::nullopt;
        std::string_view line = body.substr(0, eol);
        body.remove_prefix(eol + 2);
        auto fields = splitFields(line);
        if (first) {
            if (fields.size() != 2 || fields[0] != "QRVSAVE 1") return std::nullopt;
            if (fields[1] != NewSuffix && fields[1] != OldSuffix) return std::nullopt;
            record.suffix = std::string(fields[1]);
            first = false;
            continue;
        }
        CommitEntry entry;
        if (fields.size() == 2 && fields[0] == "D") {
            entry.remove = true;
        } else if (fields.size() == 4 && fields[0] == "R") {
            if (fields[2].empty() || fields[2].size() > 12) return std::nullopt;
            std::size_t size = 0;
            for (char ch : fields[2]) {
                if (ch < '0' || ch > '9') return std::nullopt;
                size = size * 10 + static_cast<std::size_t>(ch - '0');
            }
            entry.size = size;
            entry.checksum = std::string(fields[3]);
        } else {
            return std::nullopt;
        }
        entry.target = std::string(fields[1]);
        // A commit file never names anything outside the folder.
        if (!isPlainFileName(entry.target) || isStray(entry.target)) return std::nullopt;
        record.entries.push_back(std::move(entry));
    }
    if (first) return std::nullopt;
    return record;
}

struct StepResult {
    bool ok = true;
    bool committed = false;  // the commit file was renamed into place
    SaveFailure failure;
};

// Runs one transaction of the form described in the header.
StepResult runTransaction(FileSystem& fs, const std::string& dir, const std::vector<Operation>& ops,
                          const char* suffix, bool writeBackups) {
    StepResult result;
    std::vector<std::string> temporaries;
    auto fail = [&](const std::string& fileName, const IoResult& io) {
        result.ok = false;
        result.failure = {fileName, io.error != 0 ? io.error : EIO};
        if (!result.committed) {
            fs.remove(joinPath(dir, CommitTemporaryName));
            for (const std::string& temporary : temporaries) fs.remove(temporary);
        }
        return result;
    };

    for (const Operation& op : ops) {
        if (op.remove) continue;
        std::string temporary = joinPath(dir, op.target + suffix);
        temporaries.push_back(temporary);
        if (IoResult io = fs.writeFile(temporary, op.bytes); !io) return fail(op.target, io);
    }

    if (writeBackups) {
        bool madeFolder = false;
        for (const Operation& op : ops) {
            if (!op.old) continue;
            std::string folder = joinPath(dir, BackupFolderName);
            if (!madeFolder) {
                if (IoResult io = fs.makeDir(folder); !io) return fail(op.target, io);
                madeFolder = true;
            }
            // The backup is a second name of the file as it stands (its bytes were flushed by
            // the save that wrote them), or a copy where the file system has no hard links.
            // Either is put in place by a rename, so an interruption never leaves it torn.
            const std::string copy = joinPath(folder, op.target);
            temporaries.push_back(copy + suffix);
            IoResult linked = fs.link(joinPath(dir, op.target), copy + suffix);
            if (linksUnsupported(linked) || linked.error == EEXIST) {
                linked = fs.writeFile(copy + suffix, *op.old);
            }
            if (!linked) return fail(op.target, linked);
            if (IoResult io = fs.rename(copy + suffix, copy); !io) return fail(op.target, io);
            // A rename between two names of one file does nothing: the backup already was this
            // version (an earlier save stopped before its commit), and the second name goes.
            if (IoResult io = fs.remove(copy + suffix); !io) return fail(op.target, io);
            temporaries.pop_back();
        }
    }

    const std::string commitPath = joinPath(dir, CommitFileName);
    const std::string commitTemporary = joinPath(dir, CommitTemporaryName);
    if (IoResult io = fs.writeFile(commitTemporary, commitText(ops, suffix)); !io) {
        return fail("", io);
    }
    if (IoResult io = fs.rename(commitTemporary, commitPath); !io) return fail("", io);
    result.committed = true;
    if (IoResult io = fs.syncDir(dir); !io) return fail("", io);

    for (const Operation& op : ops) {
        const std::string target = joinPath(dir, op.target);
        IoResult io = op.remove ? fs.remove(target) : fs.rename(target + suffix, target);
        if (!io) return fail(op.target, io);
    }
    if (IoResult io = fs.syncDir(dir); !io) return fail("", io);
    if (IoResult io = fs.remove(commitPath); !io) return fail("", io);
    return result;
}

void removeStrays(FileSystem& fs, const std::string& dir, RecoveryOutcome& outcome) {
    for (const std::string& name : fs.listDir(dir.empty() ? "." : dir)) {
        if (!isStray(name)) continue;
        if (fs.remove(joinPath(dir, name))) ++outcome.strayFilesRemoved;
    }
}

}  // namespace

std::string saveChecksum(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char ch : bytes) {
        hash ^= ch;
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (unsigned char ch : name) {
        if (ch < 0x20 || ch == 0x7f || ch == '/' || ch == '\\') return false;
    }
    return true;
}

std::optional<SaveFailure> commitFileSet(FileSystem& fs, const std::string& dir,
                                         const std::vector<SaveEntry>& entries) {
    // A commit file left by an earlier interruption is finished first, so its set is whole
    // before this one replaces it.
    if (fs.exists(joinPath(dir, CommitFileName))) {
        RecoveryOutcome recovered = recoverInterruptedSave(fs, dir);
        if (!recovered.ok) return recovered.failure;
    }

    std::vector<Operation> ops;
    for (const SaveEntry& entry : entries) {
        if (!isPlainFileName(entry.name) || isStray(entry.name) || entry.name == CommitFileName) {
            return SaveFailure{entry.name, EINVAL};
        }
        // An existing file whose name differs only in case is the one replaced.
        std::string target = entry.name;
        if (auto found = findFileNoCase(fs, dir, entry.name)) {
            auto slash = found->rfind('/');
            target = slash == std::string::npos ? *found : found->substr(slash + 1);
        }
        Operation op{target, false, entry.bytes, std::nullopt};
        const std::string path = joinPath(dir, target);
        if (fs.exists(path)) {
            op.old = fs.readFile(path);
            if (!op.old) return SaveFailure{target, EIO};
        }
        bool replaced = false;
        for (Operation& earlier : ops) {
            if (earlier.target == op.target) {
                earlier.bytes = op.bytes;
                replaced = true;
            }
        }
        if (!replaced) ops.push_back(std::move(op));
    }
    std::erase_if(ops, [](const Operation& op) { return op.old && *op.old == op.bytes; });
    if (ops.empty()) return std::nullopt;

    StepResult forward = runTransaction(fs, dir, ops, NewSuffix, true);
    if (forward.ok) return std::nullopt;
    if (forward.committed) {
        // Put the old bytes back with a transaction of their own; if that fails too, the commit
        // file left behind still names one whole set.
        std::vector<Operation> undo;
        for (const Operation& op : ops) {
            if (op.old) {
                undo.push_back({op.target, false, *op.old, std::nullopt});
            } else {
                undo.push_back({op.target, true, {}, std::nullopt});
            }
        }
        if (runTransaction(fs, dir, undo, OldSuffix, false).ok) {
            for (const Operation& op : ops) fs.remove(joinPath(dir, op.target + NewSuffix));
        }
    }
    return forward.failure;
}

RecoveryOutcome recoverInterruptedSave(FileSystem& fs, const std::string& dir) {
    RecoveryOutcome outcome;
    bool commitPresent = false;
    bool anyStray = false;
    for (const std::string& name : fs.listDir(dir.empty() ? "." : dir)) {
        if (name == CommitFileName) commitPresent = true;
        if (isStray(name)) anyStray = true;
    }
    if (!commitPresent && !anyStray) return outcome;

    const std::string commitPath = joinPath(dir, CommitFileName);
    if (commitPresent) {
        auto text = fs.readFile(commitPath);
        std::optional<CommitRecord> record;
        if (text) record = parseCommit(*text);
        if (!record) {
            // Never renamed into place whole by this program: nothing of it was applied.
            if (IoResult io = fs.remove(commitPath); !io) {
                outcome.ok = false;
                outcome.failure = {CommitFileName, io.error};
                return outcome;
            }
        } else {
            for (const CommitEntry& entry : record->entries) {
                const std::string target = joinPath(dir, entry.target);
                if (entry.remove) {
                    if (IoResult io = fs.remove(target); !io) {
                        outcome.ok = false;
                        outcome.failure = {entry.target, io.error};
                        return outcome;
                    }
                    continue;
                }
                const std::string temporary = target + record->suffix;
                auto verify = [&](const std::optional<std::string>& bytes) {
                    return bytes && bytes->size() == entry.size &&
                           saveChecksum(*bytes) == entry.checksum;
                };
                if (fs.exists(temporary) && verify(fs.readFile(temporary))) {
                    if (IoResult io = fs.rename(temporary, target); !io) {
                        outcome.ok = false;
                        outcome.failure = {entry.target, io.error};
                        return outcome;
                    }
                } else if (!verify(fs.readFile(target))) {
                    outcome.ok = false;
                    outcome.failure = {entry.target, EIO};
                    return outcome;
                }
            }
            if (IoResult io = fs.syncDir(dir); !io) {
                outcome.ok = false;
                outcome.failure = {"", io.error};
                return outcome;
            }
            if (IoResult io = fs.remove(commitPath); !io) {
                outcome.ok = false;
                outcome.failure = {"", io.error};
                return outcome;
            }
            outcome.rolledForward = true;
        }
    }
    removeStrays(fs, dir, outcome);
    removeStrays(fs, joinPath(dir, BackupFolderName), outcome);
    return outcome;
}

}  // namespace quorvane
