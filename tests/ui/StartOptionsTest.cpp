/*
 * Checks what parseStartOptions makes of a command line: an action, a folder, a drive path and,
 * when the program cannot run, a refusal text. The current folder and the documents folder are
 * handed in as arguments, so each test passes temporary ones and can compare the answer with what
 * lies on the disk. The first test goes through a table of command lines; the others follow
 * --in-documents through a first start, a repeated start and its failures.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "ui/StartOptions.h"

namespace quorvane {
namespace {

using Action = StartOptions::Action;

TEST(StartOptions, NameTheFolderOfTheTournaments) {
    test::TempDir here;
    test::TempDir documents;
    // Writing a file inside it makes the events folder exist for the Run cases; no folder called
    // missing is made, so naming that one must be refused.
    here.write("events/keep.txt", "x");
    const QString current = QString::fromStdString(here.path());
    const QString docs = QString::fromStdString(documents.path());
    struct Case {
        QStringList arguments;
        Action action;
        std::string dir;     // relative to here, for Run
        std::string driveA;  // as given
    };
    // The relative name, the full path and the name with a slash at its end must all give the same
    // folder. Refused are an option without its value, --dir together with --in-documents, an
    // unknown option and a bare word.
    const Case cases[] = {
        {{"quorvane"}, Action::Run, "", ""},
        {{"quorvane", "--dir", "events"}, Action::Run, "events", ""},
        {{"quorvane", "--dir", QString::fromStdString(here.file("events"))},
         Action::Run,
         "events",
         ""},
        {{"quorvane", "--dir", "events/", "--drive-a", "/media/usb"},
         Action::Run,
         "events",
         "/media/usb"},
        {{"quorvane", "--dir", "missing"}, Action::Refuse, "", ""},
        {{"quorvane", "--dir"}, Action::Refuse, "", ""},
        {{"quorvane", "--drive-a"}, Action::Refuse, "", ""},
        {{"quorvane", "--dir", ""}, Action::Refuse, "", ""},
        {{"quorvane", "--in-documents", "--dir", "events"}, Action::Refuse, "", ""},
        {{"quorvane", "--colour"}, Action::Refuse, "", ""},
        {{"quorvane", "Y143"}, Action::Refuse, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        StartOptions options = parseStartOptions(c.arguments, current, docs);
        EXPECT_EQ(options.action, c.action) << options.refusal;
        if (c.action == Action::Run) {
            // A case without a dir expects the current folder itself.
            EXPECT_EQ(options.dir, c.dir.empty() ? here.path() : here.file(c.dir));
            EXPECT_EQ(options.driveA, c.driveA);
        } else {
            EXPECT_FALSE(options.refusal.empty());
        }
    }
    // No case may leave the folder behind, not even the refused one that has --in-documents among
    // its arguments.
    EXPECT_FALSE(documents.exists("Quorvane"));
}

TEST(StartOptions, InDocumentsMakesTheFolderOnFirstStartAndKeepsItsFiles) {
    test::TempDir here;
    test::TempDir documents;
    const QStringList arguments{"quorvane", "--in-documents"};
    StartOptions first = parseStartOptions(arguments, QString::fromStdString(here.path()),
                                           QString::fromStdString(documents.path()));
    ASSERT_EQ(first.action, Action::Run) << first.refusal;
    EXPECT_EQ(first.dir, documents.file("Quorvane"));
    EXPECT_TRUE(std::filesystem::is_directory(first.dir));

    // Stands for tournament data from an earlier start: the second call must accept the folder
    // that is already there and leave its files alone.
    documents.write("Quorvane/Y143fast.dat", "kept");
    StartOptions again = parseStartOptions(arguments, QString::fromStdString(here.path()),
                                           QString::fromStdString(documents.path()));
    EXPECT_EQ(again.action, Action::Run);
    EXPECT_EQ(again.dir, first.dir);
    EXPECT_EQ(documents.read("Quorvane/Y143fast.dat"), "kept");
}

TEST(StartOptions, InDocumentsEndsWhenTheFolderCannotBeMade) {
    test::TempDir here;
    test::TempDir documents;
    // A plain file holds the name, so no folder can be made there. The refusal must give the full
    // path, and the file must keep its text.
    documents.write("Quorvane", "a file where the folder would be");
    const QStringList arguments{"quorvane", "--in-documents"};
    StartOptions taken = parseStartOptions(arguments, QString::fromStdString(here.path()),
                                           QString::fromStdString(documents.path()));
    EXPECT_EQ(taken.action, Action::NoFolder);
    EXPECT_NE(taken.refusal.find(documents.file("Quorvane")), std::string::npos) << taken.refusal;
    EXPECT_EQ(documents.read("Quorvane"), "a file where the folder would be");

    StartOptions none = parseStartOptions(arguments, QString::fromStdString(here.path()), "");
    EXPECT_EQ(none.action, Action::NoFolder);
}

}  // namespace
}  // namespace quorvane
