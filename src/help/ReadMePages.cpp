#include "help/ReadMePages.h"

#include <initializer_list>
#include <string>

#include "model/Constants.h"

namespace quorvane {

namespace {

ReadMePage page(std::string title, std::initializer_list<const char*> body,
                PageButton button = PageButton::None) {
    ReadMePage result{std::move(title), {}, button};
    for (const char* line : body) result.body.push_back({line, PageLineStyle::Text});
    return result;
}

}  // namespace

ReadMePage introductionPage() { return page(" Introduction", {}); }
ReadMePage organizingPage1() { return page(" Organizing the tournament", {}, PageButton::Next); }
ReadMePage organizingPage2() {
    return page(" Organizing a tournament, part 2", {}, PageButton::Back);
}
ReadMePage swissAlgorithmsPage() {
    return page(" Swiss algorithms supported. Short definition.", {});
}
ReadMePage choiceOfSwissPage() { return page(" Classic Swiss", {}); }
ReadMePage matchPointsPage() { return page(" Match Points", {}); }
ReadMePage resistancePointsPage() { return page(" Resistance Points", {}); }
ReadMePage creationPage() { return page(" Tournament Creation", {}); }
ReadMePage setupPage() { return page(" Tournament Setup", {}); }
ReadMePage keyboardEntryPage() {
    return page(" Entry of players (see also entry via diskette)", {});
}
ReadMePage diskettePlayersPage() { return page(" Entry of players recorded on diskette", {}); }
ReadMePage changePlayersPage() { return page(" Change player data", {}); }
ReadMePage matchResultsPage() { return page(" Entry of match results", {}); }
ReadMePage playoffPage() { return page(" Single Elimination playoff", {}); }
ReadMePage sanctionedPage() { return page(" Output to Sanctioning Office", {}); }
ReadMePage doubleTournamentPage() { return page(" Double Tournament", {}); }
ReadMePage inquiriesPage() { return page(" Inquiries", {}); }
ReadMePage printingPage() { return page(" Printing", {}); }
ReadMePage programDesignPage() { return page(" Program design.", {}); }

std::string aboutTitle() { return std::string("About ") + ProgramTitle; }

std::string aboutText() {
    return std::string(ProductTitle) +
           "\nSwiss-system tournaments for card games and other games and sports.\n"
           "Made by the Quorvane developers.\n"
           "Written with C++ and Qt.";
}

}  // namespace quorvane
