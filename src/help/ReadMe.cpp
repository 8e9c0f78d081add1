/*
 * Holds the table behind the ReadMe menu and turns a page into the lines that are printed. Each
 * menu index selects a caption and a function that builds the page on request; entries without a
 * function are separators. Callers get a page through readMePage and pass it to printedLines or
 * printedText, which add the margin and the title block. The table is fixed and the only shared
 * state.
 */
#include "help/ReadMe.h"

#include <array>

#include "help/ReadMePages.h"
#include "model/Constants.h"

namespace quorvane {

namespace {

struct MenuEntry {
    const char* caption;
    ReadMePage (*page)();  // nullptr for a separator
};

const std::array<MenuEntry, ReadMeMenuItems>& menu() {
    // The position of an entry is its menu index, so the order here must agree with
    // OrganizingPageIndex. A new entry needs a larger ReadMeMenuItems: too many entries do not
    // compile, and too few leave a tail of null captions that count as separators.
    static const std::array<MenuEntry, ReadMeMenuItems> entries = {{
        {"Introduction", &introductionPage},
        {"Tournament Organization", &organizingPage1},
        {"-", nullptr},
        {"Swiss Algorithms", &swissAlgorithmsPage},
        {"Choice of Swiss", &choiceOfSwissPage},
        {"Match Points", &matchPointsPage},
        {"Resistance Points", &resistancePointsPage},
        {"-", nullptr},
        {"Tournament Creation", &creationPage},
        {"Tournament Setup", &setupPage},
        {"-", nullptr},
        {"Entry of players (keyboard)", &keyboardEntryPage},
        {"Entry of players (diskette)", &diskettePlayersPage},
        {"Change/Delete players", &changePlayersPage},
        {"-", nullptr},
        {"Entry of match results", &matchResultsPage},
        {"-", nullptr},
        {"Playoff Single Elim", &playoffPage},
        {"-", nullptr},
        {"Sanctioned Output", &sanctionedPage},
        {"-", nullptr},
        {"Double Tournament", &doubleTournamentPage},
        {"-", nullptr},
        {"Inquiries", &inquiriesPage},
        {"-", nullptr},
        {"Printing", &printingPage},
        {"-", nullptr},
        {"Program design", &programDesignPage},
        {"-", nullptr},
        {"Keys at the desk", &keysPage},
        {"-", nullptr},
        {"Result slips", &resultSlipsPage},
        {"Tables still playing", &tablesStillPlayingPage},
        {"-", nullptr},
        {"Explained standings", &explainedStandingsPage},
        {"-", nullptr},
        {"Publishing", &publishingPage},
        {"-", nullptr},
        {"Playoff to the final", &playoffFinalPage},
        {"-", nullptr},
        {"Round history", &roundHistoryPage},
        {"-", nullptr},
        {"Projector and round clock", &projectorPage},
        {"-", nullptr},
        {"Changing pairings", &changingPairingsPage},
        {"-", nullptr},
        {"Venue network", &venueNetworkPage},
    }};
    return entries;
}

}  // namespace

const char* readMeMenuCaption(int index) {
    if (index < 0 || index >= ReadMeMenuItems) return "-";
    return menu()[static_cast<std::size_t>(index)].caption;
}

bool isReadMeSeparator(int index) {
    // The range tests run first, so menu() is not indexed outside its bounds; readMePage relies on
    // this as its only check.
    return index < 0 || index >= ReadMeMenuItems ||
           menu()[static_cast<std::size_t>(index)].page == nullptr;
}

std::optional<ReadMePage> readMePage(int index) {
    if (isReadMeSeparator(index)) return std::nullopt;
    return menu()[static_cast<std::size_t>(index)].page();
}

std::vector<PageLine> printedLines(const ReadMePage& page) {
    std::vector<PageLine> lines;
    lines.push_back({"", PageLineStyle::Text});
    // One leading blank is taken off before one is added, so " Printing" and "Printing" both print
    // as " Printing".
    const std::string title = page.title.substr(page.title.starts_with(' ') ? 1 : 0);
    lines.push_back({" " + title, PageLineStyle::Title});
    lines.push_back({"", PageLineStyle::Text});
    for (const PageLine& line : page.body) {
        // The margin comes on top of blanks already in the text: "  Y143" is printed with three.
        lines.push_back({line.text.empty() ? "" : " " + line.text, line.style});
    }
    return lines;
}

std::string printedText(const ReadMePage& page) {
    std::string text;
    for (const PageLine& line : printedLines(page)) text += line.text + '\n';
    return text;
}

TwipsPlace readMeWindowPlace(int screenHeightTwips) {
    // A screen of exactly LowScreenTwips gets the second place; the values are top, then left.
    if (screenHeightTwips < LowScreenTwips) return {600, 200};
    return {1065, 1335};
}

}  // namespace quorvane
