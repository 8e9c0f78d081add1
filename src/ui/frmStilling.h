#pragma once

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "ui/ReportWindow.h"

namespace quorvane {

// The current standings: fixed border, no minimize or maximize button, green background.
class frmStilling : public ReportWindow {
    Q_OBJECT
public:
    explicit frmStilling(QWidget* owner);

    // Display current standings: fills the owner's frmStilling (made on first use).
    static frmStilling& ShowStandings(QWidget* owner, const Tournament& tournament,
                                      Dialogs& dialogs, const DateTime& now);
};

}  // namespace quorvane
