#pragma once

#include <string>
#include <vector>

namespace quorvane {

enum class CellAlign { Left, Center, Right };

// One column of a grid window: width in twips (1/1440 inch) and the alignment of its heading
// cell and of its body cells.
struct GridColumn {
    int widthTwips = 500;
    CellAlign headingAlign = CellAlign::Left;
    CellAlign bodyAlign = CellAlign::Left;
};

// The contents of a grid window: row 0 is the fixed heading row; column 0 is a fixed column
// unless fixedColumn is false. Every cell is text as the user sees it.
struct Grid {
    std::string caption;
    std::vector<GridColumn> columns;
    std::vector<std::vector<std::string>> cells;  // [row][column]
    bool fixedColumn = true;

    int rows() const { return static_cast<int>(cells.size()); }
    int cols() const { return static_cast<int>(columns.size()); }
    // Sets the size; every cell empty.
    void resize(int rows, int cols) {
        columns.assign(cols, GridColumn{});
        cells.assign(rows, std::vector<std::string>(cols));
    }
    std::string& cell(int row, int col) { return cells[row][col]; }
    const std::string& cell(int row, int col) const { return cells[row][col]; }
    // The rows as the command line shows them: one line a row, cells separated by one TAB,
    // trailing empty cells kept.
    std::string text() const {
        std::string out;
        for (const auto& row : cells) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c > 0) out += '\t';
                out += row[c];
            }
            out += '\n';
        }
        return out;
    }
};

}  // namespace quorvane
