#pragma once

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/ReportWindow.h"

namespace quorvane {

// The sanctioned master list: every player record with its member number and remark.
class frmMaster : public ReportWindow {
    Q_OBJECT
public:
    explicit frmMaster(QWidget* owner);

    // ShowDCMasterList: fills the window (hidden while it is filled) and shows it.
    static frmMaster& ShowDCMasterList(QWidget* owner, const Tournament& tournament,
                                       Dialogs& dialogs, const DateTime& now);
};

// The sanctioned tournament report: every reported match, three a row.
class frmDCreport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmDCreport(QWidget* owner);

    // ShowDCReport: fills the window (hidden while it is filled) and shows it.
    static frmDCreport& ShowDCReport(QWidget* owner, const Tournament& tournament, Dialogs& dialogs,
                                     const DateTime& now);
};

// The combined standings of a double tournament, shown from tournament 2.
class frmDouble : public ReportWindow {
    Q_OBJECT
public:
    explicit frmDouble(QWidget* owner);
};

// Where the combined standings go.
enum class CombinedOutput { Display, Print };

// Runs the combined standings. A final totals file that cannot be read shows its message and
// nothing else. Returns the window when it was displayed.
frmDouble* CombinedStandingsCommand(QWidget* owner, const Tournament& tournament,
                                    Services& services, CombinedOutput output);

}  // namespace quorvane
