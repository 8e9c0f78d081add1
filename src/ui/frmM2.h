#pragma once

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "ui/ReportWindow.h"

namespace quorvane {

// The match program by player, sorted by name.
class frmM2 : public ReportWindow {
    Q_OBJECT
public:
    explicit frmM2(QWidget* owner);

    // ShowMatchProgramByPlayer: fills the owner's frmM2 (made on first use) for the round.
    static frmM2& ShowMatchProgramByPlayer(QWidget* owner, const Tournament& tournament, int round,
                                           Dialogs& dialogs, const DateTime& now);
};

}  // namespace quorvane
