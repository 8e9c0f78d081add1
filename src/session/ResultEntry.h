#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"

namespace quorvane {

// The decisions of the result entry window, free of any window, so the command line makes the
// same ones.

// The text boxes of the entry window as the user left them.
struct ResultEntryFields {
    bool previousRound = false;     // "&Previous round" is selected
    std::string round;              // Text1: the earlier round
    std::string table;              // Text2
    std::string first;              // Text3: the first player's digit
    std::string second;             // Text4: the second player's digit
    bool refusedPairShown = false;  // the warning sign (Pic8) is shown
};

// A box of the entry window that the focus can be sent to.
enum class EntryBox { None, Round, Table, First, Second };

// The number a box holds (blanks around allowed), or nullopt.
std::optional<int> boxNumber(std::string_view text);
// The digit a one-character box holds, or nullopt.
std::optional<int> boxDigit(std::string_view text);

// What a change of the table box shows.
struct TableNames {
    EntryBox focus = EntryBox::None;  // Round: the earlier round is missing; Table: stay there
    bool shown = false;
    std::string first;   // Pic4
    std::string second;  // Pic5
};

// Every change of the table box: the names of the table's players, taken from the round being
// entered, when the table is drawn in the current round.
TableNames tableNamesFor(const Tournament& tournament, const ResultEntryFields& fields);

// What "&Enter" does with the boxes.
struct EnterDecision {
    enum Action {
        DiscardRefusedPair,  // hide the warning, empty the digits, focus the first digit
        Refocus,             // send the focus to the box and do nothing else
        InvalidSetup,        // "Invalid System file": nothing stored, the window closes
        InvalidTable,        // "Invalid table number": the earlier round has no such table
        Record               // store the result
    };
    Action action = Refocus;
    EntryBox focus = EntryBox::None;
    int round = 0;
    int table = 0;
    int first = 0;
    int second = 0;
    // For Refocus: why, naming the box (the command line's one-line reason).
    std::string reason;
};

// The checks of "&Enter", in order.
EnterDecision decideEnter(const Tournament& tournament, const ResultEntryFields& fields);

// The text of the "Invalid System file" box.
std::string invalidSetupText(const Tournament& tournament);
inline constexpr const char* InvalidSetupTitle = "Invalid System file";
inline constexpr const char* InvalidTableText = "Invalid data, transaction cancelled";
inline constexpr const char* InvalidTableTitle = "Invalid table number";

// True when the pair of digits typed so far must show the warning sign: both boxes hold a
// digit and IsValidResult refuses them.
bool refusedPair(const Tournament& tournament, std::string_view first, std::string_view second);

// How the list is being refilled: the spacing and the 0-0 display differ.
enum class ListRefill { CheckBoxChange, AfterEnter };

struct ResultListLine {
    int table = 0;
    std::string text;
};

// The lines of the result list for a round: the tables still without a result
// (remainingOnly) or every drawn table, in table order.
std::vector<ResultListLine> resultListLines(const Tournament& tournament, int round,
                                            bool remainingOnly, ListRefill refill);

// The heading of the list.
inline constexpr const char* ResultListHeading = "Table Result  Players ";

// The fixed hints of the window.
std::vector<std::string> resultEntryHints(const Tournament& tournament);

}  // namespace quorvane
