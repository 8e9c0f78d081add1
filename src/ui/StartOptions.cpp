/*
 * Turns the command line into one StartOptions value in two passes: a loop collects the words,
 * then the folder is chosen and checked. The first failed check ends the work through refuse, so a
 * result with Action::Run has passed them all.
 */
#include "ui/StartOptions.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane {

namespace {

// Starts from a fresh StartOptions, so a refusal carries no folder that was read before the error.
StartOptions refuse(const std::string& why,
                    StartOptions::Action action = StartOptions::Action::Refuse) {
    StartOptions options;
    options.action = action;
    options.refusal = why;
    return options;
}

}  // namespace

// Of the options listed here, parseStartOptions does not know --help and --version: it would
// refuse them as unknown arguments.
std::string startUsage() {
    return "usage: quorvane [--dir DIR | --in-documents] [--drive-a DIR]\n\n"
           "Quorvane: Swiss-system tournaments for the tournament director.\n\n"
           "Options:\n"
           "  --dir DIR       the folder that holds the tournaments (default: the current folder)\n"
           "  --in-documents  the folder Quorvane in the documents folder, created when missing\n"
           "                  (the desktop menu starts the program so)\n"
           "  --drive-a DIR   the folder that stands for drive A:\\\n"
           "  --help          show this text and end\n"
           "  --version       show the program's version and end\n";
}

StartOptions parseStartOptions(const QStringList& arguments, const QString& current,
                               const QString& documents) {
    QString dir;
    bool inDocuments = false;
    StartOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == "--in-documents") {
            inDocuments = true;
        } else if (word == "--dir" || word == "--drive-a") {
            // The bounds check must come before the ++i below, which steps over the folder.
            // Refusing an empty folder lets an empty dir mean "--dir not given" after the loop.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                return refuse("option " + word.toStdString() + " needs a folder");
            }
            if (word == "--dir") {
                dir = arguments[++i];
            } else {
                options.driveA = arguments[++i].toStdString();
            }
        } else {
            return refuse("unknown argument " + word.toStdString());
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (inDocuments && !dir.isEmpty()) {
        return refuse("--dir and --in-documents name two folders; give one of them");
    }
    if (inDocuments) {
        if (documents.isEmpty()) {
            return refuse("There is no documents folder to keep the tournaments in",
                          StartOptions::Action::NoFolder);
        }
        dir = QDir(documents).filePath("Quorvane");
        // mkpath also succeeds when the folder is already there, so later starts pass here too.
        if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()) {
            return refuse("The folder " + dir.toStdString() + " could not be created",
                          StartOptions::Action::NoFolder);
        }
    } else if (dir.isEmpty()) {
        dir = current;
    } else if (!QFileInfo(QDir(current).absoluteFilePath(dir)).isDir()) {
        return refuse("the folder " + dir.toStdString() + " does not exist");
    }
    // An absolute dir stays as it is; a relative one is joined to current: /home/a with ../cups
    // gives /home/cups.
    options.dir = QDir::cleanPath(QDir(current).absoluteFilePath(dir)).toStdString();
    return options;
}

}  // namespace quorvane
