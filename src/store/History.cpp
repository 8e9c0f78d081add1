#include "store/History.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

constexpr const char* InfoTag = "QRVHIST";
constexpr const char* InfoSuffix = ".info";
constexpr const char* DrawMarkPrefix = "draw";
constexpr std::size_t NumberDigits = 6;
constexpr int MostSnapshots = 999999;
// A description names a dozen files; anything far larger is no description this program wrote.
constexpr std::size_t InfoLimit = 64 * 1024;

// One file of a set, with where its bytes can be linked from (empty: nowhere).
struct SetFile {
    std::string name;
    SharedText bytes;
    std::string source;
};

// One file of a kept snapshot as its description names it.
struct KeptFile {
    std::string name;
    std::size_t size = 0;
    std::string checksum;
};

struct Description {
    SnapshotInfo info;
    std::vector<KeptFile> files;
};

std::string folderPath(Services& services, const std::string& code) {
    return services.workPath(historyFolderName(code));
}

std::string numberText(int number) {
    if (number < 0 || number > MostSnapshots) {
        char text[16];
        std::snprintf(text, sizeof text, "%06d", number);
        return text;
    }
    std::string text(NumberDigits, '0');
    for (std::size_t at = NumberDigits; number > 0; number /= 10) {
        text[--at] = static_cast<char>('0' + number % 10);
    }
    return text;
}

std::string keptPath(const std::string& folder, int number, const std::string& name) {
    return joinPath(folder, numberText(number) + "." + name);
}

// The number a name of the history folder begins with ("000012.Y143kamp.dat" -> 12).
std::optional<int> numberOf(const std::string& entry) {
    if (entry.size() <= NumberDigits || entry[NumberDigits] != '.') return std::nullopt;
    int number = 0;
    for (std::size_t i = 0; i < NumberDigits; ++i) {
        if (entry[i] < '0' || entry[i] > '9') return std::nullopt;
        number = number * 10 + (entry[i] - '0');
    }
    return number;
}

// The note that a snapshot is the state a draw started from: an empty file
// "NNNNNN.drawR" beside it (R the round drawn). A description written before the note existed
// says it itself.
std::string drawMarkName(int round) { return DrawMarkPrefix + std::to_string(round); }

// The round of a draw note of snapshot `number`, when the name is one.
std::optional<int> drawMarkOf(const std::string& entry, int number) {
    // "NNNNNN.draw" and the round's one to three digits.
    const std::size_t prefix = std::strlen(DrawMarkPrefix);
    const std::size_t head = NumberDigits + 1 + prefix;
    if (entry.size() <= head || entry.size() > head + 3 || numberOf(entry) != number ||
        entry.compare(NumberDigits + 1, prefix, DrawMarkPrefix) != 0) {
        return std::nullopt;
    }
    int round = 0;
    for (std::size_t i = head; i < entry.size(); ++i) {
        if (entry[i] < '0' || entry[i] > '9') return std::nullopt;
        round = round * 10 + (entry[i] - '0');
    }
    if (round < 1 || round > MaxRoundsLimit) return std::nullopt;
    return round;
}

std::string momentText(const DateTime& m) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", m.year, m.month, m.day,
                  m.hour, m.minute, m.second);
    return text;
}

std::string descriptionText(const SnapshotInfo& info, const std::vector<KeptFile>& files) {
    ItemWriter out;
    out.text(InfoTag).integer(1).endLine();
    out.text(info.what).endLine();
    out.text(momentText(info.moment)).endLine();
    out.integer(info.beforeDraw ? 1 : 0).integer(info.drawRound).endLine();
    for (const KeptFile& file : files) {
        out.text(file.name)
            .integer(static_cast<long long>(file.size))
            .text(file.checksum)
            .endLine();
    }
    std::string text = out.take();
    ItemWriter end;
    end.text("END").text(saveChecksum(text)).endLine();
    return text + end.take();
}

std::optional<Description> parseDescription(const std::string& text, int number) {
    const std::size_t endTag = text.rfind("\"END\",");
    if (endTag == std::string::npos) return std::nullopt;
    {
        ItemReader end(text.substr(endTag));
        auto tag = end.readText();
        auto sum = end.readText();
        if (!tag || !sum || *sum != saveChecksum(text.substr(0, endTag)) || !end.atEnd())
            return std::nullopt;
    }
    ItemReader in(text.substr(0, endTag));
    Description d;
    auto tag = in.readText();
    auto version = in.readInt(1, 1);
    auto what = in.readText();
    auto moment = in.readText();
    auto beforeDraw = in.readInt(0, 1);
    auto drawRound = in.readInt(0, MaxRoundsLimit);
    if (!tag || *tag != InfoTag || !version || !what || !moment || !beforeDraw || !drawRound)
        return std::nullopt;
    d.info.number = number;
    d.info.what = *what;
    if (!parseDateTime(*moment, d.info.moment)) return std::nullopt;
    d.info.beforeDraw = *beforeDraw == 1;
    d.info.drawRound = *drawRound;
    while (!in.atEnd()) {
        auto name = in.readText();
        auto size = in.readInt(0, static_cast<int>(MaxFileBytes));
        auto sum = in.readText();
        if (!name || !size || !sum || !isPlainFileName(*name)) return std::nullopt;
        d.files.push_back({*name, static_cast<std::size_t>(*size), *sum});
    }
    return d;
}

// The description of snapshot `number`, when it is whole and every file it names is there (in
// the folder's listing, when one is given).
std::optional<Description> readDescription(FileSystem& fs, const std::string& folder, int number,
                                           const std::vector<std::string>* listing = nullptr) {
    auto text = fs.readFile(keptPath(folder, number, "info"), InfoLimit);
    if (!text) return std::nullopt;
    auto d = parseDescription(*text, number);
    if (!d) return std::nullopt;
    for (const KeptFile& file : d->files) {
        const bool there = listing
                               ? std::find(listing->begin(), listing->end(),
                                           numberText(number) + "." + file.name) != listing->end()
                               : fs.exists(keptPath(folder, number, file.name));
        if (!there) return std::nullopt;
    }
    return d;
}

// Takes the draw notes of the folder's listing into a snapshot's description: the newest draw
// it started (notes are written after the description).
void applyDrawMarks(Description& d, const std::vector<std::string>& entries) {
    int round = 0;
    for (const std::string& entry : entries) {
        if (auto marked = drawMarkOf(entry, d.info.number)) round = std::max(round, *marked);
    }
    if (round == 0) return;
    d.info.beforeDraw = true;
    d.info.drawRound = round;
}

// The history folder as listed once: its names, and the numbers of its descriptions.
struct FolderListing {
    // In the folder's order: a snapshot is looked for among them by its few names, which is
    // cheaper than sorting the hundreds of names of a tournament's history.
    std::vector<std::string> entries;
    std::vector<int> described;  // ascending
};

// Empty for a folder that is a link: nothing in it is read.
FolderListing listFolder(FileSystem& fs, const std::string& folder) {
    FolderListing listing;
    if (fs.isLink(folder)) return listing;
    listing.entries = fs.listDir(folder);
    const std::size_t suffix = std::strlen(InfoSuffix);
    for (const std::string& entry : listing.entries) {
        // "NNNNNN.info"
        auto number = numberOf(entry);
        if (number && entry.size() == NumberDigits + suffix &&
            entry.compare(NumberDigits, suffix, InfoSuffix) == 0) {
            listing.described.push_back(*number);
        }
    }
    std::sort(listing.described.begin(), listing.described.end());
    return listing;
}

// The whole description of snapshot `number` of the listing, with its draw notes.
std::optional<Description> readListed(FileSystem& fs, const std::string& folder,
                                      const FolderListing& listing, int number) {
    auto d = readDescription(fs, folder, number, &listing.entries);
    if (d) applyDrawMarks(*d, listing.entries);
    return d;
}

// Every whole description of the folder, oldest first.
std::vector<Description> readDescriptions(FileSystem& fs, const std::string& folder) {
    std::vector<Description> all;
    const FolderListing listing = listFolder(fs, folder);
    for (int number : listing.described) {
        if (auto d = readListed(fs, folder, listing, number)) all.push_back(std::move(*d));
    }
    return all;
}

std::optional<std::string> readKept(FileSystem& fs, const std::string& folder, int number,
                                    const KeptFile& file) {
    auto bytes = fs.readFile(keptPath(folder, number, file.name));
    if (!bytes || bytes->size() != file.size || saveChecksum(*bytes) != file.checksum)
        return std::nullopt;
    return bytes;
}

// The set as the working folder holds it now; a file that is there but cannot be read fails.
std::optional<std::vector<SetFile>> currentSet(Services& services, const std::string& code,
                                               SaveFailure& failure) {
    std::vector<SetFile> set;
    const std::vector<std::string> names = historySetFileNames(code);
    const std::vector<std::optional<std::string>> paths =
        findFilesNoCase(services.fs, services.workDir, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::optional<std::string>& path = paths[i];
        if (!path) continue;
        SharedText bytes = services.fs.readShared(*path);
        if (!bytes) {
            failure = {name, EIO, ""};
            return std::nullopt;
        }
        set.push_back({name, std::move(bytes), *path});
    }
    return set;
}

// True when the set is the snapshot's. A file of the working folder that is a second name of the
// snapshot's own file has its bytes without summing them again.
bool sameSet(FileSystem& fs, const std::string& folder, const std::vector<SetFile>& set,
             const Description& d) {
    if (set.size() != d.files.size()) return false;
    for (const SetFile& file : set) {
        auto kept = std::find_if(d.files.begin(), d.files.end(),
                                 [&](const KeptFile& k) { return k.name == file.name; });
        if (kept == d.files.end() || kept->size != file.bytes->size()) return false;
        if (!file.source.empty() &&
            fs.sameFile(file.source, keptPath(folder, d.info.number, kept->name))) {
            continue;
        }
        if (kept->checksum != saveChecksum(file.bytes)) return false;
    }
    return true;
}

// The newest whole description of the listing, read from the newest description down (one read,
// unless the newest ones were cut short); nullopt when there is none.
std::optional<Description> readNewestDescription(FileSystem& fs, const std::string& folder,
                                                 const FolderListing& listing) {
    for (auto number = listing.described.rbegin(); number != listing.described.rend(); ++number) {
        if (auto d = readListed(fs, folder, listing, *number)) return d;
    }
    return std::nullopt;
}

// Deletes what an interrupted snapshot left: the files numbered after the newest whole
// snapshot (the number the next snapshot takes), and the names of the newest snapshot's number
// that its description does not list. A snapshot damaged by hand below the newest is left as it
// is; it is never listed.
void removeUnlisted(FileSystem& fs, const std::string& folder,
                    const std::vector<std::string>& entries, const Description* newest) {
    const int newestNumber = newest ? newest->info.number : 0;
    for (const std::string& entry : entries) {
        auto number = numberOf(entry);
        if (!number || *number < newestNumber) continue;
        bool stray = *number > newestNumber;
        if (*number == newestNumber) {
            stray = entry != numberText(*number) + InfoSuffix && !drawMarkOf(entry, *number);
            for (const KeptFile& file : newest->files) {
                if (entry == numberText(*number) + "." + file.name) stray = false;
            }
        }
        if (stray) fs.remove(joinPath(folder, entry));
    }
}

void removeNumber(FileSystem& fs, const std::string& folder, int number) {
    const std::string prefix = numberText(number) + ".";
    for (const std::string& entry : fs.listDir(folder)) {
        if (entry.rfind(prefix, 0) == 0) fs.remove(joinPath(folder, entry));
    }
}

SnapshotOutcome keep(Services& services, const std::string& givenCode, const std::string& what,
                     std::vector<SetFile> set, int drawRound) {
    SnapshotOutcome outcome;
    FileSystem& fs = services.fs;
    const std::string code = asciiUpper(givenCode);
    const std::string folder = folderPath(services, code);
    auto fail = [&](const std::string& name, const IoResult& io) {
        outcome.ok = false;
        outcome.failure = {name, io.error != 0 ? io.error : EIO,
                           io.error == ELOOP ? io.message : ""};
        return outcome;
    };
    if (fs.isLink(folder)) {
        return fail(historyFolderName(code),
                    IoResult::failure(ELOOP, "The folder " + folder +
                                                 " is a symbolic link; the program never writes "
                                                 "through one. Make it a plain folder."));
    }
    const FolderListing listing = listFolder(fs, folder);
    std::optional<Description> newestWhole = readNewestDescription(fs, folder, listing);
    if (newestWhole && sameSet(fs, folder, set, *newestWhole)) {
        // The set is kept once; the draw that starts from it is noted in its description.
        Description& newest = *newestWhole;
        outcome.number = newest.info.number;
        if (drawRound > 0 && newest.info.drawRound != drawRound) {
            // An empty file notes it: its description stays as it is, there are no bytes to
            // flush, and the flush of the folder after the draw's own snapshot puts its name on
            // the device (should the draw be lost, the note may be lost with it).
            const std::string mark = keptPath(folder, newest.info.number, drawMarkName(drawRound));
            if (IoResult io = fs.writeFileUnflushed(mark, ""); !io) {
                return fail(numberText(newest.info.number) + "." + drawMarkName(drawRound), io);
            }
        }
        return outcome;
    }
    const Description* newest = newestWhole ? &*newestWhole : nullptr;
    const int number = newest ? newest->info.number + 1 : 1;
    if (number > MostSnapshots) return fail(historyFolderName(code), IoResult::failure(EFBIG, ""));
    if (IoResult io = fs.makeDir(folder); !io) return fail(historyFolderName(code), io);
    removeUnlisted(fs, folder, listing.entries, newest);

    std::vector<KeptFile> described;
    for (const SetFile& file : set) {
        const std::string target = keptPath(folder, number, file.name);
        // A file of the working folder that is a second name of the newest snapshot's file has
        // that file's size and sum.
        KeptFile kept{file.name, file.bytes->size(), ""};
        if (newest && !file.source.empty()) {
            for (const KeptFile& k : newest->files) {
                if (k.name == file.name && k.size == file.bytes->size() &&
                    fs.sameFile(file.source, keptPath(folder, newest->info.number, k.name))) {
                    kept.checksum = k.checksum;
                }
            }
        }
        if (kept.checksum.empty()) kept.checksum = saveChecksum(file.bytes);
        described.push_back(kept);
        // A second name of a file whose bytes are these: the working folder's (flushed by the
        // save that wrote it) or the newest snapshot's.
        std::string from = file.source;
        if (from.empty() && newest) {
            for (const KeptFile& k : newest->files) {
                if (k.name == file.name && k.size == file.bytes->size() &&
                    k.checksum == kept.checksum) {
                    from = keptPath(folder, newest->info.number, k.name);
                }
            }
        }
        IoResult io = from.empty() ? IoResult::failure(ENOTSUP, "") : fs.link(from, target);
        if (!io) io = fs.writeFile(target, *file.bytes);
        if (!io) {
            removeNumber(fs, folder, number);
            return fail(file.name, io);
        }
    }
    // No flush of the folder here: a description is believed only when every file it names is
    // there, so one that reached the device before its files' names is never listed, and the
    // flush of the folder after the description puts the names and the description on the
    // device together. Each file's bytes are already there (a second name of a file a save
    // flushed, or a copy written with a flush).
    // The description is written under its own name, with no temporary to rename: until it is
    // whole it is no description (its last line sums the lines before it), and what an
    // interruption left of it is deleted with the number's other files by the next snapshot.
    SnapshotInfo info;
    info.number = number;
    info.what = what;
    info.moment = services.clock.now();
    info.beforeDraw = drawRound > 0;
    info.drawRound = drawRound;
    IoResult io = fs.writeFile(keptPath(folder, number, "info"), descriptionText(info, described));
    if (io) io = fs.syncDir(folder);
    if (!io) {
        removeNumber(fs, folder, number);
        return fail(numberText(number) + InfoSuffix, io);
    }
    outcome.added = true;
    outcome.number = number;
    return outcome;
}

// The files the save sequence writes from memory, as it would write them now.
std::vector<SetFile> memorySet(const Tournament& t, Services& services, SaveFailure& failure,
                               bool& ok) {
    std::vector<SetFile> set;
    ok = false;
    auto disk = currentSet(services, t.code, failure);
    if (!disk) return set;
    set = std::move(*disk);
    auto put = [&](TournamentFile file) {
        const std::string name = tournamentFileName(asciiUpper(t.code), file);
        SharedText bytes = sharedTournamentFileText(t, file);
        for (SetFile& f : set) {
            if (f.name != name) continue;
            // The text the file was read as, or one of the same bytes: the file stands.
            if (f.bytes != bytes && *f.bytes != *bytes) {
                f.bytes = std::move(bytes);
                f.source.clear();
            }
            return;
        }
        set.push_back({name, std::move(bytes), ""});
    };
    put(TournamentFile::Setup);
    if (t.playerRecordCount() > 0) put(TournamentFile::Players);
    if (t.roundState.currentRound > 0 || t.roundState.roundsCompleted > 0 ||
        findFileNoCase(services.fs, services.workDir,
                       tournamentFileName(t.code, TournamentFile::MatchTable))) {
        put(TournamentFile::MatchTable);
        put(TournamentFile::ScoreSheet);
    }
    put(TournamentFile::RoundState);
    if (t.isDouble() && t.roundState.roundsCompleted > 0) put(TournamentFile::FinalTotals);
    if (!t.pendingDrops.empty()) put(TournamentFile::PendingDrops);
    // The set's files in one order, whatever was put last.
    std::vector<SetFile> ordered;
    for (const std::string& name : historySetFileNames(t.code)) {
        for (SetFile& f : set) {
            if (f.name == name) ordered.push_back(std::move(f));
        }
    }
    ok = true;
    return ordered;
}

// A name of the working folder that belongs to the tournament (its files, kept files, commit
// file, temporaries, rating file): in a view of a snapshot only the snapshot's files are there.
bool isHidden(const std::string& entry, const std::string& code) {
    const std::string upper = asciiUpper(entry);
    return upper.rfind(code, 0) == 0 || upper.rfind("RQRV" + code, 0) == 0;
}

// The working folder with one tournament's set replaced by a snapshot's files; it writes
// nothing, so an opening through it reads the snapshot as the tournament's files and changes
// nothing anywhere.
class SnapshotView : public FileSystem {
public:
    SnapshotView(FileSystem& real, std::string dir, std::string code,
                 std::map<std::string, std::string> files)
        : m_real(real), m_dir(std::move(dir)), m_code(std::move(code)), m_files(std::move(files)) {}

    std::optional<std::string> readFile(const std::string& path) override {
        return readFile(path, MaxFileBytes);
    }
    std::optional<std::string> readFile(const std::string& path, std::size_t limit) override {
        if (const std::string* kept = inView(path)) {
            if (kept->size() > limit) return std::nullopt;
            return *kept;
        }
        if (hidden(path)) return std::nullopt;
        return m_real.readFile(path, limit);
    }
    bool isTooLarge(const std::string& path, std::size_t limit) override {
        if (const std::string* kept = inView(path)) return kept->size() > limit;
        if (hidden(path)) return false;
        return m_real.isTooLarge(path, limit);
    }
    bool isLink(const std::string& path) override {
        if (inView(path) || hidden(path)) return false;
        return m_real.isLink(path);
    }
    bool exists(const std::string& path) override {
        if (inView(path)) return true;
        if (hidden(path)) return false;
        return m_real.exists(path);
    }
    std::vector<std::string> listDir(const std::string& dir) override {
        std::vector<std::string> names = m_real.listDir(dir);
        if (!sameFolder(dir)) return names;
        std::erase_if(names, [&](const std::string& name) { return isHidden(name, m_code); });
        for (const auto& [name, bytes] : m_files) names.push_back(name);
        return names;
    }
    IoResult writeFile(const std::string& path, std::string_view) override { return refuse(path); }
    IoResult rename(const std::string& from, const std::string&) override { return refuse(from); }
    IoResult remove(const std::string& path) override { return refuse(path); }
    IoResult syncDir(const std::string& dir) override { return refuse(dir); }
    IoResult makeDir(const std::string& dir) override { return refuse(dir); }
    IoResult link(const std::string& existing, const std::string&) override {
        return refuse(existing);
    }
    IoResult appendDurably(const std::string& path, std::string_view) override {
        return refuse(path);
    }
    IoResult writeFileUnflushed(const std::string& path, std::string_view) override {
        return refuse(path);
    }
    LockAttempt lockExclusive(const std::string& path, const std::string&) override {
        LockAttempt attempt;
        attempt.io = refuse(path);
        return attempt;
    }
    std::unique_ptr<FileLock> lockRange(const std::string&, bool) override { return nullptr; }

private:
    static IoResult refuse(const std::string& path) {
        return IoResult::failure(EROFS, "A snapshot is only read: " + path);
    }
    bool sameFolder(const std::string& dir) const {
        return dir == m_dir || (dir == "." && m_dir.empty()) || (dir.empty() && m_dir == ".");
    }
    bool inFolder(const std::string& path) const {
        return path == joinPath(m_dir, baseName(path)) || sameFolder(parentDir(path));
    }
    const std::string* inView(const std::string& path) const {
        if (!inFolder(path)) return nullptr;
        auto it = m_files.find(baseName(path));
        return it == m_files.end() ? nullptr : &it->second;
    }
    bool hidden(const std::string& path) const {
        return inFolder(path) && isHidden(baseName(path), m_code);
    }

    FileSystem& m_real;
    std::string m_dir;
    std::string m_code;
    std::map<std::string, std::string> m_files;
};

}  // namespace

std::string historyFolderName(const std::string& code) {
    return asciiUpper(code) + std::string(HistoryFileSuffix);
}

std::vector<std::string> historySetFileNames(const std::string& givenCode) {
    const std::string code = asciiUpper(givenCode);
    return {tournamentFileName(code, TournamentFile::Setup),
            tournamentFileName(code, TournamentFile::Players),
            tournamentFileName(code, TournamentFile::MatchTable),
            tournamentFileName(code, TournamentFile::RoundState),
            tournamentFileName(code, TournamentFile::ScoreSheet),
            tournamentFileName(code, TournamentFile::FinalTotals),
            tournamentFileName(code, TournamentFile::PendingDrops),
            code + std::string(ReportedFileSuffix),
            code + std::string(PlayoffFileSuffix),
            ratingFileName(code)};
}

std::vector<SnapshotInfo> ListSnapshots(Services& services, const std::string& givenCode) {
    std::vector<SnapshotInfo> list;
    if (!isWellFormedCode(givenCode)) return list;
    const std::string code = asciiUpper(givenCode);
    const std::string folder = folderPath(services, code);
    const std::string roundStateName = tournamentFileName(code, TournamentFile::RoundState);
    for (Description& d : readDescriptions(services.fs, folder)) {
        std::optional<RoundState> state;
        for (const KeptFile& file : d.files) {
            if (file.name != roundStateName) continue;
            if (auto bytes = readKept(services.fs, folder, d.info.number, file))
                state = parseRoundStateText(*bytes);
        }
        if (!state) continue;
        d.info.roundState = *state;
        list.push_back(std::move(d.info));
    }
    std::reverse(list.begin(), list.end());
    return list;
}

bool ReadSnapshot(Tournament& t, Services& services, const std::string& givenCode, int number) {
    if (!isWellFormedCode(givenCode)) return false;
    const std::string code = asciiUpper(givenCode);
    const std::string folder = folderPath(services, code);
    if (services.fs.isLink(folder)) return false;
    auto d = readDescription(services.fs, folder, number);
    if (!d) return false;
    std::map<std::string, std::string> files;
    for (const KeptFile& file : d->files) {
        auto bytes = readKept(services.fs, folder, number, file);
        if (!bytes) return false;
        files[file.name] = std::move(*bytes);
    }
    SnapshotView view(services.fs, services.workDir, code, std::move(files));
    ScriptedDialogs silent;
    Services reading{view,           silent, services.clock, services.random, services.workDir,
                     services.driveA};
    reading.showOnly = true;
    reading.tournamentStaysOpen = false;
    Tournament opened;
    if (OpenTournament(opened, reading, code) != OpenOutcome::Opened) return false;
    t = std::move(opened);
    return true;
}

SnapshotOutcome KeepSnapshotOfFiles(Services& services, const std::string& code,
                                    const std::string& what) {
    SnapshotOutcome outcome;
    auto set = currentSet(services, code, outcome.failure);
    if (!set) {
        outcome.ok = false;
        return outcome;
    }
    return keep(services, code, what, std::move(*set), 0);
}

SnapshotOutcome KeepSnapshotOfMemory(const Tournament& t, Services& services,
                                     const std::string& what, int drawRound) {
    SnapshotOutcome outcome;
    bool ok = false;
    std::vector<SetFile> set = memorySet(t, services, outcome.failure, ok);
    if (!ok) {
        outcome.ok = false;
        return outcome;
    }
    return keep(services, t.code, what, std::move(set), drawRound);
}

std::string snapshotFailureText(const std::string& what, const SaveFailure& failure) {
    return "The round history could not keep this state (" + what +
           ").\nFile: " + failure.fileName + "\nSystem error: " + std::strerror(failure.error) +
           (failure.detail.empty() ? std::string() : "\n" + failure.detail) +
           "\nThe tournament files are saved; only this state is missing from the history.";
}

void SnapshotAfterSave(Services& services, const std::string& code, const std::string& what) {
    if (services.showOnly || !isWellFormedCode(code)) return;
    SnapshotOutcome outcome = KeepSnapshotOfFiles(services, code, what);
    if (!outcome.ok) {
        services.dialogs.message(snapshotFailureText(what, outcome.failure), Buttons::Ok,
                                 Icon::Exclamation, "Round history");
    }
}

void SnapshotBeforeDraw(const Tournament& t, Services& services, int round) {
    if (services.showOnly || !isWellFormedCode(t.code)) return;
    const std::string what = "Before the draw of round " + std::to_string(round);
    SnapshotOutcome outcome = KeepSnapshotOfMemory(t, services, what, round);
    if (!outcome.ok) {
        services.dialogs.message(snapshotFailureText(what, outcome.failure), Buttons::Ok,
                                 Icon::Exclamation, "Round history");
    }
}

std::optional<SaveFailure> RestoreSnapshotSet(Services& services, const std::string& givenCode,
                                              int number) {
    const std::string code = asciiUpper(givenCode);
    const std::string folder = folderPath(services, code);
    if (!isWellFormedCode(code) || services.fs.isLink(folder))
        return SaveFailure{historyFolderName(code), ENOENT, ""};
    auto d = readDescription(services.fs, folder, number);
    if (!d) return SaveFailure{numberText(number) + InfoSuffix, ENOENT, ""};
    std::vector<SaveEntry> entries;
    for (const KeptFile& file : d->files) {
        auto bytes = readKept(services.fs, folder, number, file);
        if (!bytes) {
            return SaveFailure{numberText(number) + "." + file.name, EIO,
                               "The history's copy of " + file.name +
                                   " does not have the size and checksum it was kept with."};
        }
        entries.push_back({file.name, std::move(*bytes)});
    }
    std::vector<std::string> gone = historySetFileNames(code);
    gone.push_back(resultJournalName(code));
    for (const std::string& name : gone) {
        const bool kept = std::any_of(d->files.begin(), d->files.end(),
                                      [&](const KeptFile& k) { return k.name == name; });
        if (kept || !findFileNoCase(services.fs, services.workDir, name)) continue;
        SaveEntry removal{name, ""};
        removal.remove = true;
        entries.push_back(std::move(removal));
    }
    return commitFileSet(services.fs, services.workDir, entries, code);
}

}  // namespace quorvane
