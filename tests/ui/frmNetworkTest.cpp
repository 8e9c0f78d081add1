/*
 * Covers the venue network from the director's side: starting and stopping the server, drawing the
 * QR code of its address, and taking over results that players reported. The server really listens
 * on the loopback address, while the reports are handed straight to ReceiveReport. Each report
 * needs the code issued for its table, so the fixture draws round 1 and issues codes before a test
 * begins. Reports that agree with the rest can be recorded from the result window; those in
 * conflict stay in its list.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTcpServer>
#include <memory>

#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/ResultFixtures.h"
#include "results/Results.h"
#include "session/TableReports.h"
#include "store/ReportedResults.h"
#include "store/TournamentStore.h"
#include "ui/QrCode.h"
#include "ui/frmNetwork.h"
#include "ui/frmResult.h"
#include "venue/VenueServer.h"

namespace quorvane {
namespace {

// Ten players, round 1 drawn with report codes and saved.
class NetworkAndReports : public ::testing::Test {
protected:
    // The codes are issued after the draw, since they belong to its tables, and before the last
    // save, so that they are stored with it. The boxes are cleared at the end so that a test
    // counts only its own.
    NetworkAndReports() {
        t = test::makeTournament(10);
        t.setup.rounds = 3;
        BuildFileNames(t);
        ComputeStandings(t);
        test::drawRound(t);
        EXPECT_TRUE(SaveFiles(t, services, {TournamentFile::Setup, TournamentFile::Players}));
        IssueReportCodes(t, 1);
        EXPECT_TRUE(RecountAndSave(t, services));
        dialogs.clearShown();
    }
    // Port 0 lets the system pick a free port. The probe is closed when it goes out of scope,
    // which frees the number for the server.
    static quint16 freePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    test::TempDir dir;
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    FixedClock clock{DateTime{2026, 5, 2, 9, 30, 0}};
    Random random;
    // Built from the members above it, and members are initialised in the order of declaration, so
    // it has to come after them.
    Services services{fs, dialogs, clock, random, dir.path(), dir.file("A")};
    Tournament t;
};

TEST_F(NetworkAndReports, TheNetworkWindowStartsTheServerOnTheLoopbackAddressAndShowsItsQrCode) {
    venue::VenueServer server(t, services);
    frmNetwork window(t, services, server);
    EXPECT_EQ(window.Combo1->currentText(), "127.0.0.1");
    EXPECT_EQ(window.Text1->text(), "8080");
    EXPECT_TRUE(window.Pic1->pixmap().isNull());

    // The highest port number is 65535, so 70000 is refused before the server is started.
    window.Text1->setText("70000");
    window.Command1->click();
    EXPECT_FALSE(server.running());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "The port must be a number from 1 to 65535.");

    const quint16 port = freePort();
    window.Text1->setText(QString::number(port));
    window.Command1->click();
    ASSERT_TRUE(server.running());
    const QString players = QString("http://127.0.0.1:%1/").arg(port);
    EXPECT_EQ(window.Label1->text(), "Players: " + players);
    // The director's address is that of the players with a key added.
    EXPECT_TRUE(window.Label2->text().startsWith("Director: " + players + "director?key="));
    EXPECT_EQ(window.Command1->text(), "S&top");
    EXPECT_FALSE(window.Text1->isEnabled());
    const QImage shown = window.Pic1->pixmap().toImage();
    // The picture encodes the players' address alone, so the key is not in what the players scan.
    EXPECT_EQ(shown, qrCodeImage(players));

    // The same button starts and stops, depending on whether the server runs.
    window.Command1->click();
    EXPECT_FALSE(server.running());
    EXPECT_EQ(window.Label1->text(), "The venue network is off.");

    // The option is kept with the reports.
    window.Check1->click();
    EXPECT_TRUE(t.venue.recordAgreed);
    // A second tournament read from the same directory can know the option only if the click wrote
    // it to disk.
    Tournament again;
    ScriptedDialogs quiet;
    Services other{fs, quiet, clock, random, dir.path(), dir.file("A")};
    ASSERT_EQ(OpenTournament(again, other, t.code), OpenOutcome::Opened);
    EXPECT_TRUE(again.venue.recordAgreed);
}

TEST(QrCode, IsSquareWithAWhiteQuietZoneAndDarkModules) {
    // With 4 pixels a module the image is (25 + 2 * 4) * 4 = 132 pixels wide.
    const QImage image = qrCodeImage("http://192.168.1.20:8080/", 4);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    // Version 2 (25 modules) holds this address; four modules of quiet zone each side.
    EXPECT_EQ(image.width() % 4, 0);
    // Four modules of 4 pixels make 16, so pixels 0 to 15 from the left and from the top must be
    // white.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(image.pixel(i, image.height() / 2), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(image.width() / 2, i), qRgb(255, 255, 255));
    }
    // The finder pattern's dark corner just inside the quiet zone.
    EXPECT_EQ(image.pixel(17, 17), qRgb(0, 0, 0));
    EXPECT_NE(qrCodeImage("another address", 4), qrCodeImage("http://192.168.1.20:8080/", 4));

    QImage canvas(300, 200, QImage::Format_RGB32);
    // Gray is neither of the colours of the code, so it shows where nothing was painted.
    canvas.fill(Qt::gray);
    QPainter painter(&canvas);
    // The largest square in 300 by 200 is 200 wide and centred, from about x = 50 to 250. The
    // point (150, 5) is then in its white border and (5, 100) outside it.
    EXPECT_TRUE(paintQrCode(painter, QRectF(0, 0, 300, 200), "http://192.168.1.20:8080/"));
    painter.end();
    EXPECT_EQ(canvas.pixel(150, 5), qRgb(255, 255, 255));  // centred, as large as fits
    EXPECT_EQ(canvas.pixel(5, 100), QColor(Qt::gray).rgb());
}

TEST_F(NetworkAndReports, TheResultWindowListsTheReportedResultsAndAcceptsThem) {
    ReportGate gate;
    // Sends a report with the valid code of the table, so the status depends on the result alone
    // and not on a wrong code.
    auto report = [&](int table, int first, int second, const char* from) {
        const std::string code = validReportCode(t, table)->code;
        return ReceiveReport(
                   t, services, gate,
                   {std::to_string(table), code, std::to_string(first), std::to_string(second)},
                   from)
            .status;
    };
    frmResult window(t, services);
    window.Form_Activate();
    // The window itself is never shown, so isVisible would be false in any case; isVisibleTo tells
    // whether the list would appear with it.
    EXPECT_FALSE(window.List2->isVisibleTo(&window));

    ASSERT_EQ(report(1, 6, 3, "10.0.0.2"), 200);
    ASSERT_EQ(report(2, 0, 6, "10.0.0.3"), 200);
    // A different result for table 2 from another address is answered with 409, yet it is kept:
    // the list has three rows, two of them for table 2.
    ASSERT_EQ(report(2, 6, 0, "10.0.0.4"), 409);
    window.refreshReported();
    ASSERT_TRUE(window.List2->isVisibleTo(&window));
    ASSERT_EQ(window.List2->count(), 3);
    EXPECT_TRUE(window.List2->item(0)->text().contains("6-3  reported"));
    EXPECT_TRUE(window.List2->item(0)->text().contains("10.0.0.2"));
    EXPECT_TRUE(window.List2->item(1)->text().contains("conflict"));

    // The conflict is refused and named; the rest is recorded as typed.
    window.List2->setCurrentRow(1);
    window.Command3->click();
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_NE(dialogs.shown().back().text.find("Table 2: the reports differ"), std::string::npos);
    EXPECT_FALSE(hasResult(t, 1, 2));
    // Command4 goes through all rows. Table 1 is recorded and leaves the list, and the two rows of
    // table 2 remain.
    window.Command4->click();
    EXPECT_TRUE(hasResult(t, 1, 1));
    EXPECT_EQ(window.List2->count(), 2);
    window.close();
}

}  // namespace
}  // namespace quorvane
