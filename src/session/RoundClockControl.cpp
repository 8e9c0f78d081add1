/*
 * Carries out the start, pause, resume and add-minutes commands for the clock of the current
 * round. Each command checks its input and the clock's state, derives a new clock from the old
 * one, and passes it through saved, which writes it and returns it only when the write succeeded.
 * Nothing is cached between calls: the clock is fetched anew through CurrentRoundClock.
 */
#include "session/RoundClockControl.h"

#include <cstdlib>
#include <string>

namespace quorvane {

namespace {

std::string notStarted(const Tournament& tournament) {
    return "The round clock has not been started for round " +
           std::to_string(tournament.roundState.currentRound);
}

// The clock of the current round, or nullopt after the message that there is none.
std::optional<RoundClock> startedClockOf(const Tournament& tournament, Services& services) {
    RoundClock clock = CurrentRoundClock(tournament, services);
    if (!clock.exists()) {
        services.dialogs.message(notStarted(tournament));
        return std::nullopt;
    }
    return clock;
}

// The common last step of the four commands. A failed write gives nullopt, so a caller never shows
// a clock that was not stored.
std::optional<RoundClock> saved(const Tournament& tournament, Services& services,
                                const RoundClock& clock) {
    if (!WriteRoundClock(tournament, services, clock)) return std::nullopt;
    return clock;
}

}  // namespace

std::optional<RoundClock> StartRoundClock(const Tournament& tournament, Services& services,
                                          int minutes) {
    if (minutes < 1 || minutes > MaxRoundMinutes) {
        services.dialogs.message("A round lasts from 1 to " + std::to_string(MaxRoundMinutes) +
                                 " minutes");
        return std::nullopt;
    }
    const int round = tournament.roundState.currentRound;
    // The question is asked only when the current round has a clock, running or paused; any answer
    // but OK leaves it untouched.
    if (CurrentRoundClock(tournament, services).exists() &&
        services.dialogs.message("The round clock of round " + std::to_string(round) +
                                     " has been started.\nStart it again with the full time?",
                                 Buttons::OkCancel, Icon::Question) != Button::Ok) {
        return std::nullopt;
    }
    // The time is read after the question has been answered, so the wait at the dialog does not
    // shorten the round.
    return saved(tournament, services, startedClock(round, minutes, services.clock.reading()));
}

std::optional<RoundClock> PauseRoundClock(const Tournament& tournament, Services& services) {
    std::optional<RoundClock> clock = startedClockOf(tournament, services);
    if (!clock) return std::nullopt;
    // Pausing twice is refused before a new reading is taken, so the first pause stands.
    if (!clock->running) {
        services.dialogs.message("The round clock is paused already");
        return std::nullopt;
    }
    return saved(tournament, services, pausedClock(*clock, services.clock.reading()));
}

std::optional<RoundClock> ResumeRoundClock(const Tournament& tournament, Services& services) {
    std::optional<RoundClock> clock = startedClockOf(tournament, services);
    if (!clock) return std::nullopt;
    if (clock->running) {
        services.dialogs.message("The round clock is running already");
        return std::nullopt;
    }
    return saved(tournament, services, resumedClock(*clock, services.clock.reading()));
}

std::optional<RoundClock> AddRoundClockMinutes(const Tournament& tournament, Services& services,
                                               int minutes) {
    if (minutes == 0 || std::abs(minutes) > MaxRoundMinutes) {
        services.dialogs.message("Add from 1 to " + std::to_string(MaxRoundMinutes) +
                                 " minutes, or take them off with a minus sign");
        return std::nullopt;
    }
    std::optional<RoundClock> clock = startedClockOf(tournament, services);
    if (!clock) return std::nullopt;
    // Neither the running state nor the time is consulted, so minutes can be added to a paused
    // clock as well.
    return saved(tournament, services, clockWithMinutes(*clock, minutes));
}

}  // namespace quorvane
