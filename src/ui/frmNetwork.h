#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "venue/VenueServer.h"

namespace quorvane {

// "&Venue" -> "Network...": starts and stops the venue web server on the address and port the
// director picks, and shows the players' address (as text and QR code) and the director's.
class frmNetwork : public QWidget {
    Q_OBJECT
public:
    frmNetwork(Tournament& tournament, Services& services, venue::VenueServer& server,
               QWidget* parent = nullptr);

    // "&Start" / "S&top".
    void Command1_Click();
    // "&Close": the server keeps running.
    void Command2_Click();
    // "Record &agreed results at once".
    void Check1_Click();
    // Shows the server's state in the controls.
    void refresh();

    QComboBox* Combo1 = nullptr;  // the address
    QLineEdit* Text1 = nullptr;   // the port
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;  // the players' address
    QLabel* Label2 = nullptr;  // the director's address
    QLabel* Pic1 = nullptr;    // the QR code of the players' address

private:
    Tournament& m_tournament;
    Services& m_services;
    venue::VenueServer& m_server;
};

}  // namespace quorvane
