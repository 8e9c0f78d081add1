// Takes screenshots of the desktop program's windows for the documentation: builds the real main
// window over a folder that holds a tournament, opens the tournament through Run Tournament,
// opens the windows through the menu items and saves each window as a PNG file.
//
//   quorvane-screenshots DIR CODE OUTDIR
//
// Run it under a display (scripts/screenshots.sh uses a virtual one). Questions are answered by
// a scripted dialog, so no message box ever waits for a click; nothing is saved at the end.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <cstdio>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "ui/frmCreate.h"
#include "ui/frmInq.h"
#include "ui/frmPlayoff.h"
#include "ui/frmResult.h"
#include "ui/frmRunde.h"
#include "ui/frmSetup.h"
#include "ui/frmSpillere.h"
#include "ui/hovedmenu.h"
#include "ui/rm.h"

namespace {

using namespace quorvane;

// Lets the windows lay themselves out and paint.
void settle(int milliseconds = 300) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// The window as it is on the screen: with the frame and the title bar that a window manager
// draws around it, when one runs; the window's own surface otherwise.
QPixmap picture(QWidget* window) {
    const QRect frame = window->frameGeometry();
    QScreen* screen = window->screen();
    if (!screen || frame.size() == window->geometry().size()) return window->grab();
    return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

bool save(QWidget* window, const QString& folder, const QString& name) {
    if (!window) {
        std::fprintf(stderr, "no window for %s\n", qPrintable(name));
        return false;
    }
    window->raise();
    window->activateWindow();
    settle();
    const QString path = folder + "/" + name + ".png";
    if (!picture(window).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

template <class W>
W* openWindow(hovedmenu& main) {
    W* found = nullptr;
    for (W* window : main.findChildren<W*>()) {
        if (window->isVisible()) found = window;
    }
    return found;
}

// The window that a menu item has just opened: visible now and not before.
QWidget* newestWindow(hovedmenu& main, const QList<QWidget*>& before) {
    QWidget* found = nullptr;
    for (QWidget* window : main.findChildren<QWidget*>()) {
        if (window->isWindow() && window->isVisible() && !before.contains(window)) found = window;
    }
    return found;
}

QList<QWidget*> visibleWindows(hovedmenu& main) {
    QList<QWidget*> windows;
    for (QWidget* window : main.findChildren<QWidget*>()) {
        if (window->isWindow() && window->isVisible()) windows << window;
    }
    return windows;
}

void trigger(hovedmenu& main, const char* item) {
    if (QAction* action = main.findChild<QAction*>(item)) {
        action->trigger();
    } else {
        std::fprintf(stderr, "no menu item %s\n", item);
    }
    settle(100);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorvane-screenshots DIR CODE OUTDIR\n");
        return 2;
    }
    const std::string dir = QDir(argv[1]).absolutePath().toStdString();
    const QString code = QString::fromLocal8Bit(argv[2]);
    const QString out = QDir(argv[3]).absolutePath();
    QDir().mkpath(out);

    RealFileSystem fs;
    ScriptedDialogs dialogs;
    SystemClock clock;
    Random random;
    Services services{fs, dialogs, clock, random, dir, resolveDriveA(dir, "")};
    hovedmenu main(services);
    main.show();
    settle();

    int failures = 0;
    // The start window as the program opens, then a creation up to its summary (cancelled, so
    // nothing is written).
    failures += !save(&main, out, "start-window");
    dialogs.answerInput(std::string("Autumn Cup"));
    main.Command2->click();
    settle(100);
    frmCreate* creation = openWindow<frmCreate>(main);
    failures += !save(creation, out, "creation");
    if (creation) {
        dialogs.answerInput(std::string("8"));
        creation->Command1->click();
        failures += !save(creation, out, "creation-summary");
        creation->Command4->click();
    }
    settle(100);

    main.resize(900, 620);
    main.Command1->click();
    for (QChar c : code) {
        main.Text1->setText(main.Text1->text() + c);
    }
    if (!main.tournament().session.tournamentLoaded) {
        std::fprintf(stderr, "tournament %s did not open\n", qPrintable(code));
        return 1;
    }
    main.showNormal();
    main.resize(900, 620);
    failures += !save(&main, out, "main-window");

    trigger(main, "pln");
    frmSpillere* players = openWindow<frmSpillere>(main);
    failures += !save(players, out, "player-register");
    if (players) players->close();
    settle(100);

    trigger(main, "kamp_res");
    frmResult* results = openWindow<frmResult>(main);
    if (results) {
        // Typed as a key, so the window shows the table's players as it does at the desk.
        results->Text2->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3");
        QApplication::sendEvent(results->Text2, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, "3");
        QApplication::sendEvent(results->Text2, &release);
        // The first result digit, echoed beside the first player's name.
        results->Text3->setFocus();
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_6, Qt::NoModifier, "6");
        QApplication::sendEvent(results->Text3, &digit);
    }
    failures += !save(results, out, "result-entry");
    // Closing the result window saves; hide it instead, so the folder stays as it was.
    if (results) results->hide();
    settle(100);

    QList<QWidget*> before = visibleWindows(main);
    trigger(main, "vis_stilling");
    QWidget* standings = newestWindow(main, before);
    failures += !save(standings, out, "standings");
    if (standings) standings->hide();

    before = visibleWindows(main);
    trigger(main, "vis_program1");
    main.Command3->click();
    settle(100);
    QWidget* program = newestWindow(main, before);
    failures += !save(program, out, "match-program-by-table");
    if (program) program->hide();

    trigger(main, "vis_program2");
    failures += !save(&main, out, "round-selector");
    main.Command8->click();

    trigger(main, "su");
    failures += !save(openWindow<frmSetup>(main), out, "setup");
    if (frmSetup* setup = openWindow<frmSetup>(main)) setup->hide();

    trigger(main, "foresp");
    frmInq* inquiry = openWindow<frmInq>(main);
    if (inquiry) {
        inquiry->Option3->click();
        inquiry->Text1->setText("3");
        inquiry->Command1->click();
    }
    failures += !save(inquiry, out, "inquiry");
    if (inquiry) inquiry->hide();

    trigger(main, "playoff");
    frmPlayoff* playoff = openWindow<frmPlayoff>(main);
    if (playoff) {
        playoff->Text1->setText("4");
        playoff->Command1->click();
    }
    failures += !save(playoff, out, "playoff");
    if (playoff) playoff->hide();

    trigger(main, "rme(29)");
    failures += !save(&main.readMeWindow(), out, "readme");
    main.readMeWindow().hide();
    main.menuBar()->setActiveAction(main.readMeMenu()->menuAction());
    settle();
    if (!main.readMeMenu()->grab().save(out + "/readme-menu.png")) ++failures;
    main.readMeMenu()->hide();
    settle(100);

    // Last, since a redraw of the current round clears it in memory (nothing is saved here).
    dialogs.answerNext(Button::Ok);
    dialogs.answerNext(Button::Ok);
    trigger(main, "the_draw");
    failures += !save(openWindow<frmRunde>(main), out, "draw-window");

    for (const ShownBox& box : dialogs.shown()) {
        std::fprintf(stderr, "message: %s\n", box.text.c_str());
    }
    return failures == 0 ? 0 : 1;
}
