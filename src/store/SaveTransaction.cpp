#include "store/SaveTransaction.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "platform/Utf8.h"

namespace quorvane {

namespace {

// One operation of a transaction: replace the target by new bytes, or delete it.
struct Operation {
    std::string target;  // exact name of the file in the folder
    bool remove = false;
    // The new bytes (null for a deletion), kept by the caller for the whole transaction: a save's
    // texts are not copied once more. Where the caller shares them, `shared` holds them too.
    const std::string* bytes = nullptr;
    SharedText shared;
    SharedText old;  // the bytes the target has now (null: no such file)

    const std::string& data() const {
        static const std::string none;
        return bytes ? *bytes : none;
    }
};

// An operation that owns its texts: the new bytes (none: the target is deleted) and the old ones.
Operation ownedOperation(const std::string& target, std::optional<std::string> bytes,
                         const std::optional<std::string>& old) {
    Operation op{target, !bytes, nullptr, nullptr, nullptr};
    if (bytes) {
        op.shared = std::make_shared<const std::string>(std::move(*bytes));
        op.bytes = op.shared.get();
    }
    if (old) op.old = std::make_shared<const std::string>(*old);
    return op;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool isStray(const std::string& name) {
    return endsWith(name, NewSuffix) || endsWith(name, OldSuffix) || name == CommitTemporaryName ||
           (endsWith(name, ".tmp") && name.find("save.commit.") != std::string::npos);
}

bool isCommitName(const std::string& name) {
    return name == CommitFileName || endsWith(asciiLower(name), "save.commit");
}

bool isCode(std::string_view code) {
    if (code.size() != 4) return false;
    for (char ch : code) {
        if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')))
            return false;
    }
    return true;
}

// True when the file is one of the owner's: named by its code (as every file of a tournament
// is), or its rating result file. An empty owner owns every file.
bool belongsTo(const std::string& name, const std::string& owner) {
    if (owner.empty()) return true;
    const std::string upper = asciiUpper(name);
    return upper.rfind(owner, 0) == 0 || upper.rfind("RQRV" + owner, 0) == 0;
}

// The suffix of this process's temporaries, e.g. ".4711.qrvnew".
std::string processSuffix(const char* suffix) { return processTemporaryName("", suffix); }

// A suffix a commit file may record: ".qrvnew"/".qrvold", as earlier versions wrote them, or
// with the process id in front.
bool isTemporarySuffix(std::string_view suffix) {
    std::string_view tail;
    if (endsWith(suffix, NewSuffix)) {
        tail = NewSuffix;
    } else if (endsWith(suffix, OldSuffix)) {
        tail = OldSuffix;
    } else {
        return false;
    }
    std::string_view head = suffix.substr(0, suffix.size() - tail.size());
    if (head.empty()) return true;
    if (head.size() < 2 || head.size() > 11 || head.front() != '.') return false;
    for (char ch : head.substr(1)) {
        if (ch < '0' || ch > '9') return false;
    }
    return true;
}

bool isUndo(const std::string& suffix) { return endsWith(suffix, OldSuffix); }

SaveFailure failureOf(const std::string& fileName, const IoResult& io) {
    return {fileName, io.error != 0 ? io.error : EIO, io.error == ELOOP ? io.message : ""};
}

std::string commitText(const std::vector<Operation>& ops, const char* suffix) {
    std::vector<SharedText> shared;
    for (const Operation& op : ops) {
        if (!op.remove && op.shared) shared.push_back(op.shared);
    }
    sumLargeTextsAhead(shared);
    std::string text = "QRVSAVE 1\t";
    text += suffix;
    text += "\r\n";
    for (const Operation& op : ops) {
        if (op.remove) {
            text += "D\t" + op.target + "\r\n";
        } else {
            text += "R\t" + op.target + "\t" + std::to_string(op.data().size()) + "\t" +
                    (op.shared ? saveChecksum(op.shared) : saveChecksum(op.data())) + "\r\n";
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
            if (!isTemporarySuffix(fields[1])) return std::nullopt;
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
        if (!isPlainFileName(entry.target) || isStray(entry.target) || isCommitName(entry.target))
            return std::nullopt;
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
                          const std::string& suffix, bool writeBackups, const std::string& owner) {
    StepResult result;
    std::vector<std::string> temporaries;
    const std::string commitPath = joinPath(dir, commitFileName(owner));
    // A save of a tournament writes its commit file into the owner's spare one (see the header);
    // an undo, and a save of files of no tournament, into a temporary of its own.
    const bool spare = writeBackups && !owner.empty();
    const std::string commitTemporary = spare ? joinPath(dir, spareCommitFileName(owner))
                                              : processTemporaryName(commitPath, ".tmp");
    auto fail = [&](const std::string& fileName, const IoResult& io) {
        result.ok = false;
        result.failure = failureOf(fileName, io);
        if (!result.committed) {
            // The spare stays for the next save: until it is renamed its bytes count for nothing.
            if (!spare) fs.remove(commitTemporary);
            for (const std::string& temporary : temporaries) fs.remove(temporary);
        }
        return result;
    };

    // Step 1: the temporaries and the commit file's temporary, flushed together. The commit
    // file's text is the last one asked for: its checksums, which take every byte of the new
    // files in turn, are summed while the device writes the others (their writing is started
    // before it is asked for).
    std::vector<FileSystem::FileWrite> writes;
    std::vector<const Operation*> written;
    for (const Operation& op : ops) {
        if (op.remove) continue;
        writes.push_back({joinPath(dir, op.target + suffix), op.data(), op.shared, nullptr});
        written.push_back(&op);
    }
    std::string commit;
    writes.push_back({.path = commitTemporary,
                      .bytes = {},
                      .shared = nullptr,
                      .made = [&]() -> std::string_view {
                          commit = commitText(ops, suffix.c_str());
                          return commit;
                      },
                      .inPlace = spare});
    std::size_t failedWrite = 0;
    const IoResult wrote = fs.writeFiles(writes, failedWrite);
    // The temporaries to delete on a failure: those the write reached (the commit file's
    // temporary is always deleted then).
    const std::size_t reached = std::min(wrote ? written.size() : failedWrite + 1, written.size());
    for (std::size_t i = 0; i < reached; ++i) temporaries.push_back(writes[i].path);
    if (!wrote)
        return fail(failedWrite < written.size() ? written[failedWrite]->target : "", wrote);

    if (writeBackups) {
        bool madeFolder = false;
        for (const Operation& op : ops) {
            if (!op.old) continue;
            std::string folder = joinPath(dir, BackupFolderName);
            if (!madeFolder && fs.isLink(folder)) {
                return fail(op.target,
                            IoResult::failure(ELOOP, "The folder " + folder +
                                                         " is a symbolic link; the program "
                                                         "never writes through one. Make it a "
                                                         "plain folder and save again."));
            }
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

    if (IoResult io = fs.rename(commitTemporary, commitPath); !io) return fail("", io);
    result.committed = true;
    if (IoResult io = fs.syncDir(dir); !io) return fail("", io);

    for (const Operation& op : ops) {
        const std::string target = joinPath(dir, op.target);
        IoResult io = op.remove ? fs.remove(target) : fs.rename(target + suffix, target);
        if (!io) return fail(op.target, io);
    }
    if (IoResult io = fs.syncDir(dir); !io) return fail("", io);
    if (spare) {
        // Step 5 of a save: the commit file is put aside, and the one the save before put aside
        // becomes the next save's spare.
        const std::string spent = joinPath(dir, spentCommitFileName(owner));
        if (fs.exists(spent)) {
            if (IoResult io = fs.rename(spent, commitTemporary); !io) return fail("", io);
        }
        if (IoResult io = fs.rename(commitPath, spent); !io) return fail("", io);
        return result;
    }
    if (IoResult io = fs.remove(commitPath); !io) return fail("", io);
    return result;
}

// Deletes the owner's temporaries that no commit file names: under the tournament's lock they
// are what a process that died left behind. Nothing is done in a backup folder that is a link.
void removeStrays(FileSystem& fs, const std::string& dir, const std::string& owner,
                  RecoveryOutcome& outcome) {
    if (fs.isLink(dir)) return;
    for (const std::string& name : fs.listDir(dir.empty() ? "." : dir)) {
        if (!isStray(name) || !belongsTo(name, owner)) continue;
        if (fs.remove(joinPath(dir, name))) ++outcome.strayFilesRemoved;
    }
}

// The owner of a set named by its files: the code the first file's name begins with.
std::string ownerOf(const std::vector<SaveEntry>& entries) {
    if (entries.empty() || entries.front().name.size() < 4) return "";
    const std::string head = entries.front().name.substr(0, 4);
    return isCode(head) ? asciiUpper(head) : "";
}

std::optional<CommitRecord> readCommit(FileSystem& fs, const std::string& path) {
    auto text = fs.readFile(path, 1 << 20);
    if (!text) return std::nullopt;
    return parseCommit(*text);
}

bool ownsEveryEntry(const CommitRecord& record, const std::string& owner) {
    for (const CommitEntry& entry : record.entries) {
        if (!belongsTo(entry.target, owner)) return false;
    }
    return true;
}

bool matches(const std::optional<std::string>& bytes, const CommitEntry& entry) {
    return bytes && bytes->size() == entry.size && saveChecksum(*bytes) == entry.checksum;
}

// Makes the set of one commit file whole and deletes the commit file; false (with the failure)
// when a file of it is neither in place nor in its temporary.
bool finishCommit(FileSystem& fs, const std::string& dir, const std::string& commitName,
                  const CommitRecord& record, RecoveryOutcome& outcome) {
    auto stop = [&](const std::string& fileName, int error) {
        outcome.ok = false;
        outcome.failure = {fileName.empty() ? commitName : fileName, error, ""};
        return false;
    };
    for (const CommitEntry& entry : record.entries) {
        const std::string target = joinPath(dir, entry.target);
        if (entry.remove) {
            if (IoResult io = fs.remove(target); !io) return stop(entry.target, io.error);
            continue;
        }
        const std::string temporary = target + record.suffix;
        if (fs.exists(temporary) && matches(fs.readFile(temporary), entry)) {
            if (IoResult io = fs.rename(temporary, target); !io)
                return stop(entry.target, io.error);
        } else if (!matches(fs.readFile(target), entry)) {
            return stop(entry.target, EIO);
        }
    }
    if (IoResult io = fs.syncDir(dir); !io) return stop("", io.error);
    if (IoResult io = fs.remove(joinPath(dir, commitName)); !io) return stop("", io.error);
    outcome.rolledForward = true;
    return true;
}

}  // namespace

namespace {

// The checksums of the last large texts: a save, the snapshots around it and their descriptions
// ask for the checksum of the same file several times, and comparing it with the text last summed
// is many times faster than summing it again (the sum takes every byte in turn). A text given
// shared is kept as it is; one given by reference is copied.
struct KnownChecksum {
    SharedText bytes;
    std::string checksum;
};
constexpr std::size_t KnownChecksums = 8;
constexpr std::size_t LeastKnownBytes = 16 * 1024;
constexpr std::size_t MostKnownBytes = 1024 * 1024;

// Guarded, as the threads of one process may save and keep snapshots at once.
std::mutex knownGuard;
KnownChecksum known[KnownChecksums];
std::size_t nextKnown = 0;

bool worthKeeping(const std::string& bytes) {
    return bytes.size() >= LeastKnownBytes && bytes.size() <= MostKnownBytes;
}

std::optional<std::string> knownChecksum(const std::string& bytes) {
    std::lock_guard<std::mutex> guard(knownGuard);
    for (const KnownChecksum& k : known) {
        if (k.bytes && (k.bytes.get() == &bytes || *k.bytes == bytes)) return k.checksum;
    }
    return std::nullopt;
}

constexpr std::uint64_t SumStart = 14695981039346656037ULL;
constexpr std::uint64_t SumPrime = 1099511628211ULL;

std::string sumText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::uint64_t sumOn(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char ch : bytes) {
        hash ^= ch;
        hash *= SumPrime;
    }
    return hash;
}

std::string summed(const std::string& bytes) { return sumText(sumOn(SumStart, bytes)); }

// The sums of two texts, taken side by side: each step of a sum waits for the one before, and
// the two sums' steps are done at once by the processor, in the time of one.
std::pair<std::string, std::string> summedTogether(std::string_view a, std::string_view b) {
    const std::size_t both = std::min(a.size(), b.size());
    std::uint64_t hashA = SumStart;
    std::uint64_t hashB = SumStart;
    for (std::size_t i = 0; i < both; ++i) {
        hashA = (hashA ^ static_cast<unsigned char>(a[i])) * SumPrime;
        hashB = (hashB ^ static_cast<unsigned char>(b[i])) * SumPrime;
    }
    return {sumText(sumOn(hashA, a.substr(both))), sumText(sumOn(hashB, b.substr(both)))};
}

void keepChecksum(SharedText bytes, const std::string& checksum) {
    std::lock_guard<std::mutex> guard(knownGuard);
    known[nextKnown] = {std::move(bytes), checksum};
    nextKnown = (nextKnown + 1) % KnownChecksums;
}

// The checksum of the bytes, known or summed; kept asks for the text to keep with a new sum.
template <typename Kept>
std::string checksumOf(const std::string& bytes, Kept kept) {
    if (!worthKeeping(bytes)) return summed(bytes);
    if (auto checksum = knownChecksum(bytes)) return *checksum;
    std::string checksum = summed(bytes);
    keepChecksum(kept(), checksum);
    return checksum;
}

}  // namespace

void sumLargeTextsAhead(const std::vector<SharedText>& texts) {
    std::vector<const SharedText*> unknown;
    for (const SharedText& text : texts) {
        if (text && worthKeeping(*text) && !knownChecksum(*text)) unknown.push_back(&text);
    }
    // Two at a time; an odd one is summed when it is asked for.
    for (std::size_t i = 0; i + 1 < unknown.size(); i += 2) {
        const SharedText& a = *unknown[i];
        const SharedText& b = *unknown[i + 1];
        auto [sumA, sumB] = summedTogether(*a, *b);
        keepChecksum(a, sumA);
        keepChecksum(b, sumB);
    }
}

std::string saveChecksum(const std::string& bytes) {
    return checksumOf(bytes, [&] { return std::make_shared<const std::string>(bytes); });
}

std::string saveChecksum(const SharedText& bytes) {
    return checksumOf(*bytes, [&] { return bytes; });
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (unsigned char ch : name) {
        if (ch < 0x20 || ch == 0x7f || ch == '/' || ch == '\\') return false;
    }
    return true;
}

std::string commitFileName(const std::string& owner) {
    return owner.empty() ? std::string(CommitFileName) : owner + "save.commit";
}

std::string spareCommitFileName(const std::string& owner) { return owner + "save.spare"; }

std::string spentCommitFileName(const std::string& owner) { return owner + "save.spent"; }

std::string lockFileName(const std::string& owner) { return owner + ".lock"; }

std::optional<SaveFailure> commitFileSet(FileSystem& fs, const std::string& dir,
                                         const std::vector<SaveEntry>& entries,
                                         const std::string& givenOwner) {
    const std::string owner = givenOwner.empty() ? ownerOf(entries) : givenOwner;
    // A reader of another process waits while the files are replaced.
    const std::unique_ptr<FileLock> saving =
        owner.empty() ? nullptr : fs.lockRange(joinPath(dir, lockFileName(owner)), true);

    // A commit file left by an earlier interruption is finished first, so its set is whole
    // before this one replaces it.
    if (fs.exists(joinPath(dir, commitFileName(owner))) ||
        fs.exists(joinPath(dir, CommitFileName))) {
        RecoveryOutcome recovered = recoverInterruptedSave(fs, dir, owner);
        if (!recovered.ok) return recovered.failure;
    }

    std::vector<Operation> ops;
    for (const SaveEntry& entry : entries) {
        if (!isPlainFileName(entry.name) || isStray(entry.name) || isCommitName(entry.name)) {
            return SaveFailure{entry.name, EINVAL, ""};
        }
        // An existing file whose name differs only in case is the one replaced.
        std::string target = entry.name;
        if (auto found = findFileNoCase(fs, dir, entry.name)) {
            auto slash = found->rfind('/');
            target = slash == std::string::npos ? *found : found->substr(slash + 1);
        }
        Operation op{target, entry.remove, entry.remove ? nullptr : &entry.text(), entry.shared,
                     nullptr};
        const std::string path = joinPath(dir, target);
        if (fs.exists(path)) {
            op.old = fs.readShared(path);
            if (!op.old) return SaveFailure{target, EIO, ""};
        }
        bool replaced = false;
        for (Operation& earlier : ops) {
            if (earlier.target == op.target) {
                earlier.bytes = op.bytes;
                earlier.shared = op.shared;
                earlier.remove = op.remove;
                replaced = true;
            }
        }
        if (!replaced) ops.push_back(std::move(op));
    }
    // A file whose bytes stay, or one to delete that is not there, is left out.
    std::erase_if(ops, [](const Operation& op) {
        return op.remove ? !op.old : op.old && *op.old == op.data();
    });
    if (ops.empty()) return std::nullopt;

    const std::string newSuffix = processSuffix(NewSuffix);
    StepResult forward = runTransaction(fs, dir, ops, newSuffix, true, owner);
    if (forward.ok) return std::nullopt;
    if (forward.committed) {
        // Put the old bytes back with a transaction of their own; if that fails too, the commit
        // file left behind still names one whole set.
        std::vector<Operation> undo;
        for (const Operation& op : ops) {
            if (op.old) {
                undo.push_back({op.target, false, op.old.get(), op.old, nullptr});
            } else {
                undo.push_back({op.target, true, nullptr, nullptr, nullptr});
            }
        }
        if (runTransaction(fs, dir, undo, processSuffix(OldSuffix), false, owner).ok) {
            for (const Operation& op : ops) fs.remove(joinPath(dir, op.target + newSuffix));
        }
    }
    return forward.failure;
}

RecoveryOutcome recoverInterruptedSave(FileSystem& fs, const std::string& dir,
                                       const std::string& owner) {
    RecoveryOutcome outcome;
    const std::string ownCommit = commitFileName(owner);
    // The owner's commit file first, then the folder's old one; for the whole folder, all.
    std::vector<std::string> commitNames;
    bool legacyPresent = false;
    bool anyStray = false;
    for (const std::string& name : fs.listDir(dir.empty() ? "." : dir)) {
        if (name == CommitFileName) {
            legacyPresent = true;
        } else if (name == ownCommit || (owner.empty() && isCommitName(name) &&
                                         isCode(name.substr(0, 4)) && name.size() == 15)) {
            commitNames.push_back(name);
        }
        if (isStray(name) && belongsTo(name, owner)) anyStray = true;
    }
    if (legacyPresent) commitNames.push_back(CommitFileName);
    if (commitNames.empty() && !anyStray) return outcome;

    for (const std::string& commitName : commitNames) {
        std::optional<CommitRecord> record = readCommit(fs, joinPath(dir, commitName));
        if (!record) {
            // Never renamed into place whole by this program: nothing of it was applied.
            if (IoResult io = fs.remove(joinPath(dir, commitName)); !io) {
                outcome.ok = false;
                outcome.failure = {commitName, io.error, ""};
                return outcome;
            }
            continue;
        }
        // The folder's old commit file may name another tournament's files: that one's opening
        // finishes it.
        if (commitName != ownCommit && !ownsEveryEntry(*record, owner)) continue;
        if (!finishCommit(fs, dir, commitName, *record, outcome)) return outcome;
    }
    removeStrays(fs, dir, owner, outcome);
    removeStrays(fs, joinPath(dir, BackupFolderName), owner, outcome);
    return outcome;
}

std::optional<std::string> pendingCommitFile(FileSystem& fs, const std::string& dir,
                                             const std::string& owner) {
    const std::string own = commitFileName(owner);
    if (fs.exists(joinPath(dir, own))) return own;
    if (fs.exists(joinPath(dir, CommitFileName))) {
        auto record = readCommit(fs, joinPath(dir, CommitFileName));
        if (record && ownsEveryEntry(*record, owner)) return std::string(CommitFileName);
    }
    return std::nullopt;
}

RestoreOutcome restoreLastCompleteSet(FileSystem& fs, const std::string& dir,
                                      const std::string& owner) {
    RestoreOutcome outcome;
    const std::unique_ptr<FileLock> saving =
        owner.empty() ? nullptr : fs.lockRange(joinPath(dir, lockFileName(owner)), true);
    auto stop = [&](const std::string& fileName, int error, const std::string& detail) {
        outcome.ok = false;
        outcome.failure = {fileName, error, detail};
        return outcome;
    };
    const std::optional<std::string> pending = pendingCommitFile(fs, dir, owner);
    if (!pending) return outcome;
    const std::string pendingPath = joinPath(dir, *pending);
    std::optional<CommitRecord> record = readCommit(fs, pendingPath);

    std::vector<Operation> ops;
    if (record) {
        const std::string backup = joinPath(dir, BackupFolderName);
        const bool backupUsable = !fs.isLink(backup);
        auto fromBackup = [&](const std::string& name) -> std::optional<std::string> {
            const std::string path = joinPath(backup, name);
            if (!backupUsable || !fs.exists(path)) return std::nullopt;
            return fs.readFile(path);
        };
        for (const CommitEntry& entry : record->entries) {
            const std::string target = joinPath(dir, entry.target);
            std::optional<std::string> now = fs.exists(target) ? fs.readFile(target) : std::nullopt;
            if (!isUndo(record->suffix)) {
                // The commit file holds the new bytes: a file that has them was replaced, and
                // its version before the save is its backup (none: it was new in the save).
                if (entry.remove) {
                    // A file the save deletes: once it is gone, its backup is the version
                    // before the save.
                    auto old = now ? std::nullopt : fromBackup(entry.target);
                    if (!old) {
                        outcome.lines.push_back(entry.target +
                                                ": kept, the save had not deleted it");
                        continue;
                    }
                    ops.push_back(ownedOperation(entry.target, *old, now));
                    outcome.lines.push_back(entry.target + ": restored from " +
                                            std::string(BackupFolderName) + "/" + entry.target);
                    continue;
                }
                if (!matches(now, entry)) {
                    outcome.lines.push_back(entry.target + ": kept, the save had not replaced it");
                    continue;
                }
                if (auto old = fromBackup(entry.target)) {
                    ops.push_back(ownedOperation(entry.target, *old, now));
                    outcome.lines.push_back(entry.target + ": restored from " +
                                            std::string(BackupFolderName) + "/" + entry.target);
                } else {
                    ops.push_back(ownedOperation(entry.target, std::nullopt, now));
                    outcome.lines.push_back(entry.target + ": deleted, it was new in the save");
                }
                continue;
            }
            // An undo that stopped: the commit file holds the old bytes themselves.
            if (entry.remove) {
                if (now) ops.push_back(ownedOperation(entry.target, std::nullopt, now));
                outcome.lines.push_back(entry.target + ": deleted, it was new in the save");
                continue;
            }
            if (matches(now, entry)) {
                outcome.lines.push_back(entry.target + ": kept, it is the last complete version");
                continue;
            }
            const std::string temporary = target + record->suffix;
            if (auto bytes = fs.exists(temporary) ? fs.readFile(temporary) : std::nullopt;
                matches(bytes, entry)) {
                ops.push_back(ownedOperation(entry.target, *bytes, now));
                outcome.lines.push_back(entry.target + ": restored from " + entry.target +
                                        record->suffix);
            } else if (auto old = fromBackup(entry.target); matches(old, entry)) {
                ops.push_back(ownedOperation(entry.target, *old, now));
                outcome.lines.push_back(entry.target + ": restored from " +
                                        std::string(BackupFolderName) + "/" + entry.target);
            } else {
                return stop(entry.target, EIO,
                            "No copy of " + entry.target +
                                " with the size and checksum of its last complete version is "
                                "left, in the folder or in " +
                                std::string(BackupFolderName) + "/.");
            }
        }
    } else {
        outcome.lines.push_back(*pending + ": damaged, no file of it had been replaced");
    }

    if (!ops.empty()) {
        // The new commit file replaces the stuck one in one rename, so an interruption leaves
        // either of the two.
        StepResult step = runTransaction(fs, dir, ops, processSuffix(OldSuffix), false, owner);
        if (!step.ok) return stop(step.failure.fileName, step.failure.error, step.failure.detail);
    }
    if (fs.exists(pendingPath)) {
        if (IoResult io = fs.remove(pendingPath); !io) return stop(*pending, io.error, "");
    }
    if (IoResult io = fs.syncDir(dir); !io) return stop("", io.error, "");
    RecoveryOutcome strays;
    removeStrays(fs, dir, owner, strays);
    removeStrays(fs, joinPath(dir, BackupFolderName), owner, strays);
    return outcome;
}

}  // namespace quorvane
