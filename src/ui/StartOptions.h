#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace quorvane {

// What the desktop program was asked for on its command line.
struct StartOptions {
    // Run the program; refuse a wrong call (exit 2); or end since the folder in documents
    // cannot be made (exit 1; said in a message box too, as the desktop menu shows no terminal).
    enum class Action { Run, Refuse, NoFolder };
    Action action = Action::Run;
    std::string dir;      // the folder of the tournaments, absolute
    std::string driveA;   // --drive-a as given; empty when not given
    std::string refusal;  // why the call is refused, one line
};

// The desktop program's usage text.
std::string startUsage();

// Reads the program's arguments (the program's name first, Qt's own options already taken out):
// --dir DIR (an existing folder), --in-documents (the folder "Quorvane" in documents, created
// when missing; the desktop menu starts the program so), --drive-a DIR. (--help and --version
// are answered before, without a display.)
// Without --dir or --in-documents the tournaments are in current, the folder the program was
// started in.
StartOptions parseStartOptions(const QStringList& arguments, const QString& current,
                               const QString& documents);

}  // namespace quorvane
