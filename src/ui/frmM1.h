#pragma once

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "ui/ReportWindow.h"

namespace quorvane {

// The match program by table.
class frmM1 : public ReportWindow {
    Q_OBJECT
public:
    explicit frmM1(QWidget* owner);

    // ShowMatchProgramByTable: fills the owner's frmM1 (made on first use) for the round.
    static frmM1& ShowMatchProgramByTable(QWidget* owner, const Tournament& tournament, int round,
                                          Dialogs& dialogs, const DateTime& now);
};

}  // namespace quorvane
