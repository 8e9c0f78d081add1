/*
 * Checks that Enter and Esc typed in a text box click the buttons named to pressOnEnter and
 * pressOnEscape. One window serves the whole test and the click counters add up, so each check
 * depends on the keys and button states before it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "ui/WindowKeys.h"

namespace quorvane {
namespace {

TEST(WindowKeysTest, EnterAndEscPressTheFirstUsableButton) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* first = new QPushButton("&OK", &window);
    auto* second = new QPushButton("&Accept", &window);
    auto* cancel = new QPushButton("&Cancel", &window);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(first),
                       static_cast<QWidget*>(second), static_cast<QWidget*>(cancel)}) {
        layout->addWidget(w);
    }
    // The order of the list is the order of choice: second gets Enter only once first cannot be
    // used.
    pressOnEnter(&window, {first, second});
    pressOnEscape(&window, cancel);
    int firstClicks = 0, secondClicks = 0, cancelClicks = 0;
    QObject::connect(first, &QPushButton::clicked, [&] { ++firstClicks; });
    QObject::connect(second, &QPushButton::clicked, [&] { ++secondClicks; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelClicks; });
    window.show();

    QTest::keyClick(box, Qt::Key_Return);
    // The keypad's Enter is a key of its own and carries a modifier, yet it must count like
    // Return.
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(firstClicks, 2);
    first->hide();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(secondClicks, 1);
    // With first still hidden, no button is left for Enter, so the count stays at 1.
    second->setEnabled(false);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(secondClicks, 1);
    // Keys with Ctrl or Alt belong to other commands.
    QTest::keyClick(box, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_EQ(cancelClicks, 0);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_EQ(firstClicks, 2);
}

}  // namespace
}  // namespace quorvane
