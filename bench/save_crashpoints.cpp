// Every crash point and every failure point of one save, summarised: the save of End (players,
// setup, match table, score sheet, round state and the new final totals) is stopped at each of
// its steps, or has each step fail with ENOSPC and with EIO, in a fresh folder each time.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "../tests/FaultyFileSystem.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"
#include "store/SaveTransaction.h"
#include "store/TournamentStore.h"

using namespace quorvane;
using Files = std::map<std::string, std::string>;

namespace {

// Builds the state on disk before the save: eight players at four tables, round 1 drawn and no
// result entered. newTournament starts from it, so both sides share the code C100.
Tournament oldTournament() {
    Tournament t;
    t.code = "C100";
    BuildFileNames(t);
    t.setup.name = "Crash Points";
    for (int p = 1; p <= 8; ++p)
        t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
    t.roundState = {1, 0, 0, "C200", 0};
    t.sizeArrays();
    for (int table = 1; table <= 4; ++table) {
        t.matchTable.set(1, TableNumber, table, table);
        // Neighbours in the list meet: table 3 gets players 5 and 6.
        t.matchTable.set(1, PlayerA, table, 2 * table - 1);
        t.matchTable.set(1, PlayerB, table, 2 * table);
    }
    t.session.tournamentLoaded = true;
    return t;
}

// Edits a copy of the old state the way a finished round would. Each PlayerA wins 3 points, so at
// table 2 player 3 scores against player 4, and both score sheet lines name the other player.
Tournament newTournament() {
    Tournament t = oldTournament();
    t.player(2).name = "Renamed";
    t.setup.name = "Crash Points 2";
    for (int table = 1; table <= 4; ++table) {
        t.matchTable.set(1, ResultA, table, 3);
        t.scoreSheet.set(1, Opponent, 2 * table - 1, 2 * table);
        t.scoreSheet.set(1, Points, 2 * table - 1, 3);
        t.scoreSheet.set(1, Opponent, 2 * table, 2 * table - 1);
    }
    return t;
}

// Maps each name to its bytes, so comparing two maps also finds a missing or an added file. It
// reads through its own RealFileSystem, so a fault armed in a Run cannot disturb the snapshot.
// Subfolders are left out.
Files topFiles(const std::string& dir) {
    Files files;
    RealFileSystem fs;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The saves' spare commit file and the one put aside are no file of the set.
        if (name == spareCommitFileName("C100") || name == spentCommitFileName("C100")) continue;
        if (entry.is_regular_file()) files[name] = *fs.readFile(entry.path().string());
    }
    return files;
}

// One experiment in a folder of its own making. Members are initialised in the order they are
// declared, so services must stay below the objects it is built from.
struct Run {
    std::string dir;
    test::FaultyFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2024, 5, 1, 10, 0, 0}};
    Random random;
    Services services{fs, dialogs, clock, random, "", ""};
    explicit Run(const std::string& folder) : dir(folder) {
        // Clears what the previous run left, so every step number is tried against the same
        // starting bytes.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        services.workDir = dir;
        Tournament t = oldTournament();
        for (TournamentFile f :
             {TournamentFile::Setup, TournamentFile::Players, TournamentFile::MatchTable,
              TournamentFile::RoundState, TournamentFile::ScoreSheet}) {
            // The old files are written one by one, not by a save, so the folder starts without a
            // commit file.
            fs.writeFile(joinPath(dir, tournamentFileName("C100", f)), tournamentFileText(t, f));
        }
        // The writes above went through the same fs. Resetting it makes step 1 the first step of
        // the save, and a fault must therefore be armed after the constructor.
        fs.reset();
    }
    bool save() {
        Tournament t = newTournament();
        return SaveAtEnd(t, services);
    }
    // Plays the next start of the program: the reset lifts the armed fault first, and the empty
    // Tournament can get its data only from the folder.
    bool reopen() {
        fs.reset();
        Tournament t;
        return OpenTournament(t, services, "C100") == OpenOutcome::Opened;
    }
};

}  // namespace

int main() {
    const std::string dir =
        (std::filesystem::temp_directory_path() / "quorvane-crashpoints").string();
    Files oldSet, newSet;
    int steps = 0;
    {
        // A run without faults supplies the references: the set before, the set after, and the
        // number of steps that bounds the loops below.
        Run run(dir);
        oldSet = topFiles(dir);
        run.save();
        steps = run.fs.steps();
        newSet = topFiles(dir);
    }
    std::printf("save of End: %zu files, %d file-system steps\n", newSet.size(), steps);

    int oldCount = 0, newCount = 0, other = 0, unopenable = 0;
    for (int k = 1; k <= steps; ++k) {
        Run run(dir);
        run.fs.crashAtStep(k);
        // The simulated crash leaves save as an exception and is expected here; an exception of
        // another type still ends the program.
        try {
            run.save();
        } catch (const test::SimulatedCrash&) {
        }
        if (!run.reopen()) ++unopenable;
        // Taken after reopening, because opening may still finish an interrupted save.
        Files now = topFiles(dir);
        if (now == oldSet) {
            ++oldCount;
        } else if (now == newSet) {
            ++newCount;
        } else {
            ++other;
        }
    }
    std::printf(
        "crash at each step, then open: old set %d, new set %d, anything else %d, "
        "unopenable %d\n",
        oldCount, newCount, other, unopenable);

    for (int error : {ENOSPC, EIO}) {
        int silent = 0, unchanged = 0, changed = 0, oneMessage = 0;
        for (int k = 1; k <= steps; ++k) {
            Run run(dir);
            run.fs.failStep(k, error);
            // A save that returns true although one of its steps failed.
            if (run.save()) ++silent;
            if (run.dialogs.shown().size() == 1) ++oneMessage;
            (topFiles(dir) == oldSet ? unchanged : changed)++;
        }
        std::printf(
            "%s at each step: silent successes %d, files unchanged %d, changed %d, "
            "one message box %d of %d\n",
            error == ENOSPC ? "ENOSPC" : "EIO", silent, unchanged, changed, oneMessage, steps);
    }
    int persistentOk = 0;
    for (int k = 1; k <= steps; ++k) {
        Run run(dir);
        run.fs.failFromStep(k, EIO);
        bool saved = run.save();
        bool opened = run.reopen();
        Files now = topFiles(dir);
        // The save must report failure, the folder must open once the fault is lifted, and the
        // files must be one whole set. The new set counts as well, since a late step can fail when
        // the new files are already in place.
        if (!saved && opened && (now == oldSet || now == newSet)) ++persistentOk;
    }
    std::printf("EIO from each step on (disk stays broken), then open: whole set %d of %d\n",
                persistentOk, steps);
    std::filesystem::remove_all(dir);
    // The exit status rests on the crash pass alone; the figures of the error passes are only
    // printed.
    return other + unopenable == 0 ? 0 : 1;
}
