#pragma once

#include <QWidget>

#include "platform/Dialogs.h"
#include "reports/Grid.h"
#include "ui/GridWidget.h"

namespace quorvane {

// A report window: one grid and nothing else, not modal. Each fill sets the caption (which
// names the time of filling) and rewrites every cell in place; on a screen lower than 7000
// twips the window goes to its fixed small-screen position.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    // name is the window's own name (its objectName); owner the main window.
    ReportWindow(const char* name, const QString& designCaption, QWidget* owner);

    // Fills the window from the grid and shows it; with hideWhileFilling the window is hidden
    // first and shown again at the end.
    void showGrid(const Grid& grid, Dialogs& dialogs, bool hideWhileFilling = false);
    const Grid& grid() const { return m_grid; }

    // A fixed border without minimize or maximize button.
    void fixBorder();
    // The standings windows' look: the fixed border on a green background.
    void useStandingsStyle();

    GridWidget* Grid1 = nullptr;

private:
    void place();

    Grid m_grid;
    bool m_placed = false;
};

// The report window of type W that belongs to the owner, made on first use.
template <class W>
W& reportWindow(QWidget* owner) {
    W* window = owner ? owner->findChild<W*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) window = new W(owner);
    return *window;
}

// Fills the owner's report window of type W (made on first use), hidden while it is filled, and
// fixes its border at the size the fill gives it.
template <class W>
W& showFixedSizeReport(QWidget* owner, const Grid& grid, Dialogs& dialogs) {
    W& window = reportWindow<W>(owner);
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.showGrid(grid, dialogs, true);
    window.setFixedSize(window.size());
    return window;
}

}  // namespace quorvane
