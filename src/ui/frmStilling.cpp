#include "ui/frmStilling.h"

#include <QPalette>

#include "reports/StandingsReport.h"

namespace quorvane {

frmStilling::frmStilling(QWidget* owner) : ReportWindow("frmStilling", "Standings", owner) {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(green);
    setAutoFillBackground(true);
}

frmStilling& frmStilling::ShowStandings(QWidget* owner, const Tournament& tournament,
                                        Dialogs& dialogs, const DateTime& now) {
    frmStilling& window = reportWindow<frmStilling>(owner);
    // The border is fixed at the size each fill gives the window.
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.showGrid(StandingsGrid(tournament, now), dialogs, true);
    window.setFixedSize(window.size());
    return window;
}

}  // namespace quorvane
