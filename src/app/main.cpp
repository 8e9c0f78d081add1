// The desktop program: the main window of Quorvane over the tournaments of the current folder.
#include <QApplication>
#include <QDir>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "ui/QtDialogs.h"
#include "ui/hovedmenu.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    using namespace quorvane;

    std::string driveA;
    const QStringList arguments = QApplication::arguments();
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--drive-a") driveA = arguments[i + 1].toStdString();
    }
    std::string dir = QDir::currentPath().toStdString();

    RealFileSystem fs;
    QtDialogs dialogs;
    SystemClock clock;
    Random random;
    Services services{fs, dialogs, clock, random, dir, resolveDriveA(dir, driveA)};
    hovedmenu window(services);
    dialogs.setParent(&window);
    // End answered No, a fatal error while opening, or the window closed: the program ends,
    // also when other windows are still open.
    QObject::connect(&window, &hovedmenu::programEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return app.exec();
}
