#pragma once

#include <QCheckBox>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "ui/ReportWindow.h"

namespace quorvane {

// The tables of the current round still playing: one row a table without a result, refilled
// in place whenever results come in. "&Big type" shows the list in large letters for a screen
// at the scorekeeper's desk.
class frmOutstanding : public ReportWindow {
    Q_OBJECT
public:
    explicit frmOutstanding(QWidget* owner);

    // Display tables still playing: fills the owner's frmOutstanding (made on first use).
    static frmOutstanding& ShowOutstanding(QWidget* owner, const Tournament& tournament,
                                           Services& services);
    // Refills the owner's frmOutstanding in place when it is shown; does nothing otherwise.
    static void refreshShown(QWidget* owner, const Tournament& tournament, Services& services);

    QCheckBox* Check1 = nullptr;  // "&Big type"

private:
    void fill(const Tournament& tournament, Services& services);
    void Check1_Click();

    const Tournament* m_tournament = nullptr;
    Services* m_services = nullptr;
    QFont m_normalFont;
};

}  // namespace quorvane
