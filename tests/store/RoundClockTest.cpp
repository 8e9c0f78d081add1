#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "StoreTestSupport.h"
#include "store/RoundClock.h"

namespace quorvane {
namespace {

using test::sampleTournament;
using test::StoreFixture;

constexpr const char* Boot = "6a1f0b52-8c1e-4c55-9d57-3f0f2c1d9e01";

// A present moment: wall seconds and, when bootMs is not negative, the boot-time clock.
ClockReading at(std::int64_t wall, std::int64_t bootMs = -1, const char* boot = Boot) {
    ClockReading reading;
    reading.wallSeconds = wall;
    if (bootMs >= 0) {
        reading.bootMilliseconds = bootMs;
        reading.bootId = boot;
    }
    return reading;
}

// The director's round, step by step on one boot: what the projector shows after each step.
TEST(RoundClock, RunsPausesResumesAndCountsTheExtraTime) {
    constexpr std::int64_t Wall = 1'800'000'000;
    RoundClock clock = startedClock(3, 50, at(Wall, 1'000'000));
    struct Step {
        const char* what;
        std::int64_t seconds;  // since the start, on both clocks
        const char* shows;
        ClockPhase phase;
        enum { Look, Pause, Resume, AddFive, TakeTen } act = Look;
    };
    const Step steps[] = {
        {"started", 0, "50:00", ClockPhase::Running},
        {"a moment in, the full time still shows", 0, "50:00", ClockPhase::Running},
        {"ten minutes", 600, "40:00", ClockPhase::Running},
        {"paused at 15:00", 900, "35:00", ClockPhase::Running, Step::Pause},
        {"still paused a minute later", 960, "35:00", ClockPhase::Running},
        {"resumed at 20:00", 1200, "35:00", ClockPhase::Running, Step::Resume},
        {"five more minutes", 1200, "40:00", ClockPhase::Running, Step::AddFive},
        {"35 minutes later", 3300, "05:00", ClockPhase::Warning},
        {"ten minutes off", 3300, "Time +05:00", ClockPhase::TimeUp, Step::TakeTen},
        {"time up plus a minute more", 3360, "Time +06:00", ClockPhase::TimeUp},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const ClockReading now = at(Wall + step.seconds, 1'000'000 + step.seconds * 1000 + 1);
        switch (step.act) {
            case Step::Pause:
                clock = pausedClock(clock, now);
                break;
            case Step::Resume:
                clock = resumedClock(clock, now);
                break;
            case Step::AddFive:
                clock = clockWithMinutes(clock, 5);
                break;
            case Step::TakeTen:
                clock = clockWithMinutes(clock, -10);
                break;
            case Step::Look:
                break;
        }
        EXPECT_EQ(clockText(clock, now), step.shows);
        EXPECT_EQ(clockPhase(clock, now), step.phase);
    }
}

TEST(RoundClock, TurnsAmberAtFiveMinutesAndRedAtNought) {
    const RoundClock clock = startedClock(1, 10, at(0, 0));
    struct Case {
        std::int64_t milliseconds;
        const char* shows;
        ClockPhase phase;
    };
    const Case cases[] = {
        {299'999, "05:01", ClockPhase::Running},
        {300'000, "05:00", ClockPhase::Warning},
        {599'001, "00:01", ClockPhase::Warning},
        {600'000, "Time +00:00", ClockPhase::TimeUp},
        {660'999, "Time +01:00", ClockPhase::TimeUp},
        {6'600'000, "Time +100:00", ClockPhase::TimeUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(clockText(clock, at(0, c.milliseconds)), c.shows);
        EXPECT_EQ(clockPhase(clock, at(0, c.milliseconds)), c.phase);
    }
    EXPECT_EQ(clockText(clockWithMinutes(clock, -20), at(0, 0)), "Time +00:00");
}

// Within one boot the boot-time clock drives it: a wall time set forward or back moves nothing.
// After a reboot the boot-time clock starts again from 0 and only the wall time is left.
TEST(RoundClock, MeasuresOnTheBootClockWithinOneBootAndOnTheWallAfterAReboot) {
    const RoundClock clock = startedClock(2, 50, at(10'000, 5'000'000));
    struct Case {
        const char* what;
        ClockReading now;
        const char* shows;
    };
    const Case cases[] = {
        {"wall set two hours forward", at(10'600 + 7200, 5'600'000), "40:00"},
        {"wall set an hour back", at(10'600 - 3600, 5'600'000), "40:00"},
        {"rebooted: wall time", at(10'900, 30'000, "a-new-boot"), "35:00"},
        {"no boot clock now: wall time", at(10'900), "35:00"},
        {"rebooted, wall before the start", at(9'000, 30'000, "a-new-boot"), "50:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(clockText(clock, c.now), c.shows);
    }
    // A start without a boot clock (QUORVANE_NOW) is measured on the wall time only.
    const RoundClock fixed = startedClock(2, 50, at(10'000));
    EXPECT_EQ(clockText(fixed, at(10'600, 5'600'000)), "40:00");
}

TEST(RoundClockFile, KeepsEveryItemAndRefusesWhatItDidNotWrite) {
    RoundClock clock = startedClock(4, 45, at(1'800'000'123, 987'654'321));
    clock = clockWithMinutes(pausedClock(clock, at(1'800'000'200, 987'731'321)), 3);
    const std::string text = roundClockText(clock);
    EXPECT_EQ(text,
              "4,2880,77000,0,1800000123,987654321,\"6a1f0b52-8c1e-4c55-9d57-3f0f2c1d9e01\"\r\n");
    const std::optional<RoundClock> back = parseRoundClockText(text, 8);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(roundClockText(*back), text);

    for (const char* bad :
         {"", "4,2880,77000,0,1800000123,987654321\r\n",
          "9,2880,0,1,0,-1,\"\"\r\n",    // no such round
          "0,2880,0,1,0,-1,\"\"\r\n",    // no round
          "4,-60,0,1,0,-1,\"\"\r\n",     // a negative length
          "4,2880,-5,1,0,-1,\"\"\r\n",   // time run backwards
          "4,2880,0,2,0,-1,\"\"\r\n",    // neither running nor paused
          "4,2880,0.5,1,0,-1,\"\"\r\n",  // a part of a millisecond
          "4,2880,0,1,x,-1,\"\"\r\n", "\"4\",2880,0,1,0,-1,\"\"\r\n", "\x01\xff\xfe garbage"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseRoundClockText(bad, 8).has_value());
    }
}

// The clock survives a restart of the program: a new run reads the file and goes on counting.
// A missing or unreadable file is no clock, and a clock of an earlier round is not this round's.
TEST(RoundClockFile, ARestartedProgramReadsTheClockBack) {
    StoreFixture f;
    Tournament t = sampleTournament();  // round 2 being played
    f.clock.set(DateTime{2024, 3, 9, 14, 5, 0});
    f.clock.setBoot(Boot, 2'000'000);
    EXPECT_FALSE(ReadRoundClock(t, f.services).exists());
    ASSERT_TRUE(WriteRoundClock(t, f.services, startedClock(2, 50, f.clock.reading())));
    EXPECT_TRUE(f.dir.exists("T100clok.dat"));

    // Another run of the program, 12 minutes later, the wall time set wrong meanwhile.
    StoreFixture later;
    later.clock.set(DateTime{2024, 3, 9, 18, 0, 0});
    later.clock.setBoot(Boot, 2'720'000);
    Services services{later.fs, later.dialogs, later.clock, later.random, f.dir.path(), ""};
    const RoundClock read = CurrentRoundClock(t, services);
    ASSERT_TRUE(read.exists());
    EXPECT_EQ(clockText(read, later.clock.reading()), "38:00");

    t.roundState.currentRound = 3;
    EXPECT_FALSE(CurrentRoundClock(t, services).exists());
    EXPECT_TRUE(ReadRoundClock(t, services).exists());

    f.dir.write("T100clok.dat", "2,3000,0,1,17");
    EXPECT_FALSE(ReadRoundClock(t, services).exists());
    EXPECT_TRUE(later.dialogs.shown().empty());
}

// The file is replaced atomically: a program stopped at any step of the write leaves the old
// clock or the new one, never a clock it cannot read; a failed write says so and keeps the old.
TEST(RoundClockFile, IsReplacedWholeOrNotAtAll) {
    StoreFixture f;
    const Tournament t = sampleTournament();
    ASSERT_TRUE(WriteRoundClock(t, f.services, startedClock(2, 50, f.clock.reading())));
    const std::string before = f.dir.read("T100clok.dat");
    const std::string after = roundClockText(startedClock(2, 30, f.clock.reading()));
    f.fs.reset();
    ASSERT_TRUE(WriteRoundClock(t, f.services, startedClock(2, 30, f.clock.reading())));
    const int steps = f.fs.steps();
    ASSERT_GT(steps, 0);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        f.dir.write("T100clok.dat", before);
        f.fs.reset();
        f.fs.crashAtStep(step);
        EXPECT_THROW(WriteRoundClock(t, f.services, startedClock(2, 30, f.clock.reading())),
                     test::SimulatedCrash);
        const std::string left = f.dir.read("T100clok.dat");
        EXPECT_TRUE(left == before || left == after) << left;
    }
    f.dir.write("T100clok.dat", before);
    f.fs.reset();
    f.fs.failFromStep(1, ENOSPC);
    EXPECT_FALSE(WriteRoundClock(t, f.services, startedClock(2, 30, f.clock.reading())));
    ASSERT_EQ(f.dialogs.shown().size(), 1u);
    EXPECT_EQ(f.dialogs.shown()[0].text.rfind("The round clock could not be saved.\n", 0), 0u);
    EXPECT_EQ(f.dir.read("T100clok.dat"), before);
}

}  // namespace
}  // namespace quorvane
