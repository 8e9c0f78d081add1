/*
 * Checks the manual behind the ReadMe menu: its captions, titles and line widths, and whether what
 * the pages say agrees with the program. For the latter, the expected phrases are built from
 * constants and file names, or the examples printed on a page are run through the code they
 * describe, such as readPlayerImport. A change to either side alone then fails here. The helpers
 * pageAt, bodyText and fixedLines fetch a page and turn it into text to search. Pages behind the
 * manual's own are found by caption or counted from ReadMeItemCount.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/DcFiles.h"
#include "exchange/PlayerImport.h"
#include "exchange/PlayoffFile.h"
#include "exchange/ResultImport.h"
#include "help/ReadMe.h"
#include "model/Constants.h"
#include "pairing/Draw.h"
#include "pairing/Standings.h"
#include "results/Results.h"

namespace quorvane {
namespace {

// One expected menu entry. A null title marks a separator, which has the caption "-" and no page;
// other titles keep the leading blank they are printed with.
struct MenuRow {
    int index;
    const char* caption;
    const char* title;
};

// The ReadMe menu as the director sees it, separators included.
const MenuRow Menu[] = {
    {0, "Introduction", " Introduction"},
    {1, "Tournament Organization", " Organizing the tournament"},
    {2, "-", nullptr},
    {3, "Swiss Algorithms", " Swiss algorithms supported. Short definition."},
    {4, "Choice of Swiss", " Classic Swiss"},
    {5, "Match Points", " Match Points"},
    {6, "Resistance Points", " Resistance Points"},
    {7, "-", nullptr},
    {8, "Tournament Creation", " Tournament Creation"},
    {9, "Tournament Setup", " Tournament Setup"},
    {10, "-", nullptr},
    {11, "Entry of players (keyboard)", " Entry of players (see also entry via diskette)"},
    {12, "Entry of players (diskette)", " Entry of players recorded on diskette"},
    {13, "Change/Delete players", " Change player data"},
    {14, "-", nullptr},
    {15, "Entry of match results", " Entry of match results"},
    {16, "-", nullptr},
    {17, "Playoff Single Elim", " Single Elimination playoff"},
    {18, "-", nullptr},
    {19, "Sanctioned Output", " Output to Sanctioning Office"},
    {20, "-", nullptr},
    {21, "Double Tournament", " Double Tournament"},
    {22, "-", nullptr},
    {23, "Inquiries", " Inquiries"},
    {24, "-", nullptr},
    {25, "Printing", " Printing"},
    {26, "-", nullptr},
    {27, "Program design", " Program design."},
    {28, "-", nullptr},
    {29, "Keys at the desk", " Keys at the desk"},
    {30, "-", nullptr},
    {31, "Result slips", " Result slips"},
    {32, "Tables still playing", " Tables still playing"},
    {33, "-", nullptr},
    {34, "Explained standings", " Explained standings"},
    {35, "-", nullptr},
    {36, "Publishing", " Publishing"},
    {37, "-", nullptr},
    {38, "Playoff to the final", " Playoff to the final"},
    {39, "-", nullptr},
    {40, "Round history", " Round history"},
    {41, "-", nullptr},
    {42, "Projector and round clock", " Projector and round clock"},
    {43, "-", nullptr},
    {44, "Changing pairings", " Changing pairings"},
    {45, "-", nullptr},
    {46, "Venue network", " Venue network"},
};

// Uses EXPECT_TRUE because ASSERT macros return without a value and cannot stand in a function
// that returns a page. A missing page is reported with its index, and the caller goes on with an
// empty one.
ReadMePage pageAt(int index) {
    std::optional<ReadMePage> page = readMePage(index);
    EXPECT_TRUE(page.has_value()) << index;
    return page.value_or(ReadMePage{});
}

// Joins the body without the title. Each line ends in a line feed, so a phrase is found only if it
// stands within one line of the page; rewrapping a paragraph can fail a search.
std::string bodyText(const ReadMePage& page) {
    std::string text;
    for (const PageLine& line : page.body) text += line.text + '\n';
    return text;
}

// The texts of the lines in the fixed-pitch face, without their leading blanks.
std::vector<std::string> fixedLines(const ReadMePage& page) {
    // Lines in other styles are passed over, so the indexes of the result count fixed-pitch lines
    // and not lines of the page.
    std::vector<std::string> lines;
    for (const PageLine& line : page.body) {
        if (line.style != PageLineStyle::FixedPitch) continue;
        const std::size_t start = line.text.find_first_not_of(' ');
        // A blank line is kept as an empty string and still counts. The test for npos is needed
        // because substr throws when it starts past the end.
        lines.push_back(start == std::string::npos ? "" : line.text.substr(start));
    }
    return lines;
}

TEST(ReadMeMenu, EveryIndexHasItsCaptionAndPrintsItsTitle) {
    // A new menu item needs a row in the table above: 47 rows now, with the indexes 0 to 46.
    ASSERT_EQ(std::size(Menu), static_cast<std::size_t>(ReadMeMenuItems));
    for (const MenuRow& row : Menu) {
        SCOPED_TRACE(row.index);
        EXPECT_STREQ(readMeMenuCaption(row.index), row.caption);
        // For a separator the check ends here, as there is no page to fetch.
        if (!row.title) {
            EXPECT_TRUE(isReadMeSeparator(row.index));
            EXPECT_FALSE(readMePage(row.index).has_value());
            continue;
        }
        const ReadMePage page = pageAt(row.index);
        const std::vector<PageLine> lines = printedLines(page);
        // The printed page opens with an empty line, the title and another empty line, and at
        // least one line of body must follow. The assertion also guards the indexes below.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0].text, "");
        EXPECT_EQ(lines[1].text, row.title);
        EXPECT_EQ(lines[1].style, PageLineStyle::Title);
        EXPECT_EQ(lines[2].text, "");
        EXPECT_FALSE(page.body.empty());
        // Starts at 3 to pass over the heading. A line that is not empty begins with a blank as
        // its left margin; an empty one has no first character to look at.
        for (std::size_t i = 3; i < lines.size(); ++i) {
            if (!lines[i].text.empty()) {
                EXPECT_EQ(lines[i].text[0], ' ') << lines[i].text;
            }
            // The window is about 85 characters of Arial wide.
            EXPECT_LE(lines[i].text.size(), 84u) << lines[i].text;
        }
        // Of the pages reached from the menu, the organizing page alone carries a button, which
        // leads to its second part.
        EXPECT_EQ(page.button,
                  row.index == OrganizingPageIndex ? PageButton::Next : PageButton::None);
    }
    // The index just below and the one just above the valid range give no page.
    EXPECT_FALSE(readMePage(-1).has_value());
    EXPECT_FALSE(readMePage(ReadMeMenuItems).has_value());
}

TEST(ReadMeMenu, EveryFixedPitchListIsIndentedByTwoBlanks) {
    for (int index = 0; index < ReadMeMenuItems; ++index) {
        std::optional<ReadMePage> page = readMePage(index);
        if (!page) continue;
        for (const PageLine& line : page->body) {
            // Empty lines are left out, since find_first_not_of would give npos for them instead
            // of an indent.
            if (line.style != PageLineStyle::FixedPitch || line.text.empty()) continue;
            // The indent is counted in the body here. The tests below that go through printedLines
            // expect 3, as printing puts one more blank in front.
            EXPECT_EQ(line.text.find_first_not_of(' '), 2u) << index << ": \"" << line.text << '"';
        }
    }
}

TEST(ReadMeMenu, OrganizingPagesLeadToEachOther) {
    EXPECT_EQ(organizingPage1().button, PageButton::Next);
    // The second part is not in the menu, so its title is checked here and not in the table. Next
    // and Back link the two parts.
    EXPECT_EQ(printedLines(organizingPage2())[1].text, " Organizing a tournament, part 2");
    EXPECT_EQ(organizingPage2().button, PageButton::Back);
}

TEST(ReadMeFacts, IntroductionNamesTheCapacity) {
    const std::string text = bodyText(pageAt(0));
    // Built from the constants, so raising a limit without rewriting the page fails here.
    const std::string capacity = std::to_string(ProgramCapacity) + " players, double tournament, " +
                                 std::to_string(MaxRoundsLimit) + " rounds each";
    EXPECT_NE(text.find(capacity), std::string::npos) << text;
    EXPECT_NE(text.find("Courier 10-pitch"), std::string::npos);
    EXPECT_NE(text.find("Letter or A4"), std::string::npos);
}

TEST(ReadMeFacts, SwissPagesGiveTheMinimumAndTheRoundsFormula) {
    EXPECT_NE(bodyText(pageAt(3)).find("Minimum number of active players = number of rounds x 2"),
              std::string::npos);
    EXPECT_NE(bodyText(pageAt(4)).find("5 + (Players / 10)"), std::string::npos);
    // The same range of rounds is stated on two pages, the choice of Swiss and the tournament
    // creation, and both must follow the constants.
    const std::string rounds =
        "(" + std::to_string(MinMaxRounds) + " to " + std::to_string(MaxRoundsLimit) + ")";
    EXPECT_NE(bodyText(pageAt(4)).find(rounds), std::string::npos);
    EXPECT_NE(bodyText(pageAt(8)).find(rounds), std::string::npos);
}

TEST(ReadMeFacts, MinimumPlayersIsTheRuleTheDrawApplies) {
    // The rule has to be on the page before it is worth holding it against the draw.
    ASSERT_NE(bodyText(pageAt(3)).find("Minimum number of active players = number of rounds x 2"),
              std::string::npos);
    for (int rounds : {3, 5}) {
        // Takes both sides of the limit: 5 and 6 players for 3 rounds, 9 and 10 for 5 rounds.
        for (int active : {2 * rounds - 1, 2 * rounds}) {
            SCOPED_TRACE(std::to_string(rounds) + " rounds, " + std::to_string(active));
            Tournament t;
            t.code = "Y143";
            t.setup.rounds = rounds;
            t.setup.maxRounds = 8;
            t.setup.playerCapacity = ProgramCapacity;
            t.session.tournamentLoaded = true;
            for (int p = 1; p <= active; ++p) {
                PlayerRecord record;
                record.number = p;
                record.name = "Player " + std::to_string(p);
                t.players.push_back(record);
            }
            // The order matters: players and round limits are set first, then the arrays are
            // sized, and the standings are computed before the draw asks for them.
            t.sizeArrays();
            ComputeStandings(t);
            Random random;
            TextDrawPanel panel;
            const DrawResult result = DrawRound(t, random, panel);
            if (active < 2 * rounds) {
                EXPECT_EQ(result.outcome, DrawOutcome::TooFewPlayers);
                // The refusal has to name the number of players needed, for example 6 for 3
                // rounds.
                EXPECT_NE(result.message.find(std::to_string(2 * rounds)), std::string::npos);
            } else {
                EXPECT_EQ(result.outcome, DrawOutcome::Drawn);
            }
        }
    }
}

TEST(ReadMeFacts, FileNamesAreThoseTheProgramReadsAndWrites) {
    EXPECT_NE(bodyText(pageAt(15)).find(std::string("A:\\") + ResultImportFileName),
              std::string::npos);
    EXPECT_NE(bodyText(pageAt(17)).find(PlayoffFileName), std::string::npos);
    // The sanctioned page spells the names out as "TRP_ + code + .TXT".
    const std::string sanctioned = bodyText(pageAt(19));
    for (const std::string& name : {dcReportFileName("Y143"), dcMasterFileName("Y143")}) {
        SCOPED_TRACE(name);
        // Cuts the code out of the real name: TRP_Y143.TXT gives TRP_ from the first 4 characters
        // and .TXT from position 8. This relies on a code of four characters, such as Y143.
        const std::string spelt = name.substr(0, 4) + " + code + " + name.substr(8);
        EXPECT_NE(sanctioned.find(spelt), std::string::npos);
    }
}

TEST(ReadMeFacts, MatchPointsTableIsTheCommonScoring) {
    const std::vector<std::string> table = fixedLines(pageAt(5));
    // A setup left at its defaults is the common scoring that the page describes, so a changed
    // default must also change the page.
    const TournamentSetup setup;
    const std::vector<std::pair<std::string, int>> expected = {
        {"Duels per match", setup.duelsPerMatch},
        {"Won duel", setup.pointsWonDuel},
        {"Draw", setup.pointsDraw},
        {"Lost duel", setup.pointsLostDuel},
        {"Unfinished duel", 0},
    };
    // The rows are compared by position, so the number and the order of the lines on the page both
    // count.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i]);
        EXPECT_EQ(table[i].rfind(expected[i].first, 0), 0u);
        // What follows the label is blanks and a number; stoi skips the blanks and throws if no
        // number is there.
        EXPECT_EQ(std::stoi(table[i].substr(expected[i].first.size())), expected[i].second);
    }
    // The winner's limit of 9 is the one digit a result is typed with.
    Tournament tournament;
    // With the validation switched off, 9-0 passes but 10-0 is still refused, so the limit of 9
    // does not depend on that switch.
    tournament.session.validateResults = false;
    EXPECT_TRUE(IsValidResult(tournament, 9, 0));
    EXPECT_FALSE(IsValidResult(tournament, 10, 0));
    EXPECT_NE(bodyText(pageAt(5)).find("at most 9"), std::string::npos);
}

TEST(ReadMeFacts, ConversionDefaultsAreThoseTheProgramConvertsWith) {
    TournamentSetup setup;
    // Switches the conversion on and leaves the points at their defaults, which are the values the
    // page quotes.
    setup.pointsConversion = 1;
    const std::string text = bodyText(pageAt(5));
    for (auto [won, lost] : {std::pair{2, 0}, std::pair{2, 1}, std::pair{1, 0}}) {
        // The expected sentence is put together from what resultPoints returns, so the page cannot
        // quote other points than the program awards.
        const auto [a, b] = resultPoints(setup, won, lost);
        const std::string claim = std::to_string(won) + "-" + std::to_string(lost) + " gives " +
                                  std::to_string(a) + "-" + std::to_string(b);
        EXPECT_NE(text.find(claim), std::string::npos) << claim;
    }
}

TEST(ReadMeFacts, PlayerFileExamplesReadAsThePageSays) {
    const ReadMePage page = pageAt(12);
    EXPECT_NE(bodyText(page).find(std::string("A:\\") + PlayerImportFileName), std::string::npos);
    const std::vector<std::string> lines = fixedLines(page);
    // Two examples, each the code and two players.
    ASSERT_EQ(lines.size(), 6u);
    struct Case {
        ImportLayout layout;
        std::size_t first;
        std::vector<std::pair<std::string, std::string>> players;
    };
    const Case cases[] = {
        {ImportLayout::JustName, 0, {{"Peter Hansen", ""}, {"Smith, Jane", ""}}},
        {ImportLayout::NameAndMemberNumber,
         3,
         {{"Peter Hansen", "123456"}, {"Smith, Jane", "654321"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        std::string bytes;
        // The page shows lines without their ends, so CR LF is added to make the file a director
        // would type from it.
        for (std::size_t i = c.first; i < c.first + 3; ++i) bytes += lines[i] + "\r\n";
        Tournament tournament;
        // The tournament takes the code printed in the example, otherwise the import would stop at
        // the first record.
        tournament.code = lines[c.first];
        tournament.setup.playerCapacity = ProgramCapacity;
        const ImportReading reading = readPlayerImport(tournament, bytes, c.layout);
        EXPECT_EQ(reading.status, ImportStatus::Imported);
        ASSERT_EQ(tournament.playerRecordCount(), static_cast<int>(c.players.size()));
        for (std::size_t p = 0; p < c.players.size(); ++p) {
            // Smith, Jane has to come back as one name in spite of its comma, so the example must
            // be written in a way that keeps it together.
            EXPECT_EQ(tournament.players[p].name, c.players[p].first);
            EXPECT_EQ(tournament.players[p].memberNumber, c.players[p].second);
        }
    }
}

TEST(ReadMeFacts, ResultFileExampleIsAcceptedByTheResultCheck) {
    const ReadMePage page = pageAt(15);
    EXPECT_NE(bodyText(page).find("A:\\QRVMATCH.DAT"), std::string::npos);
    const std::vector<std::string> lines = fixedLines(page);
    // The lines are compared in full, because the results checked below are copied from them by
    // hand: 6-3 from table 19 and 1-4 from table 12.
    ASSERT_EQ(lines, (std::vector<std::string>{"Y143,4", "19,6,3", "12,1,4"}));
    Tournament tournament;
    // With the validation on, the results must also fit the default scoring and not just the limit
    // of one digit.
    tournament.session.validateResults = true;
    EXPECT_TRUE(IsValidResult(tournament, 6, 3));
    EXPECT_TRUE(IsValidResult(tournament, 1, 4));
}

TEST(ReadMeFacts, InquiriesAndPrintingListTheirItems) {
    // The whole list is compared, so an inquiry added to the page or taken from it fails here, as
    // does a change of order.
    EXPECT_EQ(fixedLines(pageAt(23)),
              (std::vector<std::string>{"1. Byes up to now", "2. Who met who", "3. Drop-Outs"}));
    const std::string printing = bodyText(pageAt(25));
    EXPECT_NE(printing.find("Nine reports"), std::string::npos);
    for (const char* report : {"master list", "players by name", "match program by table",
                               "match program by", "current standings", "playoff", "DC master list",
                               "DC tournament report", "combined standings"}) {
        EXPECT_NE(printing.find(report), std::string::npos) << report;
    }
    EXPECT_NE(printing.find("displayable"), std::string::npos);
}

TEST(ReadMeWindowPlace, SmallScreensGetTheTopLeftPlace) {
    // The limit lies between these two values: 6999 still gets the place near the corner, 7000 the
    // usual one.
    EXPECT_EQ(readMeWindowPlace(6999).top, 600);
    EXPECT_EQ(readMeWindowPlace(6999).left, 200);
    EXPECT_EQ(readMeWindowPlace(7000).top, 1065);
    EXPECT_EQ(readMeWindowPlace(7000).left, 1335);
}

TEST(About, NamesTheProgramItsVersionAndMakers) {
    // Looks for fragments, which leaves the rest of the wording and the line breaks free.
    const std::string text = aboutText();
    EXPECT_NE(text.find("Quorvane"), std::string::npos);
    EXPECT_NE(text.find("2.1"), std::string::npos);
    EXPECT_NE(text.find("the Quorvane developers"), std::string::npos);
}

// The pages after the manual's own: a separator, then the keys at the desk, which tells the
// letter that Setup and Results share and the keys of the other windows.
TEST(ReadMeMenu, TheKeysPageFollowsTheManualsPages) {
    // ReadMeItemCount is the index right after the manual's own pages. Going by the menu table it
    // is 28, a separator, and the keys page has 29.
    EXPECT_TRUE(isReadMeSeparator(ReadMeItemCount));
    EXPECT_STREQ(readMeMenuCaption(ReadMeItemCount + 1), "Keys at the desk");
    const std::optional<ReadMePage> page = readMePage(ReadMeItemCount + 1);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(printedLines(*page)[1].text, " Keys at the desk");
    std::string text;
    for (const PageLine& line : printedLines(*page)) {
        EXPECT_LE(line.text.size(), 84u) << line.text;
        // Gathers the printed lines, title included, into one text for the search below while
        // their width is checked.
        text += line.text + '\n';
    }
    for (const char* fact : {"share the letter u", "Alt+U selects Setup", "Esc closes the window",
                             "\"Player number\" box and press Enter"}) {
        EXPECT_NE(text.find(fact), std::string::npos) << fact;
    }
    EXPECT_FALSE(readMePage(ReadMeMenuItems).has_value());
}

// The page on publishing comes after the manual's own pages, found by its caption.
TEST(ReadMeMenu, ThePublishingPageFollowsTheManualsPages) {
    // Stays at -1 when no caption matches. The assertion after the loop then ends the test before
    // found - 1 is used as an index.
    int found = -1;
    for (int index = 0; index < ReadMeMenuItems; ++index) {
        // The string_view compares the characters; == on two plain char pointers would compare
        // addresses.
        if (std::string_view(readMeMenuCaption(index)) == "Publishing") found = index;
    }
    ASSERT_GE(found, ReadMeItemCount);
    EXPECT_TRUE(isReadMeSeparator(found - 1));
    const std::optional<ReadMePage> page = readMePage(found);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(printedLines(*page)[1].text, " Publishing");
    std::string text;
    for (const PageLine& line : printedLines(*page)) {
        EXPECT_LE(line.text.size(), 84u) << line.text;
        if (line.style == PageLineStyle::FixedPitch) {
            // The 3 is the two blanks of the body plus the one added in printing. Empty lines are
            // not exempt here, so a blank fixed-pitch line on this page would fail.
            EXPECT_EQ(line.text.find_first_not_of(' '), 3u) << line.text;
        }
        text += line.text + '\n';
    }
    // The facts a director has to type or look for: the menu item, the page to open, the setting
    // and the file of the tournament.
    for (const char* fact : {"Venue, Publish...", "index.html", "Publish after every save",
                             "apostrophe", "Y143publ.dat"}) {
        EXPECT_NE(text.find(fact), std::string::npos) << fact;
    }
}

// The page on the projector names its menu item, its keys, the clock's file and commands.
TEST(ReadMeMenu, TheProjectorPageFollowsTheManualsPages) {
    int index = -1;
    // The search starts behind the manual's own pages, so a caption among those would not be taken
    // for this one.
    for (int i = ReadMeItemCount; i < ReadMeMenuItems; ++i) {
        if (std::string_view(readMeMenuCaption(i)) == "Projector and round clock") index = i;
    }
    ASSERT_STREQ(readMeMenuCaption(index), "Projector and round clock");
    EXPECT_TRUE(isReadMeSeparator(index - 1));
    const std::optional<ReadMePage> page = readMePage(index);
    ASSERT_TRUE(page.has_value());
    std::string text;
    for (const PageLine& line : printedLines(*page)) {
        EXPECT_LE(line.text.size(), 84u) << line.text;
        if (line.style == PageLineStyle::FixedPitch) {
            EXPECT_EQ(line.text.find_first_not_of(' '), 3u) << line.text;
        }
        text += line.text + '\n';
    }
    // Each phrase must stand unbroken in one printed line, the commands included, since the lines
    // are joined with line feeds.
    for (const char* fact : {"Venue, Projector...", "Page 2 of 7", "Space", "Esc", "Y143clok.dat",
                             "clock CODE start", "show CODE projector"}) {
        EXPECT_NE(text.find(fact), std::string::npos) << fact;
    }
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// The page on the explained standings comes after the manual's own pages, behind a separator.
TEST(ReadMeMenu, TheExplainedStandingsPageFollowsTheManualsPages) {
    int index = -1;
    for (int i = ReadMeItemCount; i < ReadMeMenuItems; ++i) {
        if (std::string_view(readMeMenuCaption(i)) == "Explained standings") index = i;
    }
    // Strictly greater, as the first index behind the manual's pages is a separator and the page
    // needs one before it. In the menu table the page is 34 and its separator 33.
    ASSERT_GT(index, ReadMeItemCount);
    EXPECT_TRUE(isReadMeSeparator(index - 1));
    const std::optional<ReadMePage> page = readMePage(index);
    ASSERT_TRUE(page.has_value());
    const std::vector<PageLine> lines = printedLines(*page);
    EXPECT_EQ(lines[1].text, " Explained standings");
    EXPECT_EQ(page->button, PageButton::None);
    // The whole printed page as one string, used for the search; the single lines are still needed
    // for the width check below.
    const std::string text = printedText(*page);
    // The labels are searched with their quotes, as the page prints them, and the command with its
    // optional second player in brackets.
    for (const char* named : {"\"Explain standings\"", "\"Compare with no.\"", "single precision",
                              "quorvane-cli inquiry CODE explain P [Q]"}) {
        EXPECT_NE(text.find(named), std::string::npos) << named;
    }
    for (const PageLine& line : lines) EXPECT_LE(line.text.size(), 84u) << line.text;
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// The page on the playoff to the final comes after the manual's own pages, behind a separator.
TEST(ReadMeMenu, ThePlayoffToTheFinalPageFollowsTheManualsPages) {
    int index = -1;
    for (int i = ReadMeItemCount; i < ReadMeMenuItems; ++i) {
        if (std::string_view(readMeMenuCaption(i)) == "Playoff to the final") index = i;
    }
    // Ends the test when the caption was not found, before index - 1 is looked up. The menu table
    // has this page at 38, behind the separator 37.
    ASSERT_GT(index, ReadMeItemCount);
    EXPECT_TRUE(isReadMeSeparator(index - 1));
    const std::optional<ReadMePage> page = readMePage(index);
    ASSERT_TRUE(page.has_value());
    const std::string text = printedText(*page);
    // The file name and the command both use the code Y143, so the page has to keep to that code
    // in its examples.
    for (const char* named : {"\"Winner (number)\"", "1, 2, 3-4, 5-8, 9-16", "Y143poff.dat",
                              "asks first", "quorvane-cli bracket Y143 win 12"}) {
        EXPECT_NE(text.find(named), std::string::npos) << named;
    }
}

}  // namespace
}  // namespace quorvane
