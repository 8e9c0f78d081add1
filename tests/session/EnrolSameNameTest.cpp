#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "session/PlayerRegister.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

// An open tournament of four players ("Player 1" .. "Player 4"), Auto Save on.
class EnrolSameName : public ::testing::Test, public test::Harness<> {
protected:
    void SetUp() override {
        t.code = "R100";
        t.roundState.partnerCode = "R100";
        t.setup.name = "Spring Open";
        t.setup.maxRounds = 8;
        BuildFileNames(t);
        t.session.tournamentLoaded = true;
        t.sizeArrays();
        for (int p = 1; p <= 4; ++p)
            t.players.push_back({p, "Player " + std::to_string(p), 0, 0, 0, ""});
    }
    EnterResult enrol(const std::string& name) {
        PlayerEntry entry = resetEntry(t);
        entry.name = name;
        return EnterRegister(t, services, RegisterMode::Enrol, entry, true);
    }

    Tournament t;
};

// A name already enrolled, whatever the case of its letters and the blanks around it, is asked
// about first; Yes enrols the second player of that name, No enrols nobody and writes nothing.
TEST_F(EnrolSameName, ANameAlreadyEnrolledIsAskedAboutFirst) {
    struct Case {
        const char* typed;
        Button answer;         // to the question, when one is asked
        const char* question;  // "" when none is asked
        bool enrolled;
    };
    const Case cases[] = {
        {"Player 3", Button::No, "Player 3 is already player 3. Enrol another Player 3?", false},
        {"player 3", Button::No, "Player 3 is already player 3. Enrol another player 3?", false},
        {" Player 2  ", Button::No, "Player 2 is already player 2. Enrol another  Player 2  ?",
         false},
        {"Player 3", Button::Yes, "Player 3 is already player 3. Enrol another Player 3?", true},
        {"Player 33", Button::No, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        t.players.resize(4);
        std::filesystem::remove(dir.file(t.files.players));
        dialogs.clearShown();
        if (*c.question) dialogs.answerNext(c.answer);
        const EnterResult r = enrol(c.typed);
        if (*c.question) {
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].text, c.question);
            EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::YesNo);
            EXPECT_EQ(dialogs.shown()[0].icon, Icon::Question);
        } else {
            EXPECT_TRUE(dialogs.shown().empty());
        }
        EXPECT_EQ(r.status, c.enrolled ? EnterStatus::Done : EnterStatus::Stopped);
        EXPECT_EQ(t.playerRecordCount(), c.enrolled ? 5 : 4);
        EXPECT_EQ(dir.exists(t.files.players), c.enrolled);
    }
}

// No to the question while round 1 is drawn leaves round 1 as it was: the late enrolment's own
// question is never reached.
TEST_F(EnrolSameName, NoKeepsTheDrawnRoundOne) {
    for (int table = 1; table <= 2; ++table) {
        t.matchTable.set(1, TableNumber, table, table);
        t.matchTable.set(1, PlayerA, table, 2 * table - 1);
        t.matchTable.set(1, PlayerB, table, 2 * table);
    }
    t.roundState.currentRound = 1;
    dialogs.answerNext(Button::No);
    EXPECT_EQ(enrol("Player 1").status, EnterStatus::Stopped);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(t.roundState.currentRound, 1);
    EXPECT_EQ(t.matchTable.get(1, PlayerB, 2), 4);
    EXPECT_EQ(t.playerRecordCount(), 4);
}

}  // namespace
}  // namespace quorvane
