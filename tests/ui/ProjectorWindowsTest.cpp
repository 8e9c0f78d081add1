#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "RoundOneFixture.h"
#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "reports/ReportFixtures.h"
#include "results/ResultFixtures.h"
#include "session/ProjectorContent.h"
#include "store/RoundClock.h"
#include "store/TournamentStore.h"
#include "ui/ProjectorScreen.h"
#include "ui/frmNetwork.h"
#include "ui/frmProjector.h"
#include "ui/frmResult.h"
#include "ui/hovedmenu.h"
#include "venue/VenueServer.h"

namespace quorvane {
namespace {

using PaintedText = ProjectorScreen::PaintedText;

// --- The projector at 998 players --------------------------------------------------------------

class ProjectorAt998 : public ::testing::Test, public test::Harness<> {
protected:
    ProjectorAt998() : Harness(DateTime{2026, 10, 12, 19, 0, 0}) {
        // Names beyond ASCII too, drawn from the fixed-pitch face or from another face.
        tournament.player(5).name = "Ærøskøbing Ødegård 5";
        tournament.player(6).name = "Łukasz Żółkiewski 6";
        tournament.player(8).name = "李小龍 8";
        clock.setBoot("boot-1", 1'000'000);
        screen.resize(1920, 1080);
    }

    // Every page of the view, from page 1 on, as the window draws it.
    std::vector<std::vector<PaintedText>> everyPage(const char* view) {
        screen.setView(*findProjectorView(view));
        std::vector<std::vector<PaintedText>> pages;
        EXPECT_EQ(screen.page(), 1);
        for (int page = 1; page <= screen.pages(); ++page) {
            EXPECT_EQ(screen.page(), page);
            pages.push_back(screen.paintedTexts());
            pages.back().push_back(screen.clockText());
            screen.nextPage();
        }
        EXPECT_EQ(screen.page(), 1);  // after the last page the first again
        return pages;
    }
    // The texts of the body in the view's first field, one a line of the page.
    std::vector<std::string> firstFields(const std::vector<PaintedText>& page) {
        const ProjectorLayout& layout = screen.layout();
        const ProjectorMetrics& m = layout.metrics;
        std::vector<std::string> texts;
        for (const PaintedText& text : page) {
            const int offset = text.cell.left() - m.margin;
            const bool firstField = offset % (layout.blockWidth + m.blockGap) == 0;
            const bool body = text.cell.top() > m.margin + m.headerHeight &&
                              text.cell.bottom() < m.height - m.margin - m.footerHeight;
            if (firstField && body && !text.font.bold()) texts.push_back(text.text.toStdString());
        }
        return texts;
    }

    // Each text fits its cell as the face draws it, within the screen, no cell over another,
    // in type of at least 1/40 of the screen height.
    void expectNothingClipped(const std::vector<PaintedText>& page) {
        for (std::size_t i = 0; i < page.size(); ++i) {
            const PaintedText& text = page[i];
            const QFontMetrics metrics(text.font);
            ASSERT_LE(metrics.horizontalAdvance(text.text), text.cell.width())
                << text.text.toStdString();
            ASSERT_LE(metrics.height(), text.cell.height()) << text.text.toStdString();
            ASSERT_TRUE(screen.rect().contains(text.cell)) << text.text.toStdString();
            ASSERT_GE(text.font.pixelSize() * 40, screen.height()) << text.text.toStdString();
            for (std::size_t j = i + 1; j < page.size(); ++j) {
                ASSERT_FALSE(text.cell.intersects(page[j].cell))
                    << text.text.toStdString() << " / " << page[j].text.toStdString();
            }
        }
    }

    Tournament tournament = test::fullRoundTournament();
    ProjectorScreen screen{tournament, services};
};

// Every player of the round is on exactly one page of the by-player view, and no text of any
// page of any view is clipped: each fits its cell as the face measures it, within the screen,
// no cell over another, in type of at least 1/40 of the screen height.
TEST_F(ProjectorAt998, EveryPlayerIsOnOnePageAndNoTextIsClipped) {
    ASSERT_TRUE(WriteRoundClock(tournament, services, startedClock(2, 50, clock.reading())));
    screen.refresh();
    for (const char* view : {"players", "standings", "outstanding"}) {
        SCOPED_TRACE(view);
        const std::vector<std::vector<PaintedText>> pages = everyPage(view);
        ASSERT_GT(pages.size(), 1u);
        std::map<std::string, int> names;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const std::vector<PaintedText>& page = pages[p];
            for (const std::string& name : firstFields(page)) ++names[name];
            expectNothingClipped(page);
            const std::string label =
                "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size());
            EXPECT_EQ(page[page.size() - 2].text.toStdString(), label);
            EXPECT_EQ(page.back().text, "50:00");
        }
        // The command line prints the same pages: a full HD screen in the fixed-pitch model.
        const ProjectorContent content =
            projectorContent(*findProjectorView(view), tournament, services, 0);
        const ProjectorLayout printed = layoutProjector(content, 1920, 1080, fixedPitchMeasure());
        ASSERT_EQ(static_cast<int>(pages.size()), printed.pages);
        for (int p = 1; p <= printed.pages; ++p) {
            std::vector<std::string> firsts;
            for (const std::vector<int>& block : projectorPageRows(printed, p)) {
                for (int row : block) firsts.push_back(content.rows[row][0]);
            }
            EXPECT_EQ(firstFields(pages[p - 1]), firsts) << "page " << p;
        }
        if (std::string(view) == "players") {
            ASSERT_EQ(names.size(), 998u);
            for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name;
            for (const PlayerRecord& player : tournament.players) {
                EXPECT_EQ(names.count(player.name), 1u) << player.name;
            }
        }
    }
}

// A name of 23 characters wider than the fixed-pitch face (drawn from another face) widens its
// field rather than being cut, and every player still has his one page.
TEST_F(ProjectorAt998, AWideNameWidensItsFieldRatherThanBeingCut) {
    tournament.player(9).name = "李小龍王李小龍王李小龍王李小龍王李小龍 9";
    screen.refresh();
    std::map<std::string, int> names;
    for (const std::vector<PaintedText>& page : everyPage("players")) {
        expectNothingClipped(page);
        for (const std::string& name : firstFields(page)) ++names[name];
    }
    EXPECT_EQ(names.size(), 998u);
    EXPECT_EQ(names[tournament.player(9).name], 1);
}

// The screenshots of the documentation: each view's first page on a full HD screen, written
// when QUORVANE_SCREENSHOT_DIR names a folder (scripts/projector-screenshots.sh).
TEST_F(ProjectorAt998, DrawsEachViewOnAFullHdScreen) {
    ASSERT_TRUE(WriteRoundClock(tournament, services, startedClock(2, 50, clock.reading())));
    clock.setBoot("boot-1", 1'000'000 + (45 * 60 + 48) * 1000);  // 4:12 left: amber
    screen.refresh();
    const char* folder = std::getenv("QUORVANE_SCREENSHOT_DIR");
    for (const ProjectorView& view : projectorViews()) {
        SCOPED_TRACE(view.name);
        screen.setView(view);
        const QImage image = screen.grab().toImage();
        EXPECT_EQ(image.size(), QSize(1920, 1080));
        // The clock's digits are drawn in amber.
        const QRect cell = screen.clockText().cell;
        bool amber = false;
        for (int x = cell.left(); x < cell.right() && !amber; ++x) {
            for (int y = cell.top(); y < cell.bottom() && !amber; ++y) {
                const QColor pixel = image.pixelColor(x, y);
                amber = pixel.red() > 200 && pixel.green() > 140 && pixel.blue() < 60;
            }
        }
        EXPECT_TRUE(amber);
        EXPECT_EQ(screen.clockText().text, "04:12");
        if (folder) {
            QDir().mkpath(folder);
            EXPECT_TRUE(image.save(QString("%1/projector-%2.png").arg(folder, view.name)));
        }
    }
}

TEST_F(ProjectorAt998, KeysPageAndSwitchTheViewAndEscCloses) {
    screen.setView(projectorViews().front());
    const int pages = screen.pages();
    ASSERT_GT(pages, 2);
    struct Step {
        Qt::Key key;
        const char* view;
        int page;
        bool paused;
    };
    const Step steps[] = {
        {Qt::Key_Right, "players", 2, false},    {Qt::Key_Left, "players", 1, false},
        {Qt::Key_Left, "players", pages, false}, {Qt::Key_Right, "players", 1, false},
        {Qt::Key_Space, "players", 1, true},     {Qt::Key_Right, "players", 2, true},
        {Qt::Key_2, "standings", 1, true},       {Qt::Key_Space, "standings", 1, false},
        {Qt::Key_3, "outstanding", 1, false},    {Qt::Key_1, "players", 1, false},
        {Qt::Key_9, "players", 1, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        QTest::keyClick(&screen, step.key);
        EXPECT_STREQ(screen.view().name, step.view);
        EXPECT_EQ(screen.page(), step.page);
        EXPECT_EQ(screen.pagingPaused(), step.paused);
        const std::string label = screen.paintedTexts().back().text.toStdString();
        EXPECT_EQ(label.find("(paused)") != std::string::npos, step.paused) << label;
    }
    bool closed = false;
    QObject::connect(&screen, &ProjectorScreen::closed, [&closed] { closed = true; });
    screen.show();
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(screen.isVisible());
}

// The pages turn by themselves, after the seconds the director gave.
TEST_F(ProjectorAt998, PagesTurnByThemselves) {
    screen.setView(projectorViews().front());
    screen.setSecondsPerPage(1);
    QTest::qWait(1200);
    EXPECT_EQ(screen.page(), 2);
    screen.togglePaging();
    QTest::qWait(1100);
    EXPECT_EQ(screen.page(), 2);
}

// --- The director's window over the open tournament --------------------------------------------

// Ten players, round 1 drawn (2t - 1 against 2t at table t) and saved, no result yet.
class ProjectorWindows : public ::testing::Test, public test::Harness<> {
protected:
    ProjectorWindows() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {
        main.tournament() = test::firstRoundDrawnAndSaved(services);
        clock.setBoot("boot-1", 5'000'000);
    }

    frmProjector* openProjector() {
        main.findChild<QAction*>("projector")->trigger();
        auto* window = main.findChild<frmProjector*>("frmProjector");
        EXPECT_NE(window, nullptr);
        return window;
    }
    std::string shownTitle(ProjectorScreen* screen) {
        return screen->paintedTexts().front().text.toStdString();
    }
    void later(int seconds) {
        bootMs += seconds * 1000;
        clock.setBoot("boot-1", bootMs);
    }

    hovedmenu main{services};
    std::int64_t bootMs = 5'000'000;
};

TEST_F(ProjectorWindows, ShowsTheProjectorBesideTheMainWindowAndFollowsEverySave) {
    // The projector's item is a group of its own in the Venue menu, behind a separator.
    const QList<QAction*> venue = main.findChild<QMenu*>("venue")->actions();
    qsizetype projector = -1;
    for (qsizetype i = 0; i < venue.size(); ++i) {
        if (venue[i]->objectName() == "projector") projector = i;
    }
    ASSERT_GE(projector, 1);
    EXPECT_TRUE(venue[projector - 1]->isSeparator());

    frmProjector* window = openProjector();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Text1->text(), "1");
    EXPECT_EQ(window->Text2->text(), "15");
    EXPECT_EQ(window->Combo1->count(), QGuiApplication::screens().size());
    window->Option1[2]->setChecked(true);  // the tables still playing
    window->Command1->click();
    ProjectorScreen* screen = window->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(screen->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_STREQ(screen->view().name, "outstanding");
    EXPECT_EQ(shownTitle(screen), "Spring Open   Round 1: 5 of 5 tables still playing");

    // Results typed in and saved as the result window closes: the projector follows.
    main.findChild<QAction*>("kamp_res")->trigger();
    auto* results = main.findChild<frmResult*>();
    ASSERT_NE(results, nullptr);
    QTest::keyClicks(results->Text2, "2");
    QTest::keyClicks(results->Text3, "6");
    QTest::keyClicks(results->Text4, "3");
    results->Command1->click();
    results->close();
    EXPECT_EQ(shownTitle(screen), "Spring Open   Round 1: 4 of 5 tables still playing");
    window->Option1[0]->setChecked(true);
    EXPECT_STREQ(screen->view().name, "players");
    EXPECT_EQ(shownTitle(screen), "Spring Open   Round 1");
    // A view switched on the projector by its key is the one chosen in the window.
    QTest::keyClick(screen, Qt::Key_2);
    EXPECT_TRUE(window->Option1[1]->isChecked());
    EXPECT_EQ(shownTitle(screen), "Spring Open");
    EXPECT_EQ(screen->paintedTexts()[1].text, "No rounds completed yet");
    QTest::keyClick(screen, Qt::Key_1);
    EXPECT_TRUE(window->Option1[0]->isChecked());

    // The next round drawn and saved: the projector shows its pairings.
    Tournament& t = main.tournament();
    for (int table = 1; table <= 5; ++table) t.matchTable.set(1, ResultA, table, 6);
    test::drawRound(t);
    ASSERT_TRUE(RecountAndSave(t, services));
    EXPECT_EQ(shownTitle(screen), "Spring Open   Round 2");
    EXPECT_EQ(window->Text1->text(), "2");

    window->Command2->click();
    EXPECT_EQ(window->screen(), nullptr);
}

// While the venue's web server runs, the projector shows its players' address as a QR code in
// the lower right corner, with the address under it and the lines of the view beside them.
TEST_F(ProjectorWindows, ShowsTheVenueAddressAsAQrCodeWhileTheServerRuns) {
    frmProjector* window = openProjector();
    ASSERT_NE(window, nullptr);
    window->Command1->click();
    ProjectorScreen* screen = window->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->venueAddress().isEmpty());
    EXPECT_TRUE(screen->qrCell().isEmpty());

    main.findChild<QAction*>("venue_network")->trigger();
    auto* network = main.findChild<frmNetwork*>();
    ASSERT_NE(network, nullptr);
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    network->Text1->setText(QString::number(port));
    network->Command1->click();
    ASSERT_TRUE(main.venueServer() && main.venueServer()->running());
    const QString address = QString("http://127.0.0.1:%1/").arg(port);
    EXPECT_EQ(screen->venueAddress(), address);
    const QRect qr = screen->qrCell();
    ASSERT_FALSE(qr.isEmpty());
    EXPECT_TRUE(screen->rect().contains(qr));
    EXPECT_GE(qr.width(), screen->height() / 5);
    bool addressShown = false;
    for (const ProjectorScreen::PaintedText& text : screen->paintedTexts()) {
        if (text.text == address) {
            addressShown = true;
            EXPECT_LE(QFontMetrics(text.font).horizontalAdvance(text.text), text.cell.width());
            EXPECT_TRUE(screen->rect().contains(text.cell));
            continue;
        }
        EXPECT_FALSE(text.cell.intersects(qr)) << text.text.toStdString();
    }
    EXPECT_TRUE(addressShown);
    QImage shown(screen->size(), QImage::Format_RGB32);
    screen->render(&shown);
    // The code itself: dark modules on white, drawn where the cell is.
    int dark = 0;
    int light = 0;
    for (int y = qr.top(); y <= qr.bottom(); y += 3) {
        for (int x = qr.left(); x <= qr.right(); x += 3) {
            (qGray(shown.pixel(x, y)) < 64 ? dark : light) += 1;
        }
    }
    EXPECT_GT(dark, 0);
    EXPECT_GT(light, dark / 4);

    network->Command1->click();  // Stop
    EXPECT_FALSE(main.venueServer()->running());
    EXPECT_TRUE(screen->venueAddress().isEmpty());
    EXPECT_TRUE(screen->qrCell().isEmpty());
    window->Command2->click();
}

// The round clock from the director's window, shown on the projector and kept in its file.
TEST_F(ProjectorWindows, TheClockButtonsRunTheRound) {
    frmProjector* window = openProjector();
    ASSERT_NE(window, nullptr);
    window->Command1->click();
    ProjectorScreen* screen = window->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(window->Label1->text(), "not started");
    EXPECT_EQ(screen->clockText().text, "");

    struct Step {
        QPushButton* button;
        const char* minutes;  // typed into Text3 (start) or Text4 (add) first
        int secondsLater;
        const char* label;
        const char* projector;
    };
    const Step steps[] = {
        {window->Command3, "40", 0, "40:00", "40:00"},
        {nullptr, nullptr, 600, "30:00", "30:00"},
        {window->Command4, nullptr, 0, "30:00 (paused)", "30:00"},
        {nullptr, nullptr, 300, "30:00 (paused)", "30:00"},
        {window->Command5, nullptr, 0, "30:00", "30:00"},
        {window->Command6, "-28", 0, "02:00", "02:00"},
        {nullptr, nullptr, 150, "Time +00:30", "Time +00:30"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        later(step.secondsLater);
        if (step.button) {
            if (step.minutes) {
                QLineEdit* box = step.button == window->Command3 ? window->Text3 : window->Text4;
                box->setText(step.minutes);
            }
            step.button->click();
        }
        window->showTimeLeft();
        screen->clockTick();
        EXPECT_EQ(window->Label1->text().toStdString(), step.label);
        EXPECT_EQ(screen->clockText().text.toStdString(), step.projector);
    }
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(dir.exists("Y143clok.dat"));

    // A bad number of minutes takes the focus back and changes nothing.
    const std::string file = dir.read("Y143clok.dat");
    window->Text3->setText("0");
    window->Command3->click();
    EXPECT_EQ(window->focusWidget(), window->Text3);
    EXPECT_EQ(dir.read("Y143clok.dat"), file);
    // Starting a running round again asks first; Cancel keeps the clock.
    window->Text3->setText("50");
    dialogs.answerNext(Button::Cancel);
    window->Command3->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "The round clock of round 1 has been started.\nStart it again with the full time?");
    EXPECT_EQ(dir.read("Y143clok.dat"), file);
}

}  // namespace
}  // namespace quorvane
