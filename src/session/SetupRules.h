#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// --- Numbers typed into boxes ---------------------------------------------------------------

// The value of a text that reads as a decimal number: blanks around, an optional sign, digits
// with an optional decimal point, an optional exponent. nullopt for anything else.
std::optional<double> numericValue(std::string_view text);

// A typed number as the integer fields take it: rounded to the nearest integer (halves to the
// even neighbour) and within the 16-bit range -32768..32767. nullopt when the text is not a
// number or the value does not fit.
std::optional<int> boxInteger(std::string_view text);

// --- The setup window -----------------------------------------------------------------------

// Rows of the setup window and the boxes in them.
inline constexpr int SetupRows = 15;
inline constexpr int SetupBoxes = 19;

// The boxes of the setup window, Text1 to Text19, by what they hold. Under points conversion the
// boxes of the duel points hold the points of the match results written beside them.
enum SetupBox : int {
    CodeBox = 1,         // the code (read-only)
    PartnerCodeBox = 2,  // the partner's code of a double tournament (read-only)
    NameBox = 3,
    RoundsBox = 4,
    DuelsBox = 5,       // duels per match
    ConversionBox = 6,  // points conversion, "Yes" or "No"
    WonDuelBox = 7,     // a won duel; under conversion a 2-0 win
    DrawnDuelBox = 8,   // a drawn duel; under conversion a 2-1 win
    LostDuelBox = 9,    // a lost duel; under conversion a 1-0 win
    MatchDrawBox = 10,  // under conversion: a drawn match
    ByeBox = 11,
    RatedBox = 12,       // "Yes" or "No"
    SanctionedBox = 13,  // "Yes" or "No"
    EventNumberBox = 14,
    Loss02Box = 15,         // under conversion: a 0-2 loss (always 0)
    Loss12Box = 16,         // under conversion: a 1-2 loss
    Loss01Box = 17,         // under conversion: a 0-1 loss
    MatchDrawLossBox = 18,  // under conversion: a drawn match, beside MatchDrawBox
    NumberSystemBox = 19,   // the name of the sanctioning body's member numbers
};

// What the setup window shows: the text of every box Text1..Text19 (index 0 unused), whether the
// boxes of points conversion (Text10, Text15..Text18) are visible, the fifteen row labels, and
// the box that gets the focus after an action (0: the focus stays where it is).
struct SetupForm {
    std::array<std::string, SetupBoxes + 1> text;
    bool conversionBoxesShown = false;
    std::array<std::string, SetupRows + 1> label;  // label[1..15]
    int focus = 0;

    std::string& box(int number) { return text[static_cast<std::size_t>(number)]; }
    const std::string& box(int number) const { return text[static_cast<std::size_t>(number)]; }
};

// The row a box stands in (Text15..Text18 share rows 7..10 with Text7..Text10, Text19 is row 15).
int setupRowOfBox(int box);
// The most characters a box takes (0: no limit; Text1 and Text2 are read-only).
int setupBoxMaxLength(int box);
// The box holds "Yes" or "No" and is changed by clicking (Text6, Text12, Text13).
bool isSetupToggle(int box);
// The box is visible in the current scoring system shown by the form.
bool isSetupBoxShown(const SetupForm& form, int box);

// The labels of the window as it opens, for plain scoring or points conversion.
std::array<std::string, SetupRows + 1> setupLabels(const TournamentSetup& setup, bool conversion);
// The labels after the points conversion box has been clicked (rows 13 and 14 carry the "DC"
// labels and row 15 has none).
std::array<std::string, SetupRows + 1> redrawnSetupLabels(const TournamentSetup& setup,
                                                          bool conversion);

// Fills the boxes and labels from the open tournament, as the window opens.
SetupForm loadSetupForm(const Tournament& tournament);

// Clicking the rated box: "No" becomes "Yes", anything else "No".
void toggleRated(SetupForm& form);
// Clicking the sanctioned box: anything but "No" becomes "No" and the event number and number
// system show "N/A"; "No" becomes "Yes", the event number box is emptied when it showed "N/A",
// the number system gets "DC-Number" when it showed "N/A", and the focus goes to Text14.
void toggleSanctioned(SetupForm& form);

enum class ConversionClick {
    Toggled,     // the box changed (defaults filled, labels redrawn)
    LateChange,  // round 1's results were deleted, the new system saved, then the box changed
    Cancelled,   // the late change was not accepted: nothing changed
    Refused,     // "You can't change the scoring system now": nothing changed
    SaveFailed   // the late change could not be saved: nothing changed
};

// True when round 1 is drawn, not completed, and has a result at some table.
bool roundOneHasResults(const Tournament& tournament);

// True when the scoring system may change without touching a stored result: no round drawn, or
// round 1 drawn without any result yet.
bool scoringSystemMayChange(const Tournament& tournament);

// Clicking the points conversion box, with the late change of the scoring system (question,
// deletion of round 1's results, saving the setup, match table and score sheet) and the refusal.
ConversionClick clickPointsConversion(SetupForm& form, Tournament& tournament, Services& services);

// The outcome of Save.
struct SetupSaveResult {
    // Refused: the box asks for another scoring system while results are stored under the
    // current one ("You can't change the scoring system now"); nothing changed, and the boxes
    // of the scoring system show the current one again.
    enum Kind { Saved, Stopped, Refused, WriteFailed };
    Kind kind = Saved;
    int box = 0;             // Stopped, Refused: the box Save stopped at
    bool moveFocus = false;  // Stopped: the focus goes into that box
    bool byesRewritten = false;
};

// Save: first refuses a change of the scoring system that is no longer allowed; then takes the
// boxes in order and applies the values that pass their rules. When a box is
// not acceptable Save stops there and the tournament is left exactly as it was (the values of
// the earlier boxes are not half applied); ignored values leave their field as it was. On
// success the setup (and, when earlier byes got the new bye points, the score sheet with the
// standings recomputed) is saved; when the save fails the tournament is left as it was.
SetupSaveResult saveSetupForm(SetupForm& form, Tournament& tournament, Services& services);

// Applies the boxes to the tournament without saving; the rules of saveSetupForm. Returns the
// result (never WriteFailed); the tournament is changed only when the result is Saved.
SetupSaveResult applySetupForm(SetupForm& form, Tournament& tournament);

// The rows as the window shows them: the label and the text of the row's visible boxes.
struct SetupRow {
    std::string label;
    std::vector<std::string> values;
};
std::vector<SetupRow> setupRows(const SetupForm& form);

}  // namespace quorvane
