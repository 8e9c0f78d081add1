/*
 * Drives the publishing window through its own controls and checks the outcome in the scratch
 * folder, the recorded dialogs and the kept settings file. The fixture supplies a drawn tournament
 * and builds a fresh window over it on request, so a test can see what a second opening restores.
 * The last test leaves the window out: it saves the settings directly and shows that a save
 * publishes while a main window is alive.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "RoundOneFixture.h"
#include "TestSupport.h"
#include "pairing/Standings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/ResultFixtures.h"
#include "session/Publishing.h"
#include "store/TournamentStore.h"
#include "ui/frmPublish.h"
#include "ui/hovedmenu.h"

namespace quorvane {
namespace {

// Ten players, round 1 drawn and saved, no result yet.
class PublishWindow : public ::testing::Test, public test::Harness<> {
protected:
    PublishWindow() : Harness(DateTime{2026, 5, 2, 9, 30, 0}) {
        t = test::firstRoundDrawnAndSaved(services, "Club <Night>");
        dialogs.clearShown();
    }
    frmPublish& open() {
        // The new window is built before the old one is destroyed, and a reference from an earlier
        // call is dead afterwards.
        window = std::make_unique<frmPublish>(t, services);
        return *window;
    }
    // Lists a folder's entries by name, sorted because directory_iterator gives no fixed order. A
    // missing folder yields an empty list, so the caller needs no check of its own.
    std::vector<std::string> published(const std::string& folder) const {
        std::vector<std::string> names;
        if (!std::filesystem::is_directory(folder)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    Tournament t;
    std::unique_ptr<frmPublish> window;
};

TEST_F(PublishWindow, PublishNowKeepsTheChoiceAndWritesTheChosenReports) {
    frmPublish& w = open();
    EXPECT_EQ(w.Text1->text(), "");
    for (QCheckBox* box : w.Check1) EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    EXPECT_FALSE(w.Check2->isChecked());
    EXPECT_TRUE(w.Check3->isChecked());
    EXPECT_TRUE(w.Check4->isChecked());

    w.Text1->setText("site");  // a folder beside the tournament's files
    for (QCheckBox* box : w.Check1) {
        const std::string report = box->property("report").toString().toStdString();
        box->setChecked(report == "program-table" || report == "standings");
    }
    w.Check2->setChecked(true);
    w.Check4->setChecked(false);
    w.Command2->click();

    const std::string C = t.code;
    // Standings is ticked too, yet with no result recorded it adds no file: the 2 files are the
    // program table of round 1 and index.html.
    EXPECT_EQ(published(dir.file("site")),
              (std::vector<std::string>{C + "-program-table-1.html", "index.html"}));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "2 files published in site");
    // The folder stands in quotes, the switches as 1 or 0 (the last 0 is the unticked Check4),
    // then one quoted line per ticked report. Standings is kept although it produced no file.
    EXPECT_EQ(dir.read(C + "publ.dat"),
              "\"site\"\r\n1,1,0\r\n\"program-table\"\r\n\"standings\"\r\n");

    // Opened again, the window shows the kept choice.
    frmPublish& again = open();
    EXPECT_EQ(again.Text1->text(), "site");
    EXPECT_TRUE(again.Check2->isChecked());
    EXPECT_FALSE(again.Check4->isChecked());
    for (QCheckBox* box : again.Check1) {
        const std::string report = box->property("report").toString().toStdString();
        EXPECT_EQ(box->isChecked(), report == "program-table" || report == "standings") << report;
    }
}

TEST_F(PublishWindow, AChoiceThatCannotBeKeptIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        const char* folder;
        bool anyReport;
        bool anyFormat;
        const char* message;
    };
    // Each row breaks one condition and leaves the others good, so the message can be traced to
    // it. A quote inside the folder name would clash with the quotes around it in the settings
    // file.
    const Case cases[] = {
        {"no folder", "", true, true,
         "Choose the folder to publish into: a folder name without double quotes."},
        {"a quote", "we\"b", true, true,
         "Choose the folder to publish into: a folder name without double quotes."},
        {"no report", "site", false, true, "Choose at least one report and one format to publish."},
        {"no format", "site", true, false, "Choose at least one report and one format to publish."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clearShown();
        frmPublish& w = open();
        w.Text1->setText(c.folder);
        if (!c.anyReport) {
            for (QCheckBox* box : w.Check1) box->setChecked(false);
        }
        w.Check3->setChecked(c.anyFormat);
        w.Check4->setChecked(c.anyFormat);
        w.Command3->click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
        EXPECT_FALSE(dir.exists(t.code + "publ.dat"));
        EXPECT_FALSE(dir.exists("site"));
    }
}

TEST_F(PublishWindow, TheMainWindowPublishesAfterEverySaveOnlyWhileItIsOpen) {
    PublishSettings settings;
    settings.folder = dir.file("live");
    settings.afterEverySave = true;
    settings.html = false;
    ASSERT_TRUE(SavePublishSettings(t, services, settings));
    {
        hovedmenu main(services);
        main.tournament() = t;
        ASSERT_TRUE(RecountAndSave(main.tournament(), services));
        EXPECT_EQ(published(dir.file("live")).size(), 4u);  // program x 2, by-name, master
    }
    // With the folder cleared first, a folder found later could come only from the second save.
    std::filesystem::remove_all(dir.file("live"));
    EXPECT_TRUE(RecountAndSave(t, services));
    EXPECT_FALSE(dir.exists("live"));
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace quorvane
