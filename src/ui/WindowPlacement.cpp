/*
 * Converts between a screen's pixels and twips through its logical dots per inch, and moves a
 * window only where the screen is lower than LowScreenTwips.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorvane {

namespace {

constexpr double TwipsPerInch = 1440.0;

const QScreen* screenOf(const QWidget* window) {
    if (const QScreen* own = window->screen()) return own;
    return QGuiApplication::primaryScreen();
}

}  // namespace

int screenHeightTwips(const QWidget* window) {
    const QScreen* screen = screenOf(window);
    // With no screen the height equals the limit, so the strict comparison in placeOnLowScreen
    // leaves the window alone.
    if (!screen) return LowScreenTwips;
    // For example, 1080 pixels at 96 dots per inch are 1080 * 1440 / 96 = 16200 twips.
    return static_cast<int>(screen->geometry().height() * TwipsPerInch /
                            screen->logicalDotsPerInchY());
}

void moveToTwips(QWidget* window, int leftTwips, int topTwips) {
    const QScreen* screen = screenOf(window);
    if (!screen) return;
    // At 96 dots per inch, 400 twips are 26.67 pixels, cut to 26.
    window->move(static_cast<int>(leftTwips * screen->logicalDotsPerInchX() / TwipsPerInch),
                 static_cast<int>(topTwips * screen->logicalDotsPerInchY() / TwipsPerInch));
}

void placeOnLowScreen(QWidget* window, int leftTwips, int topTwips) {
    if (screenHeightTwips(window) < LowScreenTwips) moveToTwips(window, leftTwips, topTwips);
}

}  // namespace quorvane
