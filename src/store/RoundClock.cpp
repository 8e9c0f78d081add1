/*
 * Computes how much of a round's time is used and keeps the clock in a small file, so it goes on
 * correctly after the program or the computer restarts. A clock holds the time run before its last
 * start plus the moment of that start; pausing folds the running span into the first part, and
 * resuming sets a new start. Phase and display both derive from clockLeft, so they agree on when
 * time is up. The functions that change a clock return a copy, which lasts only once
 * WriteRoundClock has stored it.
 */
#include "store/RoundClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/TextFile.h"
#include "platform/Utf8.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

// The longest boot id kept (a Linux boot id has 36 characters).
constexpr std::size_t MaxBootIdLength = 64;
// The most milliseconds a clock file may say the round has run: far beyond any round.
constexpr double MaxElapsedMilliseconds = 1e12;

std::optional<std::int64_t> readWhole(ItemReader& in, double min, double max) {
    // Read as a double to reach beyond int; whole numbers up to 1e15 are exact there. A NaN passes
    // both range comparisons but differs from its own floor, so it is refused too.
    std::optional<double> value = in.readDouble();
    if (!value || *value < min || *value > max || std::floor(*value) != *value) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*value);
}

std::string minutesAndSeconds(std::int64_t seconds) {
    char buffer[32];
    // Minutes are not turned into hours: 3725 seconds give "62:05".
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

}  // namespace

std::int64_t clockElapsed(const RoundClock& clock, const ClockReading& now) {
    if (!clock.running) return clock.elapsedBefore;
    std::int64_t span = 0;
    // The boot clock is used only if both readings have one, the boot ids match and it has not run
    // backwards. Its difference does not change when somebody sets the wall time.
    const bool sameBoot = now.bootMilliseconds && clock.startBootMilliseconds >= 0 &&
                          !clock.bootId.empty() && now.bootId == clock.bootId &&
                          *now.bootMilliseconds >= clock.startBootMilliseconds;
    if (sameBoot) {
        span = *now.bootMilliseconds - clock.startBootMilliseconds;
    } else {
        // Another boot: only the wall time links the start to now. A wall time set back before
        // the start counts no time rather than time backwards.
        span = std::max<std::int64_t>(0, now.wallSeconds - clock.startWallSeconds) * 1000;
    }
    return clock.elapsedBefore + span;
}

std::int64_t clockLeft(const RoundClock& clock, const ClockReading& now) {
    return static_cast<std::int64_t>(clock.lengthSeconds) * 1000 - clockElapsed(clock, now);
}

ClockPhase clockPhase(const RoundClock& clock, const ClockReading& now) {
    const std::int64_t left = clockLeft(clock, now);
    // Exactly 0 left already counts as time up, in step with clockText, which then switches to
    // "Time +00:00".
    if (left <= 0) return ClockPhase::TimeUp;
    if (left <= ClockWarningSeconds * 1000) return ClockPhase::Warning;
    return ClockPhase::Running;
}

std::string clockText(const RoundClock& clock, const ClockReading& now) {
    const std::int64_t left = clockLeft(clock, now);
    // Rounded up, so the last millisecond still shows "00:01" and never "00:00" before the end.
    // Past the end it rounds down: 61500 ms over gives "Time +01:01".
    if (left > 0) return minutesAndSeconds((left + 999) / 1000);
    return "Time +" + minutesAndSeconds(-left / 1000);
}

RoundClock startedClock(int round, int minutes, const ClockReading& now) {
    RoundClock clock;
    clock.round = round;
    clock.lengthSeconds = minutes * 60;
    return resumedClock(clock, now);
}

RoundClock pausedClock(const RoundClock& clock, const ClockReading& now) {
    RoundClock paused = clock;
    // Taken from the clock while it still runs; a clock already paused gives back its
    // elapsedBefore, so pausing twice changes nothing.
    paused.elapsedBefore = clockElapsed(clock, now);
    paused.running = false;
    return paused;
}

RoundClock resumedClock(const RoundClock& clock, const ClockReading& now) {
    RoundClock resumed = clock;
    resumed.running = true;
    // Only the start is renewed, elapsedBefore stays. A running clock has to be paused first, or
    // the span since its last start is lost.
    resumed.startWallSeconds = now.wallSeconds;
    // Without a boot reading, -1 and an empty id make clockElapsed fall back on the wall time.
    resumed.startBootMilliseconds = now.bootMilliseconds.value_or(-1);
    resumed.bootId = now.bootMilliseconds ? now.bootId : std::string();
    return resumed;
}

RoundClock clockWithMinutes(const RoundClock& clock, int minutes) {
    RoundClock changed = clock;
    // The minutes are a change, not a new length: 3000 seconds with 5 become 3300, and with -60
    // they stop at 0. The upper limit equals the one in parseRoundClockText, so a changed length
    // can be read back.
    changed.lengthSeconds =
        std::clamp(clock.lengthSeconds + minutes * 60, 0, 2 * MaxRoundMinutes * 60);
    return changed;
}

std::string roundClockFileName(std::string_view code) {
    return asciiUpper(code) + std::string(ClockFileSuffix);
}

std::string roundClockText(const RoundClock& clock) {
    ItemWriter out;
    out.integer(clock.round)
        .integer(clock.lengthSeconds)
        .integer(clock.elapsedBefore)
        .integer(clock.running ? 1 : 0)
        .integer(clock.startWallSeconds)
        .integer(clock.startBootMilliseconds)
        .text(clock.bootId)
        .endLine();
    return out.take();
}

std::optional<RoundClock> parseRoundClockText(std::string_view bytes, int maxRounds) {
    ItemReader in(decodeFileText(bytes));
    RoundClock clock;
    auto round = in.readInt(1, std::max(1, maxRounds));
    auto length = in.readInt(0, 2 * MaxRoundMinutes * 60);
    auto elapsed = readWhole(in, 0, MaxElapsedMilliseconds);
    auto running = in.readInt(0, 1);
    auto startWall = readWhole(in, -1e12, 1e12);
    // The lower bound lets through the -1 that resumedClock stores when there is no boot reading.
    auto startBoot = readWhole(in, -1, 1e15);
    auto bootId = in.readText();
    // The items were read in the order roundClockText writes them; one bad item refuses the whole
    // clock rather than leaving a half-filled one.
    if (!round || !length || !elapsed || !running || !startWall || !startBoot || !bootId ||
        bootId->size() > MaxBootIdLength) {
        return std::nullopt;
    }
    clock.round = *round;
    clock.lengthSeconds = *length;
    clock.elapsedBefore = *elapsed;
    clock.running = *running == 1;
    clock.startWallSeconds = *startWall;
    clock.startBootMilliseconds = *startBoot;
    clock.bootId = *bootId;
    return clock;
}

RoundClock ReadRoundClock(const Tournament& tournament, Services& services) {
    auto path = findFileNoCase(services.fs, services.workDir, roundClockFileName(tournament.code));
    if (!path) return {};
    auto bytes = services.fs.readFile(*path);
    // A clock that cannot be read, is too large or does not parse gives a default clock without a
    // message, just like a missing file.
    if (!bytes || bytes->size() > ExchangeFileLimit) return {};
    return parseRoundClockText(*bytes, tournament.setup.maxRounds).value_or(RoundClock{});
}

RoundClock CurrentRoundClock(const Tournament& tournament, Services& services) {
    RoundClock clock = ReadRoundClock(tournament, services);
    // A clock left from another round must not time this one; after a new draw the old file is
    // thus ignored until it is replaced.
    if (clock.round != tournament.roundState.currentRound) return {};
    return clock;
}

bool WriteRoundClock(const Tournament& tournament, Services& services, const RoundClock& clock) {
    const std::string path = services.workPath(roundClockFileName(tournament.code));
    if (IoResult r = replaceFileAtomically(services.fs, path, roundClockText(clock)); !r) {
        services.dialogs.message("The round clock could not be saved.\n" + r.message, Buttons::Ok,
                                 Icon::Critical, "Round clock");
        return false;
    }
    return true;
}

}  // namespace quorvane
