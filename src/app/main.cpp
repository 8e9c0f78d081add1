// The desktop program: the main window of Quorvane over the tournaments of a folder: the folder
// it was started in, the one given with --dir, or, started from the desktop menu
// (--in-documents), the folder Quorvane in the user's documents.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "ui/QtDialogs.h"
#include "ui/StartOptions.h"
#include "ui/hovedmenu.h"

int main(int argc, char** argv) {
    using namespace quorvane;
    // --help and --version answer without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(startUsage().c_str(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quorvane %s\n", QUORVANE_VERSION);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    QApplication::setApplicationVersion(QUORVANE_VERSION);
    QApplication::setDesktopFileName("org.quorvane.Quorvane");

    const StartOptions options =
        parseStartOptions(QApplication::arguments(), QDir::currentPath(),
                          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (options.action == StartOptions::Action::Refuse) {
        std::fprintf(stderr, "quorvane: %s\n\n%s", options.refusal.c_str(), startUsage().c_str());
        return 2;
    }
    if (options.action == StartOptions::Action::NoFolder) {
        std::fprintf(stderr, "quorvane: %s\n", options.refusal.c_str());
        // Started from the desktop menu there is no terminal to read that on.
        QMessageBox::critical(nullptr, "Quorvane", QString::fromStdString(options.refusal));
        return 1;
    }

    const std::string& dir = options.dir;
    RealFileSystem fs(RealFileSystem::Files::Remembered);
    QtDialogs dialogs;
    SystemClock clock;
    Random random;
    Services services{fs, dialogs, clock, random, dir, resolveDriveA(dir, options.driveA)};
    hovedmenu window(services);
    dialogs.setParent(&window);
    // End answered No, a fatal error while opening, or the window closed: the program ends,
    // also when other windows are still open.
    QObject::connect(&window, &hovedmenu::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return app.exec();
}
