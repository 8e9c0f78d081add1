/*
 * Checks what the projector views show and how their lines are split over pages. ProjectorFixture
 * turns a view name and a tournament into ProjectorContent; layoutProjector fits that content to a
 * screen size with a text measure passed in; projectorPageRows and projectorPageLines then take
 * single pages out of the layout. Content with nothing to show carries a message in its
 * unavailable field, and that message goes through the same layout and page steps as the lines do.
 * Pages count from 1, row indexes from 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "reports/MatchProgram.h"
#include "reports/Projector.h"
#include "reports/ReportFixtures.h"
#include "session/ProjectorContent.h"

namespace quorvane {
namespace {

// The order of the members matters: services is built from the four objects above it, and members
// are initialized in the order they are declared. The clock stands still, so the time cannot
// change during a test.
struct ProjectorFixture {
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2026, 10, 12, 21, 47, 0}};
    Random random;
    Services services{fs, dialogs, clock, random, ".", "A"};

    // The view found by name is dereferenced without a check, so the name must be one of
    // projectorViewNames(). Round 0 leaves the choice to the view: for the match program that is
    // the current round.
    ProjectorContent content(const char* view, const Tournament& t, int round = 0) {
        return projectorContent(*findProjectorView(view), t, services, round);
    }
};

// Puts a bar after every cell, the last one included, so that an empty cell still shows: a bye
// without a table number reads "Per Sand||***  BYE  ***|".
std::vector<std::string> joinedRows(const ProjectorContent& content) {
    std::vector<std::string> rows;
    for (const auto& row : content.rows) {
        std::string line;
        for (const std::string& cell : row) line += cell + "|";
        rows.push_back(line);
    }
    return rows;
}

// The players view is the match program by player: by name, table and opponent, the bye as
// the report shows it; an earlier round can be chosen.
TEST(ProjectorViews, ShowTheReportsLines) {
    ProjectorFixture f;
    const Tournament t = test::sevenPlayerTournament();
    const ProjectorContent players = f.content("players", t);
    EXPECT_EQ(players.title, "Round 2");
    ASSERT_EQ(players.columns.size(), 3u);
    EXPECT_EQ(players.columns[0].heading, "Player");
    EXPECT_EQ(players.columns[1].heading, "Table");
    EXPECT_EQ(players.columns[1].align, CellAlign::Right);
    EXPECT_EQ(players.columns[2].heading, "Opponent");
    // Three tables give two lines each and the bye one, seven in all. Two players are called Lee;
    // both keep a line of their own, here in table order.
    EXPECT_EQ(joinedRows(players),
              (std::vector<std::string>{"Kim Vik|3|Siv Alm|", "Lee|1|Maja Holm|", "Lee|2|Ola Nord|",
                                        "Maja Holm|1|Lee|", "Ola Nord|2|Lee|",
                                        "Per Sand||***  BYE  ***|", "Siv Alm|3|Kim Vik|"}));
    EXPECT_EQ(f.content("players", t, 1).title, "Round 1");
    EXPECT_EQ(joinedRows(f.content("players", t, 1))[0], "Kim Vik||***  BYE  ***|");

    const ProjectorContent standings = f.content("standings", t);
    EXPECT_EQ(standings.title, "Standings after round 1");
    // Round 2 is still being played, so the standings count round 1 only, although the match
    // program above shows round 2.
    EXPECT_EQ(joinedRows(standings)[0], "1|Kim Vik|6|9|");
    // Numbers line up on the right, names on the left.
    for (std::size_t c = 0; c < standings.columns.size(); ++c) {
        EXPECT_EQ(standings.columns[c].align, c == 1 ? CellAlign::Left : CellAlign::Right) << c;
    }
    EXPECT_EQ(standings.rows.size(), 7u);

    const ProjectorContent outstanding = f.content("outstanding", t);
    EXPECT_EQ(outstanding.title, "Round 2: 1 of 3 tables still playing");
    // Tables 1 and 2 are finished, which leaves table 3 as the only line. It appears once, with
    // both players on it, not once for each player as in the players view.
    EXPECT_EQ(joinedRows(outstanding), std::vector<std::string>{"3|Siv Alm|Kim Vik|"});
}

// Each view has its own condition: the standings need a completed round, the other two only a
// drawn one. The same tournament is therefore asked twice, first with round 1 drawn and then with
// the current round set back to 0.
TEST(ProjectorViews, NothingToShowGivesTheReportsMessage) {
    ProjectorFixture f;
    Tournament t = test::manyTablesTournament(3);  // round 1 drawn, none completed
    EXPECT_EQ(f.content("standings", t).unavailable, "No rounds completed yet");
    EXPECT_TRUE(f.content("players", t).unavailable.empty());
    t.roundState.currentRound = 0;
    EXPECT_EQ(f.content("players", t).unavailable, "There is no match program yet");
    EXPECT_EQ(f.content("outstanding", t).unavailable, "No round has been drawn yet");
    // Content without rows must still lay out as one page, since the message needs a page to stand
    // on. It takes the place of the column headings and the lines. The tab after the heading stays
    // even when the clock text is empty.
    const ProjectorLayout layout =
        layoutProjector(f.content("players", t), 1920, 1080, fixedPitchMeasure());
    EXPECT_EQ(
        projectorPageLines("Big Event", "", f.content("players", t), layout, 1),
        (std::vector<std::string>{"Page 1 of 1", "Big Event\t", "There is no match program yet"}));
}

// The lookups are compared by address, so they must return the entry in the list of
// projectorViews() itself; a pointer to an equal copy would fail.
TEST(ProjectorViews, AreFoundByNameAndKey) {
    for (const ProjectorView& view : projectorViews()) {
        EXPECT_EQ(findProjectorView(view.name), &view);
        EXPECT_EQ(projectorViewByKey(view.key), &view);
    }
    EXPECT_EQ(projectorViewByKey('1'), findProjectorView("players"));
    EXPECT_EQ(projectorViewByKey('4'), findProjectorView("bracket"));
    EXPECT_EQ(projectorViewNames(), "players, standings, outstanding, bracket");
}

// At 998 players every line of each view is on exactly one page, in the report's order, and
// every page is filled but the last, on the screens a venue has.
TEST(ProjectorPages, EveryLineIsOnExactlyOnePage) {
    ProjectorFixture f;
    const Tournament t = test::fullRoundTournament();
    struct Screen {
        int width;
        int height;
    };
    for (const char* view : {"players", "standings", "outstanding"}) {
        const ProjectorContent content = f.content(view, t);
        // Stops here if the view has no lines, because the checks below would say nothing about
        // paging then.
        ASSERT_TRUE(content.unavailable.empty()) << view;
        for (const Screen screen : {Screen{1920, 1080}, Screen{1280, 720}, Screen{3840, 2160},
                                    Screen{1024, 768}, Screen{1080, 1920}}) {
            SCOPED_TRACE(std::string(view) + " " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            const ProjectorLayout layout =
                layoutProjector(content, screen.width, screen.height, fixedPitchMeasure());
            // Gathers the row indexes page by page and block by block, in the order a reader meets
            // them.
            std::vector<int> seen;
            for (int page = 1; page <= layout.pages; ++page) {
                int onPage = 0;
                for (const std::vector<int>& block : projectorPageRows(layout, page)) {
                    EXPECT_LE(static_cast<int>(block.size()), layout.rowsPerBlock);
                    onPage += static_cast<int>(block.size());
                    seen.insert(seen.end(), block.begin(), block.end());
                }
                // The last page is left out because it may be partly empty.
                if (page < layout.pages) {
                    EXPECT_EQ(onPage, layout.linesPerPage);
                }
            }
            // The equal count and seen[i] == i together rule out a lost, a repeated and a
            // misplaced line.
            ASSERT_EQ(seen.size(), content.rows.size());
            for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int>(i));
        }
    }
}

// The lines fit the screen: the columns of lines side by side within the margins, the lines
// under the header and above the page number, in type of at least 1/40 of the screen height
// while one column fits across; on a screen too narrow for that, smaller type that fits.
TEST(ProjectorPages, FitTheScreenInTypeReadableFromAfar) {
    ProjectorFixture f;
    const Tournament t = test::fullRoundTournament();
    const TextMeasure measure = fixedPitchMeasure();
    struct Case {
        int width;
        int height;
        bool fullSize;
    };
    for (const Case c : {Case{1920, 1080, true}, Case{1280, 720, true}, Case{1024, 768, true},
                         Case{1080, 1920, false}, Case{600, 1000, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const ProjectorContent content = f.content("players", t);
        const ProjectorLayout layout = layoutProjector(content, c.width, c.height, measure);
        const ProjectorMetrics& m = layout.metrics;
        // Multiplying avoids the rounding of height / 40. At height 768 the limit is 19.2: 19
        // pixels give 760 and fail, 20 give 800 and pass.
        EXPECT_EQ(m.textPixels * 40 >= c.height, c.fullSize) << m.textPixels;
        // Gaps lie only between blocks, so there is one fewer than there are blocks: two blocks
        // take 2 * blockWidth + blockGap, plus both margins.
        EXPECT_LE(layout.blocksPerPage * layout.blockWidth +
                      (layout.blocksPerPage - 1) * m.blockGap + 2 * m.margin,
                  c.width);
        // One line more than rowsPerBlock is counted, which leaves room for the column headings
        // above the lines.
        EXPECT_LE(2 * m.margin + m.headerHeight + (layout.rowsPerBlock + 1) * m.lineHeight +
                      m.footerHeight,
                  c.height);
        for (std::size_t field = 0; field < content.columns.size(); ++field) {
            for (const auto& row : content.rows) {
                // Each cell is measured at the chosen type size, so a single long name that
                // overflows its column is enough to fail.
                ASSERT_LE(measure(row[field], m.textPixels), layout.fieldWidths[field]);
            }
        }
    }
    // Full-length names take two columns of lines on a full HD screen.
    const ProjectorLayout hd = layoutProjector(f.content("players", t), 1920, 1080, measure);
    EXPECT_EQ(hd.metrics.textPixels, 27);
    EXPECT_EQ(hd.blocksPerPage, 2);
    // Rounds the division up, so that a partly filled last page counts: with 60 lines a page, 1057
    // / 60 gives 17 pages.
    EXPECT_EQ(hd.pages, (998 + hd.linesPerPage - 1) / hd.linesPerPage);
}

TEST(ProjectorPages, PrintAPageAsTextLines) {
    ProjectorFixture f;
    const Tournament t = test::sevenPlayerTournament();
    const ProjectorContent content = f.content("players", t);
    // A screen with room for three lines a column and two columns: two pages.
    ProjectorLayout layout = layoutProjector(content, 1920, 1080, fixedPitchMeasure());
    // These four values are set by hand and have to agree: 3 rows times 2 blocks is 6 lines a
    // page, and 7 players then need a second page for the last one.
    layout.rowsPerBlock = 3;
    layout.blocksPerPage = 2;
    layout.linesPerPage = 6;
    layout.pages = 2;
    const std::string heading = projectorHeading(t, content);
    EXPECT_EQ(heading, "Autumn Cup   Round 2");
    EXPECT_EQ(projectorPageLines(heading, "12:34", content, layout, 2),
              (std::vector<std::string>{"Page 2 of 2", "Autumn Cup   Round 2\t12:34",
                                        "Player\tTable\tOpponent", "Siv Alm\t3\tKim Vik"}));
    const std::vector<std::string> first = projectorPageLines(heading, "", content, layout, 1);
    // Page number, heading and column headings make three lines, followed by the six rows. The two
    // blocks are printed one below the other, under a single line of column headings.
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first[0], "Page 1 of 2");
    EXPECT_EQ(first[8], "Per Sand\t\t***  BYE  ***");
    // A page number past the end gives the last page, not an empty one.
    EXPECT_EQ(projectorPageLines(heading, "", content, layout, 7)[0], "Page 2 of 2");
}

}  // namespace
}  // namespace quorvane
