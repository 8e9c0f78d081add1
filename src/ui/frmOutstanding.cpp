#include "ui/frmOutstanding.h"

#include <QApplication>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "reports/Outstanding.h"

namespace quorvane {

namespace {

// How much larger the big type is than the window's own.
constexpr double BigTypeScale = 2.5;

}  // namespace

frmOutstanding::frmOutstanding(QWidget* owner)
    : ReportWindow("frmOutstanding", "Tables still playing", owner) {
    Check1 = new QCheckBox("&Big type", this);
    Check1->setObjectName("Check1");
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(0, Check1);
    m_normalFont = Grid1->font();
    connect(Check1, &QCheckBox::toggled, this, &frmOutstanding::Check1_Click);
}

frmOutstanding& frmOutstanding::ShowOutstanding(QWidget* owner, const Tournament& tournament,
                                                Services& services) {
    frmOutstanding& window = reportWindow<frmOutstanding>(owner);
    window.fill(tournament, services);
    return window;
}

void frmOutstanding::refreshShown(QWidget* owner, const Tournament& tournament,
                                  Services& services) {
    auto* window =
        owner ? owner->findChild<frmOutstanding*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window || !window->isVisible()) return;
    // Refilled in place, the list stays where it is: the window the director types in keeps
    // its place on top.
    QWidget* active = QApplication::activeWindow();
    window->fill(tournament, services);
    if (active && active != window) active->raise();
}

void frmOutstanding::fill(const Tournament& tournament, Services& services) {
    m_tournament = &tournament;
    m_services = &services;
    QFont font = m_normalFont;
    if (Check1->isChecked()) font.setPointSizeF(m_normalFont.pointSizeF() * BigTypeScale);
    Grid1->setFont(font);
    Grid1->horizontalHeader()->setFont(font);
    Grid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    showGrid(OutstandingGrid(tournament, services.clock.now()), services.dialogs);
    // Room for the check box above the grid.
    resize(std::max(width(), Check1->sizeHint().width()),
           height() + Check1->sizeHint().height() + layout()->spacing());
}

void frmOutstanding::Check1_Click() {
    if (m_tournament && m_services) fill(*m_tournament, *m_services);
}

}  // namespace quorvane
