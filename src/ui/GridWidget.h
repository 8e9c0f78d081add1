#pragma once

#include <QTableWidget>

#include "reports/Grid.h"

namespace quorvane {

// The grid control of the list windows: shows a Grid from reports/, refilled in place with
// every cell rewritten. Row 0 and (unless the grid says otherwise) column 0 are drawn as fixed
// heading cells. Column widths are given in twips and converted for the screen.
class GridWidget : public QTableWidget {
    Q_OBJECT
public:
    explicit GridWidget(QWidget* parent = nullptr);

    void setGrid(const Grid& grid);
    // Text of a cell as shown.
    QString cellText(int row, int col) const;
    // Screen pixels of a width in twips.
    int twipsToPixels(int twips) const;
    // The width in pixels the grid needs to show every column.
    int contentWidth() const;

private:
    // Sets each column's width: its design width in twips, widened to show its widest text.
    void fitColumns(const Grid& grid);

signals:
    // A body cell was clicked; row counts as in the Grid (1 = first body row).
    void gridCellClicked(int row, int col);
};

}  // namespace quorvane
