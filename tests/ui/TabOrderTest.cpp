// Tab and Shift+Tab in every window, walked with the keyboard and compared with where the
// controls lie on the window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>

#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "results/ResultFixtures.h"
#include "store/TournamentStore.h"
#include "ui/frmCreate.h"
#include "ui/frmDCFile.h"
#include "ui/frmInq.h"
#include "ui/frmPlayoff.h"
#include "ui/frmResDisk.h"
#include "ui/frmResult.h"
#include "ui/frmRunde.h"
#include "ui/frmSetup.h"
#include "ui/frmSpildisk.h"
#include "ui/frmSpillere.h"
#include "ui/frmStilling.h"
#include "ui/hovedmenu.h"

namespace quorvane {
namespace {

// Where a control lies, in the coordinates of its window.
QRect placeOf(const QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

bool takesTab(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// What Tab must reach: every control of the window that can be seen and used and takes the
// focus by Tab, not counting the inner parts of such a control; of a group of option buttons
// (those with one parent) Tab stops at one only, so they come as groups.
struct TabStops {
    std::vector<QWidget*> controls;
    std::vector<std::vector<QWidget*>> optionGroups;
    int count() const { return static_cast<int>(controls.size() + optionGroups.size()); }
};

TabStops reachableControls(QWidget* window) {
    TabStops out;
    std::vector<QWidget*> groupParents;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisible() || !widget->isEnabled()) continue;
        auto* option = qobject_cast<QRadioButton*>(widget);
        if (!takesTab(widget) && !option) continue;
        bool inner = false;
        for (QWidget* up = widget->parentWidget(); up != window; up = up->parentWidget()) {
            inner = inner || takesTab(up) || up->focusProxy();
        }
        if (inner) continue;
        if (!option) {
            out.controls.push_back(widget);
            continue;
        }
        auto at = std::find(groupParents.begin(), groupParents.end(), option->parentWidget());
        if (at == groupParents.end()) {
            groupParents.push_back(option->parentWidget());
            out.optionGroups.emplace_back();
            at = groupParents.end() - 1;
        }
        out.optionGroups[at - groupParents.begin()].push_back(option);
    }
    return out;
}

// Reading order, as a reader sees it: of two controls in the same column (their widths
// overlap), the upper one comes first; of two controls in the same row (their heights
// overlap), the left one; and of two controls in different rows, the upper one, unless a third
// control beside them reaches down over both (then the window reads in columns). Empty when the
// order keeps these rules; otherwise the pair broken.
std::string brokenPair(const std::vector<QWidget*>& order) {
    auto overlap = [](int lowA, int highA, int lowB, int highB) {
        return std::min(highA, highB) - std::max(lowA, lowB) > 2;
    };
    auto spannedBeside = [&](const QRect& a, const QRect& b) {
        for (QWidget* other : order) {
            const QRect c = placeOf(other);
            if (c != a && c != b && overlap(c.top(), c.bottom(), a.top(), a.bottom()) &&
                overlap(c.top(), c.bottom(), b.top(), b.bottom())) {
                return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const QRect a = placeOf(order[i]);
            const QRect b = placeOf(order[j]);
            const bool sameColumn = overlap(a.left(), a.right(), b.left(), b.right());
            const bool sameRow = overlap(a.top(), a.bottom(), b.top(), b.bottom());
            const bool above = !sameRow && b.bottom() < a.top();
            if ((above && (sameColumn || !spannedBeside(a, b))) ||
                (sameRow && b.right() < a.left())) {
                return order[j]->objectName().toStdString() + " comes after " +
                       order[i]->objectName().toStdString();
            }
        }
    }
    return "";
}

std::string names(const std::vector<QWidget*>& order) {
    std::string out;
    for (QWidget* w : order) {
        if (!out.empty()) out += ' ';
        out += w->objectName().toStdString();
        if (w->objectName().isEmpty()) out += w->metaObject()->className();
    }
    return out;
}

// Presses the key in the focused control count times and notes where the focus goes.
std::vector<QWidget*> walk(int count, Qt::Key key) {
    std::vector<QWidget*> seen;
    for (int i = 0; i < count; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) break;
        QTest::keyClick(focused, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        seen.push_back(QApplication::focusWidget());
    }
    return seen;
}

// Walks Tab around the window from the control that has the focus, then Shift+Tab back.
// Tab must reach every reachable control once before it comes back, in reading order read
// from the first control; Shift+Tab goes the same way backwards. Returns the first control in
// that order.
QWidget* expectReadingTabOrder(QWidget* window) {
    const TabStops stops = reachableControls(window);
    QWidget* start = QApplication::focusWidget();
    EXPECT_NE(start, nullptr);
    if (!start || stops.count() == 0) return nullptr;
    EXPECT_EQ(start->window(), window);

    const int n = stops.count();
    std::vector<QWidget*> cycle = walk(n, Qt::Key_Tab);
    EXPECT_EQ(cycle.back(), start) << "Tab around the window: " << names(cycle);
    std::vector<QWidget*> reached;
    for (QWidget* w : cycle) {
        if (!qobject_cast<QRadioButton*>(w)) reached.push_back(w);
    }
    std::vector<QWidget*> expected = stops.controls;
    std::sort(reached.begin(), reached.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reached, expected) << "Tab reached " << names(cycle) << "; the controls are "
                                 << names(stops.controls);
    for (const std::vector<QWidget*>& group : stops.optionGroups) {
        const auto once = std::count_if(cycle.begin(), cycle.end(), [&group](QWidget* w) {
            return std::find(group.begin(), group.end(), w) != group.end();
        });
        EXPECT_EQ(once, 1) << "the options " << names(group) << " in " << names(cycle);
    }

    // The rotation of the cycle that starts with the first control.
    std::string broken = "no start";
    std::vector<QWidget*> read;
    for (int first = 0; first < n && !broken.empty(); ++first) {
        read.clear();
        for (int i = 0; i < n; ++i) read.push_back(cycle[(first + i) % n]);
        broken = brokenPair(read);
    }
    EXPECT_EQ(broken, "") << "Tab goes " << names(cycle);

    std::vector<QWidget*> back = walk(n, Qt::Key_Backtab);
    std::reverse(back.begin(), back.end());
    // Going back from the start, then reversed: the start first, then the cycle read forwards.
    std::rotate(back.begin(), back.begin() + 1, back.end());
    EXPECT_EQ(names(back), names(cycle)) << "Shift+Tab";
    return read.empty() ? nullptr : read.front();
}

void showAndActivate(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

class TabOrder : public ::testing::Test, public test::Harness<> {
protected:
    TabOrder() {
        t = test::makeTournament(26);
        t.setup.rated = 1;
        t.setup.sanctioned = 1;
        t.setup.numberSystemName = "DC-Number";
        for (PlayerRecord& p : t.players) {
            p.rating = 1500 + p.number;
            p.memberNumber = "DC" + std::to_string(100 + p.number);
        }
        BuildFileNames(t);
        test::drawRound(t);
    }

    Tournament t;
};

TEST_F(TabOrder, EveryWindowIsWalkedInReadingOrderFromItsFirstControl) {
    struct Case {
        const char* window;
        std::function<QWidget*()> open;
        // The control the window gives the focus when it opens; empty: the first control (where
        // nothing is done before the walk).
        const char* focus;
        // Typed into the focused box before the walk, where leaving an empty box is refused.
        const char* typed = "";
        // Done in the open window before the walk: controls shown later take their places.
        std::function<void(QWidget*)> then = {};
    };
    auto click = [](const char* button) {
        return [button](QWidget* window) {
            auto* found = window->findChild<QAbstractButton*>(button);
            ASSERT_NE(found, nullptr) << button;
            found->click();
        };
    };
    QWidget reportOwner;
    std::vector<std::unique_ptr<QWidget>> owned;
    auto own = [&owned](QWidget* w) {
        owned.emplace_back(w);
        return w;
    };
    const Case cases[] = {
        {"hovedmenu", [&] { return own(new hovedmenu(services)); }, ""},
        {"hovedmenu, code entry", [&] { return own(new hovedmenu(services)); }, "", "",
         click("Command1")},
        {"hovedmenu, round choice",
         [&] {
             auto* main = new hovedmenu(services);
             main->tournament() = t;
             return own(main);
         },
         "", "", [](QWidget* main) { static_cast<hovedmenu*>(main)->vis_program1_Click(); }},
        {"frmCreate",
         [&] {
             dialogs.answerInput("Tab Cup");
             return own(frmCreate::StartCreation(services));
         },
         ""},
        {"frmCreate, summary",
         [&] {
             dialogs.answerInput("Tab Cup");
             dialogs.answerInput("8");
             return own(frmCreate::StartCreation(services));
         },
         "", "", click("Command1")},
        {"frmSetup", [&] { return own(new frmSetup(t, services)); }, ""},
        {"frmSpillere", [&] { return own(new frmSpillere(t, services)); }, "Text2"},
        {"frmSpillere, change", [&] { return own(new frmSpillere(t, services)); }, "", "",
         click("Option1")},
        {"frmSpildisk", [&] { return own(new frmSpildisk(t, services)); }, ""},
        {"frmRunde", [&] { return own(new frmRunde(t, services)); }, ""},
        // The table box keeps the focus until it holds a table.
        {"frmResult", [&] { return own(new frmResult(t, services)); }, "Text2", "1"},
        {"frmResDisk", [&] { return own(new frmResDisk(t, services)); }, ""},
        {"frmInq", [&] { return own(new frmInq(t)); }, ""},
        {"frmInq, who met who", [&] { return own(new frmInq(t)); }, "", "", click("Option3")},
        {"frmPlayoff", [&] { return own(new frmPlayoff(t, services)); }, "Text1"},
        {"frmDCFile", [&] { return own(new frmDCFile(t, services)); }, ""},
        {"frmStilling",
         [&] { return &frmStilling::ShowStandings(&reportOwner, t, dialogs, clock.now()); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window);
        showAndActivate(window);
        QWidget* opened = QApplication::focusWidget();
        ASSERT_NE(opened, nullptr);
        const std::string openedName = opened->objectName().toStdString();
        QTest::keyClicks(opened, c.typed);
        if (c.then) c.then(window);
        QWidget* first = expectReadingTabOrder(window);
        if (*c.focus) {
            EXPECT_EQ(openedName, c.focus);
        } else if (!c.then) {
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(openedName, first->objectName().toStdString());
        }
        window->hide();
    }
}

}  // namespace
}  // namespace quorvane
