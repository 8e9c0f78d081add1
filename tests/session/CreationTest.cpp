/*
 * Follows the creation of a tournament from the typed answers to the files on disk. The
 * take...Answer functions judge one typed text, and the ask... functions repeat a question until
 * the answer is accepted or abandoned. The choices are gathered in a Creation, from which the
 * summary, the setup and the files are made. writeCreation may replace the code in the Creation it
 * is given, so the tests read the code again afterwards. Tests that draw codes seed the random
 * source first, so that a draw can be repeated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "TestSupport.h"
#include "session/Creation.h"
#include "store/TournamentStore.h"

namespace quorvane {
namespace {

// A scratch folder whose file system can be told to fail on a chosen name, through fs.failWhen.
struct Folder : test::Harness<test::FaultyFileSystem> {
    // Names at the top level of the folder, without the bookkeeping files of the save routine, so
    // a test can compare the complete set of tournament files. Subfolders are not searched.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (!test::isSaveBookkeeping(name)) names.insert(name);
        }
        return names;
    }
};

// The fields not set here keep their defaults, so rated, sanctioned and conversion are off in the
// expected summary. The fixed codes K512 and B207 let the tests name the files in advance.
Creation sample(bool doubleTournament = false) {
    Creation c;
    c.code = "K512";
    c.name = "Spring Open";
    c.maxRounds = 12;
    if (doubleTournament) {
        c.doubleTournament = true;
        c.secondCode = "B207";
    }
    return c;
}

// Cancel and an empty text both abandon the creation. A name needs three characters, blanks
// included, and is cut to 20: "Spring Open Championship" is stored as "Spring Open Champion".
// Cutting also counts characters, so the long accented name keeps 20 characters in 21 bytes.
TEST(CreationAnswers, TournamentName) {
    struct Case {
        std::optional<std::string> typed;
        Answer outcome;
        std::string stored;
    } cases[] = {
        {std::nullopt, Answer::Abandon, ""},
        {"", Answer::Abandon, ""},
        {"ab", Answer::AskAgain, ""},
        {"abc", Answer::Accepted, "abc"},
        {" a ", Answer::Accepted, " a "},
        {"Spring Open Championship", Answer::Accepted, "Spring Open Champion"},
        {"12345678901234567890", Answer::Accepted, "12345678901234567890"},
        // Characters, not bytes: two letters are too short even when they take four bytes.
        {"\xc3\x85\xc3\xb8", Answer::AskAgain, ""},
        {"\xc3\x85ge", Answer::Accepted, "\xc3\x85ge"},
        {"\xc3\x85"
         "bcdefghijklmnopqrstuvwxyz",
         Answer::Accepted,
         "\xc3\x85"
         "bcdefghijklmnopqrst"},
        {"Big \"Cup\"", Answer::AskAgain, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or("<cancel>"));
        TextAnswer answer = takeNameAnswer(c.typed);
        EXPECT_EQ(answer.outcome, c.outcome);
        // The value is compared for accepted answers only; what it holds after the other outcomes
        // is left open.
        if (c.outcome == Answer::Accepted) {
            EXPECT_EQ(answer.value, c.stored);
        }
    }
}

// Numbers are brought into the range 8 to 20 and lose their fraction: 5 becomes 8, 25 becomes 20
// and 12.7 becomes 12. 1e400 is too large for a double but still counts as a large number and
// gives 20. Text that is not a number to its end, such as "12,7" or "1e", is asked again.
TEST(CreationAnswers, MaximumRounds) {
    struct Case {
        std::optional<std::string> typed;
        Answer outcome;
        int stored;
    } cases[] = {
        {"5", Answer::Accepted, 8},     {"25", Answer::Accepted, 20},
        {"12.7", Answer::Accepted, 12}, {"8", Answer::Accepted, 8},
        {"20", Answer::Accepted, 20},   {" 10 ", Answer::Accepted, 10},
        {"-3", Answer::Accepted, 8},    {"1e400", Answer::Accepted, 20},
        {"9.99", Answer::Accepted, 9},  {"ten", Answer::AskAgain, 0},
        {"12,7", Answer::AskAgain, 0},  {"1e", Answer::AskAgain, 0},
        {"", Answer::Abandon, 0},       {std::nullopt, Answer::Abandon, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or("<cancel>"));
        NumberAnswer answer = takeMaxRoundsAnswer(c.typed);
        EXPECT_EQ(answer.outcome, c.outcome);
        if (c.outcome == Answer::Accepted) {
            EXPECT_EQ(answer.value, c.stored);
        }
    }
}

// The two answers follow different rules. An event number loses the blanks at both ends, is cut to
// ten characters, and abandons when empty. A number system loses only its leading blanks, is
// refused when too long, and falls back to "DC-Number" when empty or cancelled.
TEST(CreationAnswers, EventNumberAndNumberSystem) {
    EXPECT_EQ(takeEventNumberAnswer("  EV 123  ").value, "EV 123");
    EXPECT_EQ(takeEventNumberAnswer(" 123456789012 ").value, "1234567890");
    EXPECT_EQ(takeEventNumberAnswer("").outcome, Answer::Abandon);
    EXPECT_EQ(takeEventNumberAnswer(std::nullopt).outcome, Answer::Abandon);

    struct Case {
        std::optional<std::string> typed;
        Answer outcome;
        std::string stored;
        std::string message;
    } cases[] = {
        {std::nullopt, Answer::Accepted, "DC-Number", ""},
        {"", Answer::Accepted, "DC-Number", ""},
        {"  WPN", Answer::Accepted, "WPN", ""},
        {"WPN  ", Answer::Accepted, "WPN  ", ""},
        {"ABCDEFGHIJ", Answer::Accepted, "ABCDEFGHIJ", ""},
        {"ABCDEFGHIJK", Answer::AskAgain, "", "Too long (max 10 characters)"},
        // The length as typed counts, leading blanks included.
        {"  ABCDEFGHI", Answer::AskAgain, "", "Too long (max 10 characters)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or("<cancel>"));
        TextAnswer answer = takeNumberSystemAnswer(c.typed);
        EXPECT_EQ(answer.outcome, c.outcome);
        // Here the value is compared for each outcome, so a refused answer must come back with an
        // empty text.
        EXPECT_EQ(answer.value, c.stored);
        EXPECT_EQ(answer.message, c.message);
    }
}

// The scripted answers are used up in order, one for each time the question is put. Two prompts
// therefore mean one refusal followed by one accepted answer.
TEST(CreationQuestions, AreAskedAgainUntilAccepted) {
    ScriptedDialogs dialogs;
    dialogs.answerInput("ab");
    dialogs.answerInput("Spring Open");
    EXPECT_EQ(askTournamentName(dialogs), "Spring Open");
    EXPECT_EQ(dialogs.prompts(), std::vector<std::string>(2, NamePrompt));
    // A name that is too short is asked again without a message, unlike the number system below.
    EXPECT_TRUE(dialogs.shown().empty());

    // This clears the recorded prompts as well as the messages; without it the count of 2 below
    // would include the name questions.
    dialogs.clearShown();
    dialogs.answerInput("many");
    dialogs.answerInput("12.7");
    EXPECT_EQ(askMaxRounds(dialogs, true), 12);
    EXPECT_EQ(dialogs.prompts().size(), 2u);
    EXPECT_EQ(dialogs.prompts()[0],
              "Maximum number of rounds needed in each tournament\n"
              "The number influences the speed of the program\n"
              "THIS NUMBER CAN NOT BE INCREASED LATER");

    dialogs.clearShown();
    dialogs.answerInput("");
    // An abandoned question returns no value, which differs from the lowest number allowed, 8.
    EXPECT_EQ(askMaxRounds(dialogs, false), std::nullopt);

    dialogs.clearShown();
    dialogs.answerInput("ABCDEFGHIJK");
    dialogs.answerInput("");
    // The first answer has eleven characters and brings up the message; the empty second one gives
    // the default.
    EXPECT_EQ(askNumberSystemName(dialogs), "DC-Number");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Too long (max 10 characters)");
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::None);
    EXPECT_EQ(dialogs.prompts().size(), 2u);
}

TEST(TournamentCodes, AreALetterAndAThreeDigitNumber) {
    Folder f;
    // The fixed seed makes the 5000 draws the same in each run, so reaching all 26 letters and
    // both ends of the range is not left to chance.
    f.random.seed(11);
    std::set<char> letters;
    // Each starts at the opposite end of the range, so only codes really drawn can bring them to
    // 100 and 999.
    int lowest = 999, highest = 100;
    for (int i = 0; i < 5000; ++i) {
        std::string code = makeTournamentCode(f.services);
        ASSERT_EQ(code.size(), 4u) << code;
        ASSERT_TRUE(code[0] >= 'A' && code[0] <= 'Z') << code;
        int number = std::stoi(code.substr(1));
        lowest = std::min(lowest, number);
        highest = std::max(highest, number);
        letters.insert(code[0]);
    }
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_EQ(lowest, 100);
    EXPECT_EQ(highest, 999);
}

TEST(TournamentCodes, NeverNameAnExistingTournamentOrTheFirstCode) {
    Folder f;
    f.random.seed(5);
    const std::string first = makeTournamentCode(f.services);
    // The same seed would produce the same code again, so a different result shows that the code
    // passed as second argument was skipped.
    f.random.seed(5);
    EXPECT_NE(makeTournamentCode(f.services, first), first);

    // A round state file of that code, in whatever case, makes the code taken.
    f.dir.write(first + "RUND.DAT", "0\r\n");
    // Seeded again so that the draw meets the code whose file now exists. The file has an
    // upper-case ending, unlike the names writeCreation uses.
    f.random.seed(5);
    const std::string next = makeTournamentCode(f.services);
    EXPECT_NE(next, first);
    EXPECT_TRUE(tournamentCodeTaken(f.services, first));
    EXPECT_FALSE(tournamentCodeTaken(f.services, next));
}

TEST(CreationSummary, ShowsTheChoicesLineByLine) {
    Creation single = sample();
    EXPECT_EQ(creationSummary(single), (std::vector<std::string>{
                                           " Tournament Code            K512",
                                           "",
                                           " Tournament Name: Spring Open",
                                           "",
                                           " Maximum number of rounds   12",
                                           " Rated tournamnt            No",
                                           " Sanctioned Tournament      No",
                                           " Points Conversion          No",
                                       }));
    // The fuller choices add two lines to the summary, the second code and the sanctioned event
    // number.
    Creation full = sample(true);
    full.rated = full.sanctioned = full.pointsConversion = true;
    full.eventNumber = "EV123";
    EXPECT_EQ(creationSummary(full), (std::vector<std::string>{
                                         " Tournament Code            K512",
                                         " Tournament Code 2          B207",
                                         "",
                                         " Tournament Name: Spring Open",
                                         "",
                                         " Maximum number of rounds   12",
                                         " Rated tournament           Yes",
                                         " Sanctioned Tournament      Yes",
                                         " Sanctioned Event Number    EV123",
                                         " Points Conversion          Yes",
                                     }));
    EXPECT_EQ(creationCompleteText(single),
              "OK, The default data files are ready.\n"
              "Tournament Code K512 (Please write it down)\n\n"
              "Important: Check the Setup menu as the first thing. ");
    EXPECT_EQ(creationCompleteText(full),
              "OK, The default data files are ready.\n"
              "Tournament Codes K512 / B207 (Please write it down)\n\n"
              "Important: Check the Setup menu as the first thing. ");
}

// Under plain scoring a draw gives 1 point and the conversion points stay 0. Under conversion a
// draw gives 5, and the points of both players add up to ten: 8+2 for a 2-1 and 7+3 for a 1-0. The
// number of rounds starts at 8, even with a maximum of 12.
TEST(CreatedSetup, HoldsTheDefaultsOfTheScoringSystem) {
    TournamentSetup plain = createdSetup(sample());
    EXPECT_EQ(plain.name, "Spring Open");
    EXPECT_EQ(plain.maxRounds, 12);
    EXPECT_EQ(plain.rounds, 8);
    EXPECT_EQ(plain.pointsConversion, 0);
    EXPECT_EQ(plain.pointsDraw, 1);
    EXPECT_EQ(plain.pointsWin20, 0);
    EXPECT_EQ(plain.pointsLoss01, 0);
    EXPECT_EQ(plain.numberSystemName, "");
    EXPECT_EQ(plain.eventNumber, "");

    Creation c = sample();
    c.pointsConversion = c.sanctioned = c.rated = true;
    c.eventNumber = "EV1";
    c.numberSystemName = "DC-Number";
    TournamentSetup conv = createdSetup(c);
    EXPECT_EQ(conv.pointsConversion, 1);
    EXPECT_EQ(conv.pointsDraw, 5);
    EXPECT_EQ((std::vector<int>{conv.pointsWin20, conv.pointsWin21, conv.pointsLoss12,
                                conv.pointsWin10, conv.pointsLoss01}),
              (std::vector<int>{10, 8, 2, 7, 3}));
    EXPECT_EQ(conv.rated, 1);
    EXPECT_EQ(conv.sanctioned, 1);
    EXPECT_EQ(conv.eventNumber, "EV1");
    EXPECT_EQ(conv.numberSystemName, "DC-Number");
}

TEST(WriteCreation, WritesTheRoundStateAndSetupOfOneCode) {
    Folder f;
    Creation c = sample();
    ASSERT_TRUE(writeCreation(c, f.services));
    EXPECT_EQ(f.files(), (std::set<std::string>{"K512rund.dat", "K512fast.dat"}));
    // A single tournament names its own code as partner, and the last value is 0.
    EXPECT_EQ(f.dir.read("K512rund.dat"), "0\r\n0\r\n0\r\n\"K512\"\r\n0\r\n");
    EXPECT_EQ(f.dir.read("K512fast.dat"), test::testData("setup/K512fast.dat"));
    EXPECT_TRUE(f.dialogs.shown().empty());
}

// Each round state names the other code as partner. The last value tells the halves apart, 0 in
// the first file and 2 in the second, while the setup files are identical.
TEST(WriteCreation, DoubleTournamentsNameEachOtherAsPartners) {
    Folder f;
    Creation c = sample(true);
    c.sanctioned = true;
    c.eventNumber = "EV123";
    c.numberSystemName = "DC-Number";
    ASSERT_TRUE(writeCreation(c, f.services));
    EXPECT_EQ(f.files(), (std::set<std::string>{"K512rund.dat", "K512fast.dat", "B207rund.dat",
                                                "B207fast.dat"}));
    EXPECT_EQ(f.dir.read("K512rund.dat"), "0\r\n0\r\n0\r\n\"B207\"\r\n0\r\n");
    EXPECT_EQ(f.dir.read("B207rund.dat"), "0\r\n0\r\n0\r\n\"K512\"\r\n2\r\n");
    EXPECT_EQ(f.dir.read("B207fast.dat"), f.dir.read("K512fast.dat"));
    EXPECT_EQ(f.dir.read("K512fast.dat"), setupFileText(createdSetup(c)));
}

TEST(WriteCreation, AFailedWriteLeavesNoFileOfEitherCode) {
    Folder f;
    // The failure strikes a setup file of the second code, and the files of the first code must be
    // gone as well. Half of a double tournament would name a partner that does not exist.
    f.fs.failWhen = "B207fast";
    Creation c = sample(true);
    EXPECT_FALSE(writeCreation(c, f.services));
    EXPECT_TRUE(f.files().empty());
    ASSERT_FALSE(f.dialogs.shown().empty());
    EXPECT_EQ(f.dialogs.shown().back().icon, Icon::Critical);
}

TEST(WriteCreation, NeverOverwritesATournamentMadeMeanwhile) {
    Folder f;
    f.dir.write("K512rund.dat", "3\r\n2\r\n0\r\n\"K512\"\r\n0\r\n");
    Creation c = sample();
    // K512 is taken by the time of writing, so writeCreation succeeds under another code and puts
    // it into c. The existing round state keeps its content, and no setup file is added beside it.
    ASSERT_TRUE(writeCreation(c, f.services));
    EXPECT_NE(c.code, "K512");
    EXPECT_EQ(f.dir.read("K512rund.dat"), "3\r\n2\r\n0\r\n\"K512\"\r\n0\r\n");
    EXPECT_FALSE(f.dir.exists("K512fast.dat"));
    EXPECT_TRUE(f.dir.exists(c.code + "rund.dat"));
    EXPECT_TRUE(f.dir.exists(c.code + "fast.dat"));
}

TEST(WriteCreation, NeverTakesACodeThatAnyFileStillNames) {
    // A stray file of a code, in any case, keeps the code from a new tournament: its players,
    // results, history or logs would otherwise become the new tournament's.
    const struct {
        // A path inside the scratch folder; "K512hist/1.dat" tests a folder that carries the code.
        std::string stray;
        bool taken;
    } cases[] = {
        {"K512delt.dat", true},
        {"k512KAMP.DAT", true},
        {"K512Skem.dat", true},
        {"K512slut.dat", true},
        {"K512FAST.dat", true},
        {"K512rund.dat", true},
        {"K512.lock", true},
        {"K512jour.dat", true},
        {"K512DROP.DAT", true},
        {"K512hist/1.dat", true},
        {"K512hist04.dat", true},
        {"K512audt.dat", true},
        {"K512clok.dat", true},
        {"K512repo.dat", true},
        {"k512poff.dat", true},
        {"RQRVK512.DAT", true},
        {"rqrvk512.dat", true},
        {"K512delt.dat.tmp~", true},
        // Files of other codes and other programs leave the code free.
        {"K513delt.dat", false},
        {"XK512delt.dat", false},
        {"K512.txt", false},
        {"RQRVK513.DAT", false},
        {"K51delt.dat", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stray);
        Folder f;
        f.dir.write(c.stray, "1\r\n\"Stray Player\"\r\n");
        // Asked before writeCreation runs, since that call may itself create files for K512 and
        // make the code taken.
        EXPECT_EQ(tournamentCodeTaken(f.services, "K512"), c.taken);
        Creation creation = sample();
        ASSERT_TRUE(writeCreation(creation, f.services));
        // Works in both directions: a taken code must be replaced, and a free one must be kept.
        // "K51delt.dat" and "XK512delt.dat" resemble the code but do not block it.
        EXPECT_EQ(creation.code != "K512", c.taken);
        EXPECT_EQ(f.dir.read(c.stray), "1\r\n\"Stray Player\"\r\n");
        EXPECT_TRUE(f.dir.exists(creation.code + "rund.dat"));
        EXPECT_TRUE(f.dir.exists(creation.code + "fast.dat"));
    }
}

// Here the stray file is not a round state, so drawing a code has to look at the other file names
// too.
TEST(TournamentCodes, SkipAnyCodeWithAStrayFile) {
    Folder f;
    f.random.seed(5);
    const std::string first = makeTournamentCode(f.services);
    f.dir.write(first + "delt.dat", "1\r\n\"Stray Player\"\r\n");
    f.random.seed(5);
    const std::string next = makeTournamentCode(f.services);
    EXPECT_NE(next, first);
    f.random.seed(5);
    // With the code of the second draw excluded as well, the search must still pass over the first
    // one, whose file is on disk.
    EXPECT_NE(makeTournamentCode(f.services, next), first);
}

}  // namespace
}  // namespace quorvane
