#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "help/ReadMe.h"

namespace quorvane {

// The ReadMe window: one page of the manual printed into a grey window, with the page button
// "Next" / "Back" on the two organizing pages. A click on the page hides the window and opens
// the ReadMe menu again.
class rm : public QWidget {
    Q_OBJECT
public:
    explicit rm(QWidget* parent = nullptr);

    // Prints the page of a ReadMe menu index; separators print nothing.
    void showPage(int index);
    // Prints a page.
    void printPage(const ReadMePage& page);
    // The lines printed, in order.
    const std::vector<PageLine>& lines() const { return m_lines; }
    // The printed lines as plain text, one line feed after each.
    QString pageText() const;
    // Places the window for a screen of the given height (twips).
    void placeForScreen(int screenHeightTwips);
    // Run after a click on the page has hidden the window.
    void setReopenMenu(std::function<void()> reopen) { m_reopenMenu = std::move(reopen); }

    QPushButton* Command1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Command1_Click();

    std::vector<PageLine> m_lines;
    std::function<void()> m_reopenMenu;
};

// Pixels of a length in twips on this screen (15 twips a pixel at 96 dots an inch).
int twipsToPixels(int twips);

}  // namespace quorvane
