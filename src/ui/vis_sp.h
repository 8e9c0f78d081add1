#pragma once

#include "model/Tournament.h"
#include "platform/Clock.h"
#include "ui/ReportWindow.h"

namespace quorvane {

// The player list window: the master list or the players by name.
class vis_sp : public ReportWindow {
    Q_OBJECT
public:
    explicit vis_sp(QWidget* owner);

    // ShowMasterList and ShowPlayersByName: fill the owner's vis_sp (made on first use) and
    // show it. The menu guard has passed.
    static vis_sp& ShowMasterList(QWidget* owner, const Tournament& tournament, Dialogs& dialogs,
                                  const DateTime& now);
    static vis_sp& ShowPlayersByName(QWidget* owner, const Tournament& tournament, Dialogs& dialogs,
                                     const DateTime& now);
};

}  // namespace quorvane
