#include <gtest/gtest.h>

#include "reports/RegisterGrid.h"

namespace quorvane {
namespace {

// A rated, sanctioned register: a player deleted before the start has an empty row when the grid
// is filled, one who dropped out later shows "Deleted" instead of his member number.
TEST(RegisterGrid, IsFilledWithEveryRecordAndItsColumns) {
    Tournament t;
    t.setup.rated = 1;
    t.setup.sanctioned = 1;
    t.setup.numberSystemName = "DC-Number";
    t.players = {{1, "Anna Berg", 1750, 0, 0, "DC101"},
                 {2, "Bo Carlsen", 1600, DeletedBeforeStart, 0, "DC102"},
                 {3, "Carl Dahl", 1810, 3, 0, "DC103"}};
    const Grid grid = registerGrid(t);
    EXPECT_EQ(grid.text(),
              "No.\tName\tRating\tDC-Numb\n"
              "1\tAnna Berg\t1750\t   DC101\n"
              "\t\t\t\n"
              "3\tCarl Dahl\t1810\tDeleted\n");
    // A row written after a change shows the record deleted before the start too.
    EXPECT_EQ(registerRow(t, 2), (std::vector<std::string>{"2", "Bo Carlsen", "1600", "Deleted"}));

    const struct {
        int width;
        CellAlign heading;
        CellAlign body;
    } columns[] = {{500, CellAlign::Center, CellAlign::Left},
                   {2050, CellAlign::Left, CellAlign::Left},
                   {480, CellAlign::Center, CellAlign::Center},
                   {760, CellAlign::Center, CellAlign::Center}};
    ASSERT_EQ(grid.cols(), 4);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid.columns[c].widthTwips, columns[c].width);
        EXPECT_EQ(grid.columns[c].headingAlign, columns[c].heading);
        EXPECT_EQ(grid.columns[c].bodyAlign, columns[c].body);
    }
}

TEST(RegisterGrid, AnEmptyRegisterHasItsHeadingRowOnly) {
    Tournament t;
    EXPECT_EQ(registerGrid(t).text(), "No.\tName\t\t\n");
}

}  // namespace
}  // namespace quorvane
