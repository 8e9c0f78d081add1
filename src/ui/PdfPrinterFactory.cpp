#include "ui/PdfPrinterFactory.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "ui/QtPrinter.h"

namespace quorvane {

namespace {

// Qt's notes about the desktop session (no runtime folder, no display) are no concern of a
// program that only writes a PDF; real failures are reported by the printer itself.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (type == QtFatalMsg) std::abort();
}

// Fonts and paint devices need an application object; a program without windows gets one of
// its own on the offscreen platform, kept for the rest of the run.
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    qInstallMessageHandler(quietMessages);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "quorvane-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

}  // namespace

std::unique_ptr<Printer> makePdfPrinter(FileSystem& fs, const std::string& path) {
    ensureApplication();
    auto printer = std::make_unique<QtPrinter>();
    printer->setPdfTarget(fs, path);
    return printer;
}

}  // namespace quorvane
