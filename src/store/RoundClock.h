#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "platform/Services.h"

namespace quorvane {

// The length of a round when the director gives none, in minutes.
inline constexpr int DefaultRoundMinutes = 50;
// The longest round the clock runs, and the most minutes one addition changes it by.
inline constexpr int MaxRoundMinutes = 600;
// The time left at which the clock turns amber, in seconds.
inline constexpr int ClockWarningSeconds = 5 * 60;

// The round clock: how long the round lasts and how much of it has run. While it runs, the time
// since its last start or resume is measured on the boot-time clock when the present moment is
// of the same boot, so setting the wall time does not move it; after a reboot (or without a
// boot-time clock) on the wall time. round 0: no clock.
struct RoundClock {
    int round = 0;
    int lengthSeconds = 0;              // the round's length with the minutes added or taken off
    std::int64_t elapsedBefore = 0;     // milliseconds run before the last start or resume
    bool running = false;               // false: paused
    std::int64_t startWallSeconds = 0;  // the last start or resume, as wall time
    std::int64_t startBootMilliseconds = -1;  // and on the boot-time clock (-1: none)
    std::string bootId;                       // the boot that clock counts

    bool exists() const { return round > 0; }
};

// How the clock looks: plain, amber from five minutes left, red once the time is up.
enum class ClockPhase { Running, Warning, TimeUp };

// The milliseconds the round has run at the moment.
std::int64_t clockElapsed(const RoundClock& clock, const ClockReading& now);
// The milliseconds left at the moment (negative: the extra time).
std::int64_t clockLeft(const RoundClock& clock, const ClockReading& now);
ClockPhase clockPhase(const RoundClock& clock, const ClockReading& now);
// The time left as "MM:SS" (whole seconds, rounded up, so a new round shows its full length);
// once it is up "Time +MM:SS" with the extra time. Minutes past 99 take more digits.
std::string clockText(const RoundClock& clock, const ClockReading& now);

// The clock started for a round of the given minutes at the moment.
RoundClock startedClock(int round, int minutes, const ClockReading& now);
// The clock stopped at the moment with the time it has run kept.
RoundClock pausedClock(const RoundClock& clock, const ClockReading& now);
// The clock running again from the moment.
RoundClock resumedClock(const RoundClock& clock, const ClockReading& now);
// The clock with minutes added to the round's length (negative: taken off; the length is never
// below 0).
RoundClock clockWithMinutes(const RoundClock& clock, int minutes);

// The clock file "<CODE>clok.dat" (ClockFileSuffix): one line of round, length in seconds,
// milliseconds run, running (1/0), the start's wall seconds, its boot-clock milliseconds (-1:
// none) and the boot's id.
std::string roundClockFileName(std::string_view code);
std::string roundClockText(const RoundClock& clock);
// nullopt when an item is missing or out of range.
std::optional<RoundClock> parseRoundClockText(std::string_view bytes, int maxRounds);

// The tournament's clock as its file holds it; a missing or unreadable file is no clock.
RoundClock ReadRoundClock(const Tournament& tournament, Services& services);
// The clock of the round being played: no clock when the file's clock is of another round.
RoundClock CurrentRoundClock(const Tournament& tournament, Services& services);
// Replaces the clock file atomically. A failed write shows a message and returns false.
bool WriteRoundClock(const Tournament& tournament, Services& services, const RoundClock& clock);

}  // namespace quorvane
