/*
 * Checks the ReadMe window through its public widgets and text: first alone, for its look, page
 * switching and placement, then opened from the main window, where a click must lead back to the
 * menu. The first three tests build their own window, so no page or position carries over between
 * them.
 */
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>

#include "TestSupport.h"
#include "help/ReadMe.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "ui/hovedmenu.h"
#include "ui/rm.h"

namespace quorvane {
namespace {

TEST(ReadMeWindow, LooksAsDesigned) {
    rm window;
    EXPECT_EQ(window.windowTitle(), "ReadMe");
    EXPECT_EQ(window.size(), QSize(twipsToPixels(8085), twipsToPixels(6735)));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(window.font().pointSizeF(), 9.75);
    // The window is never shown here, so isVisible() would be false for the button in any case;
    // isHidden() tells whether it was hidden explicitly.
    EXPECT_TRUE(window.Command1->isHidden());
    // QRect::right() is left + width - 1, so adding 1 gives the true edge; bottom() works the same
    // way.
    EXPECT_EQ(window.Command1->geometry().right() + 1, twipsToPixels(6960));
    EXPECT_EQ(window.Command1->geometry().bottom() + 1, twipsToPixels(6240));
}

TEST(ReadMeWindow, NextAndBackWalkTheOrganizingPages) {
    rm window;
    window.showPage(OrganizingPageIndex);
    window.show();
    EXPECT_EQ(window.lines()[1].text, " Organizing the tournament");
    ASSERT_FALSE(window.Command1->isHidden());
    EXPECT_EQ(window.Command1->text(), "Next");
    window.Command1->click();
    EXPECT_EQ(window.lines()[1].text, " Organizing a tournament, part 2");
    EXPECT_EQ(window.Command1->text(), "Back");
    window.Command1->click();
    EXPECT_EQ(window.lines()[1].text, " Organizing the tournament");
    EXPECT_EQ(window.Command1->text(), "Next");
    // Any other page hides the button; a separator prints nothing.
    window.showPage(0);
    EXPECT_TRUE(window.Command1->isHidden());
    const QString introduction = window.pageText();
    // Page 2 is such a separator, so the text of page 0 must still stand.
    window.showPage(2);
    EXPECT_EQ(window.pageText(), introduction);
}

TEST(ReadMeWindow, SmallScreensPlaceItTopLeft) {
    rm window;
    window.placeForScreen(6999);
    EXPECT_EQ(window.pos(), QPoint(twipsToPixels(200), twipsToPixels(600)));
    // Placing the same window again shows that the small-screen position does not stick.
    window.placeForScreen(12000);
    EXPECT_EQ(window.pos(), QPoint(twipsToPixels(1335), twipsToPixels(1065)));
}

TEST(ReadMeWindow, ClickOnThePageHidesItAndOpensTheReadMeMenu) {
    test::Harness<> desk(DateTime{2024, 5, 17, 14, 30, 0});
    hovedmenu main(desk.services);
    main.show();
    main.ShowReadMePage(5);
    rm& page = main.readMeWindow();
    // Without this, the check after the click would pass for a page that never opened.
    ASSERT_TRUE(page.isVisible());
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(main.menuBar()->activeAction(), main.readMeMenu()->menuAction());
    EXPECT_TRUE(main.readMeMenu()->isVisible());
    main.readMeMenu()->hide();
}

}  // namespace
}  // namespace quorvane
