/*
 * Starts and stops the venue server on a chosen address and port, and shows the addresses to reach
 * it. The server is held by reference and is not tied to the life of this window, so a window made
 * later finds it running or not and shows that through refresh. One button does both jobs:
 * Command1_Click asks the server which applies. After a start, a failed start or a stop, refresh
 * sets the controls from the server's own state.
 */
#include "ui/frmNetwork.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/TextFile.h"
#include "store/ReportedResults.h"
#include "ui/QrCode.h"

namespace quorvane {

frmNetwork::frmNetwork(Tournament& tournament, Services& services, venue::VenueServer& server,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_tournament(tournament),
      m_services(services),
      m_server(server) {
    setObjectName("frmNetwork");
    setWindowTitle("Network");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    // The director can also type an address that is not in the list.
    Combo1->setEditable(true);
    // The loopback address until the director picks the venue network's.
    Combo1->addItem("127.0.0.1");
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            Combo1->addItem(address.toString());
        }
    }
    Text1 = new QLineEdit("8080", this);
    Text1->setObjectName("Text1");
    // Five characters hold the highest port, 65535, but also let 99999 through, so the range is
    // checked at the start.
    Text1->setMaxLength(5);
    Command1 = new QPushButton("&Start", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("&Close", this);
    Command2->setObjectName("Command2");
    Check1 = new QCheckBox("Record &agreed results at once", this);
    Check1->setObjectName("Check1");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2->setWordWrap(true);
    Pic1 = new QLabel(this);
    Pic1->setObjectName("Pic1");
    Pic1->setMinimumSize(200, 200);
    Pic1->setAlignment(Qt::AlignCenter);

    auto* form = new QGridLayout;
    auto* addressLabel = new QLabel("A&ddress", this);
    addressLabel->setBuddy(Combo1);
    auto* portLabel = new QLabel("&Port", this);
    portLabel->setBuddy(Text1);
    form->addWidget(addressLabel, 0, 0);
    form->addWidget(Combo1, 0, 1);
    form->addWidget(portLabel, 1, 0);
    form->addWidget(Text1, 1, 1);
    form->addWidget(Check1, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(Label1);
    layout->addWidget(Pic1, 1);
    layout->addWidget(Label2);

    connect(Command1, &QPushButton::clicked, this, &frmNetwork::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmNetwork::Command2_Click);
    // Follows clicked, not toggled, so the setChecked calls in refresh and Check1_Click do not
    // cause another save.
    connect(Check1, &QCheckBox::clicked, this, &frmNetwork::Check1_Click);
    refresh();
}

void frmNetwork::Command1_Click() {
    if (m_server.running()) {
        m_server.stop();
        refresh();
        return;
    }
    // The upper bound is also the largest quint16, so a port within the range keeps its value in
    // the cast below. A refused text leaves the server alone and puts the cursor back in the
    // field.
    auto port = parseInteger(Text1->text().toStdString(), 1, 65535);
    if (!port) {
        m_services.dialogs.message("The port must be a number from 1 to 65535.", Buttons::Ok,
                                   Icon::Exclamation, "Network");
        Text1->setFocus();
        return;
    }
    QString error;
    if (!m_server.start(Combo1->currentText().trimmed(), static_cast<quint16>(*port), &error)) {
        m_services.dialogs.message("The venue network cannot be started on " +
                                       Combo1->currentText().toStdString() + " port " +
                                       std::to_string(*port) + ":\n" + error.toStdString(),
                                   Buttons::Ok, Icon::Exclamation, "Network");
    }
    // Also reached after a failed start: the controls then show the server as off and stay open
    // for another try.
    refresh();
}

void frmNetwork::Command2_Click() { close(); }

void frmNetwork::Check1_Click() {
    const bool before = m_tournament.venue.recordAgreed;
    // The new value goes into the tournament first, because the save is given the tournament
    // itself. If the save fails, the old value returns to both the tournament and the box, so
    // neither shows a choice that was not saved.
    m_tournament.venue.recordAgreed = Check1->isChecked();
    if (!SaveReportedResults(m_tournament, m_services)) {
        m_tournament.venue.recordAgreed = before;
        Check1->setChecked(before);
    }
}

void frmNetwork::refresh() {
    const bool running = m_server.running();
    Command1->setText(running ? "S&top" : "&Start");
    // Address and port are locked while the server runs, so the fields cannot drift from what it
    // was started with.
    Combo1->setEnabled(!running);
    Text1->setEnabled(!running);
    Check1->setChecked(m_tournament.venue.recordAgreed);
    if (!running) {
        Label1->setText("The venue network is off.");
        // Cleared so that the addresses and the code of a stopped server do not stay on view.
        Label2->clear();
        Pic1->clear();
        return;
    }
    Label1->setText("Players: " + m_server.playersUrl());
    Label2->setText("Director: " + m_server.directorUrl());
    // The code holds the same address that Label1 shows as text, for players who scan it instead
    // of typing it.
    Pic1->setPixmap(QPixmap::fromImage(qrCodeImage(m_server.playersUrl())));
}

}  // namespace quorvane
