/*
 * Builds a window around a single grid and refills it on demand. A fill copies the grid, sizes the
 * window to its contents, positions it on the first fill only, and then shows it in front, with
 * the dialogs marked busy from start to end.
 */
#include "ui/ReportWindow.h"

#include <QHeaderView>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

#include "reports/ReportCommon.h"
#include "ui/TabOrder.h"
#include "ui/WindowCaption.h"
#include "ui/WindowKeys.h"
#include "ui/WindowPlacement.h"

namespace quorvane {

ReportWindow::ReportWindow(const char* name, const QString& designCaption, QWidget* owner)
    : QWidget(owner, Qt::Window) {
    setObjectName(name);
    setWindowTitle(designCaption);
    Grid1 = new GridWidget(this);
    Grid1->setObjectName("Grid1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grid1);
    setReadingTabOrder(this);
}

void ReportWindow::fixBorder() {
    // Qt hides a visible window when its flags change, so it has to be shown again afterwards, as
    // showGrid does.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void ReportWindow::useStandingsStyle() {
    fixBorder();
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(green);
    setAutoFillBackground(true);
}

void ReportWindow::place() {
    if (m_placed) return;
    // Set even when no placement applies, so later fills leave the window where the user has moved
    // it.
    m_placed = true;
    WindowPlacement placement;
    if (smallScreenPlacement(objectName().toStdString(), screenHeightTwips(this), placement)) {
        moveToTwips(this, placement.leftTwips, placement.topTwips);
    }
}

void ReportWindow::showGrid(const Grid& grid, Dialogs& dialogs, bool hideWhileFilling) {
    dialogs.setBusy(true);
    if (hideWhileFilling) hide();
    m_grid = grid;
    setWindowTitle(QString::fromStdString(grid.caption));
    Grid1->setGrid(grid);
    Grid1->scrollToTop();
    // Wide enough for every column, and tall enough for a screenful of rows.
    const int rowHeight = Grid1->verticalHeader()->defaultSectionSize();
    // One of the counted rows is the header, measured separately below: 30 rows are cut to 22,
    // giving the header and 21 row heights, while an empty grid still gets the header and one row.
    const int visibleRows = std::clamp(grid.rows(), 2, 22);
    resize(Grid1->contentWidth(), Grid1->horizontalHeader()->sizeHint().height() +
                                      rowHeight * (visibleRows - 1) + 2 * Grid1->frameWidth() + 4);
    place();
    fitCaption(this);
    showInFront(this);
    dialogs.setBusy(false);
}

}  // namespace quorvane
