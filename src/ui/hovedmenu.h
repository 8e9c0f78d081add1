#pragma once

#include <QMainWindow>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// The main window: menu bar, start panel, code entry, round selector and status panel.
class hovedmenu : public QMainWindow {
    Q_OBJECT
public:
    hovedmenu(Services& services, QWidget* parent = nullptr);

    Tournament& tournament() { return m_tournament; }

private:
    Services& m_services;
    Tournament m_tournament;
};

}  // namespace quorvane
