#include "ui/ReportWindow.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "reports/ReportCommon.h"
#include "ui/TabOrder.h"
#include "ui/WindowCaption.h"
#include "ui/WindowKeys.h"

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

void ReportWindow::place() {
    if (m_placed) return;
    m_placed = true;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const double dpiY = screen->logicalDotsPerInchY();
    const double dpiX = screen->logicalDotsPerInchX();
    const int heightTwips = static_cast<int>(screen->geometry().height() * 1440 / dpiY);
    WindowPlacement placement;
    if (smallScreenPlacement(objectName().toStdString(), heightTwips, placement)) {
        move(static_cast<int>(placement.leftTwips * dpiX / 1440),
             static_cast<int>(placement.topTwips * dpiY / 1440));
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
    const int visibleRows = std::clamp(grid.rows(), 2, 22);
    resize(Grid1->contentWidth(), Grid1->horizontalHeader()->sizeHint().height() +
                                      rowHeight * (visibleRows - 1) + 2 * Grid1->frameWidth() + 4);
    place();
    fitCaption(this);
    showInFront(this);
    dialogs.setBusy(false);
}

}  // namespace quorvane
