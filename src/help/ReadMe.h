#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// Items of the ReadMe menu's item array rme(0) .. rme(27), the manual's own pages.
inline constexpr int ReadMeItemCount = 28;
// Every item of the menu: the manual's pages, then the pages added after them (a separator and
// the page on the keys at the desk; a separator and the pages of the venue's commands; a
// separator and the page on the explained standings; a separator and the page on publishing; a
// separator and the page on the playoff to the final; a separator and the page on the round
// history; a separator and the page on the projector and the round clock; a separator and the
// page on changing pairings and the audit log; a separator and the page on the venue network),
// each at the next index.
inline constexpr int ReadMeMenuItems = 47;
// The menu index of the first organizing page, the one page with a page button.
inline constexpr int OrganizingPageIndex = 1;

// How a line of a ReadMe page is printed.
enum class PageLineStyle {
    Text,       // the window's own face, Arial
    Title,      // underlined
    FixedPitch  // Courier, for the small tables and lists
};

struct PageLine {
    std::string text;
    PageLineStyle style = PageLineStyle::Text;
};

// The page button of the ReadMe window.
enum class PageButton { None, Next, Back };

struct ReadMePage {
    std::string title;           // as printed, with its leading blank
    std::vector<PageLine> body;  // in order; empty texts separate paragraphs
    PageButton button = PageButton::None;
};

// The caption of menu item rme(index), index 0 .. ReadMeMenuItems - 1; "-" for a separator.
const char* readMeMenuCaption(int index);
// True for the separators of the ReadMe menu (and for indices outside the menu).
bool isReadMeSeparator(int index);
// The page a menu item shows; nullopt for separators and indices outside the menu.
std::optional<ReadMePage> readMePage(int index);
// The two organizing pages, reached from each other by the page button.
ReadMePage organizingPage1();
ReadMePage organizingPage2();

// The lines as the window prints them: one blank line, the underlined title, one blank line,
// then the body; every non-empty line begins with one blank.
std::vector<PageLine> printedLines(const ReadMePage& page);
// The printed lines as plain text, one line feed after each line.
std::string printedText(const ReadMePage& page);

// The About box.
std::string aboutTitle();
std::string aboutText();

// Where the ReadMe window opens, in twips from the top left of the screen.
struct TwipsPlace {
    int top = 0;
    int left = 0;
};
// Screens lower than 7000 twips get top 600, left 200; others the designed place.
TwipsPlace readMeWindowPlace(int screenHeightTwips);

}  // namespace quorvane
