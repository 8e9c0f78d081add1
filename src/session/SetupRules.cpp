/*
 * Holds the rules behind the tournament setup window: filling the boxes, reacting to clicks, and
 * checking and storing what was typed. loadSetupForm turns the setup into box texts, the toggle
 * functions change those texts, and saveSetupForm takes them back through applyInPlace, which
 * visits the boxes in a fixed order because later rules use values accepted earlier. Saving works
 * on a copy of the tournament that replaces the real one only after the files are written. The
 * exception is clickPointsConversion, which may delete the results of round 1 in the live
 * tournament and restores them itself if the save fails.
 */
#include "session/SetupRules.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "model/Constants.h"
#include "pairing/Standings.h"
#include "platform/Utf8.h"
#include "store/TournamentStore.h"

namespace quorvane {

// The boxes are given string values, not character arrays: g++ 12 at -O3 takes the assignment of
// a short array for an overlapping copy (-Wrestrict).
using namespace std::string_literals;

namespace {

// These words are both shown in the boxes and compared when the form is read back, so a changed
// spelling changes what Save understands.
constexpr const char* Yes = "Yes";
constexpr const char* No = "No";
constexpr const char* NotApplicable = "N/A";
constexpr const char* DcNumber = "DC-Number";
const std::string TenBlanks(10, ' ');

constexpr const char* LateChangeTitle = "Late change of scoring system";
constexpr const char* LateChangeText =
    "Match results have been entered for round 1\n"
    "The only way to change the scoring system now\n"
    "is to delete the results entered.\n"
    "\n"
    "Do you accept ?";
constexpr const char* LateChangeDone = "OK, match results for round 1 have been deleted";
constexpr const char* RefusalText = "You can't change the scoring system now";

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Only 1 counts as "Yes"; any other stored value is shown as "No".
std::string yesNo(int value) { return value == 1 ? Yes : No; }

// A step of Save: nullopt when Save goes on to the next box, else where it stops.
using SaveStep = std::optional<SetupSaveResult>;

// Builds the answer for a Save that stops at a box. With moveFocus false, saveSetupForm still
// stops but leaves the focus unset.
SaveStep stopAt(int box, bool moveFocus = true) {
    SetupSaveResult result;
    result.kind = SetupSaveResult::Stopped;
    result.box = box;
    result.moveFocus = moveFocus;
    return result;
}

// The name as typed: a text the files cannot hold stops Save.
SaveStep applyName(const SetupForm& form, TournamentSetup& s) {
    std::string name = utf8Left(form.box(NameBox), setupBoxMaxLength(NameBox));
    if (hasUnstorableCharacter(name)) return stopAt(NameBox);
    s.name = name;
    return std::nullopt;
}

// Number of rounds: never below the completed rounds nor above the maximum. Duels per match: 1
// to 3. Other values are ignored.
void applyRoundsAndDuels(const SetupForm& form, TournamentSetup& s, int completed) {
    if (auto rounds = boxInteger(form.box(RoundsBox))) {
        // With 3 rounds completed and a maximum of 10, a typed 2 or 11 leaves the old number in
        // place, while 3 ends the tournament at the rounds already completed.
        if (completed <= *rounds && *rounds <= s.maxRounds && *rounds > 0) s.rounds = *rounds;
    }
    if (auto duels = boxInteger(form.box(DuelsBox))) {
        if (*duels > 0 && *duels < 4) s.duelsPerMatch = *duels;
    }
}

// Plain scoring: the points of a won, drawn and lost duel, each below the one before, a whole
// match worth less than 10. A box that is not a number stops Save; other values are ignored.
SaveStep applyPlainPoints(const SetupForm& form, TournamentSetup& s) {
    auto won = boxInteger(form.box(WonDuelBox));
    if (!won) return stopAt(WonDuelBox);
    // The limit uses the duels accepted just before. With 3 duels, 3 points pass because a match
    // is then worth 9; 4 points would make 12 and are ignored, keeping the old value.
    if (*won > 0 && s.duelsPerMatch * *won < 10) s.pointsWonDuel = *won;
    auto drawn = boxInteger(form.box(DrawnDuelBox));
    if (!drawn) return stopAt(DrawnDuelBox);
    // Compared with the value now in the setup, which is the typed one or, if that was ignored,
    // the old one.
    if (*drawn > 0 && *drawn < s.pointsWonDuel) s.pointsDraw = *drawn;
    auto lost = boxInteger(form.box(LostDuelBox));
    if (!lost) return stopAt(LostDuelBox, false);
    if (*lost >= 0 && *lost < s.pointsDraw) s.pointsLostDuel = *lost;
    return std::nullopt;
}

// Points conversion: a 2-0 win of 1 to 20 points, then 2-1, 1-0 and a drawn match each below
// the one before, a 1-2 loss worth the difference of 2-0 and 2-1, a 0-1 loss below a 1-0 win.
// No value may be negative: negative totals would upset the ranking by zero-padded keys. Every
// value out of its range stops Save.
SaveStep applyConversionPoints(const SetupForm& form, TournamentSetup& s) {
    // The values form a chain, so the order of the checks matters. The preset 10, 8, 2, 7, 3, 5
    // passes: 8 is below 10, 2 is 10 minus 8, 7 is below 8, and 3 and 5 are both below 7. As the
    // 0-1 loss must be at least 0 and below the 1-0 win, that win is at least 1, the 2-1 win at
    // least 2 and the 2-0 win at least 3.
    auto win20 = boxInteger(form.box(WonDuelBox));
    if (!win20 || *win20 <= 0 || *win20 > 20) return stopAt(WonDuelBox);
    s.pointsWin20 = *win20;

    auto win21 = boxInteger(form.box(DrawnDuelBox));
    if (!win21 || *win21 < 0 || *win21 >= s.pointsWin20) return stopAt(DrawnDuelBox);
    s.pointsWin21 = *win21;
    auto loss12 = boxInteger(form.box(Loss12Box));
    if (!loss12 || *loss12 != *win20 - *win21) return stopAt(Loss12Box);
    s.pointsLoss12 = *loss12;

    auto win10 = boxInteger(form.box(LostDuelBox));
    // A box that holds no number stops Save without moving the focus; a number out of range also
    // sends the focus there.
    if (!win10) return stopAt(LostDuelBox, false);
    if (*win10 < 0 || *win10 >= s.pointsWin21) return stopAt(LostDuelBox);
    s.pointsWin10 = *win10;
    auto loss01 = boxInteger(form.box(Loss01Box));
    if (!loss01 || *loss01 < 0 || *loss01 >= s.pointsWin10) return stopAt(Loss01Box);
    s.pointsLoss01 = *loss01;

    auto draw = boxInteger(form.box(MatchDrawBox));
    if (!draw || *draw < 0 || *draw >= *win10) return stopAt(MatchDrawBox);
    s.pointsDraw = *draw;
    return std::nullopt;
}

// Bye points, at most a clean match win; under conversion at most a 2-0 win. Earlier byes of the
// completed rounds get the new value, and the standings are computed again.
void applyByePoints(const SetupForm& form, Tournament& t, SetupSaveResult& result) {
    TournamentSetup& s = t.setup;
    const int completed = t.roundState.roundsCompleted;
    auto bye = boxInteger(form.box(ByeBox));
    // The bound is made of the plain duel points even under conversion: 3 points and 3 duels allow
    // a bye of up to 9. An empty, zero or larger entry is ignored and the old value stays.
    if (!bye || *bye <= 0 || *bye > s.pointsWonDuel * s.duelsPerMatch) return;
    const int old = s.pointsBye;
    s.pointsBye = *bye;
    // Under conversion a second cap applies: a bye of 6 with a 2-0 win worth 5 is stored as 5.
    if (s.pointsConversion != 0 && s.pointsWin20 < s.pointsBye) s.pointsBye = s.pointsWin20;
    // Compared after the cap, so an entry that is cut back to the old value causes no rewriting.
    if (completed < 1 || s.pointsBye == old) return;
    for (int p = 1; p <= t.playerRecordCount(); ++p) {
        for (int r = 1; r <= completed; ++r) {
            if (t.scoreSheet.get(r, Opponent, p) == ByeMarker) {
                t.scoreSheet.set(r, Points, p, s.pointsBye);
            }
        }
    }
    // The standings rest on the points just replaced, so they are computed after the loops. The
    // flag tells saveSetupForm to write the score sheet along with the setup.
    ComputeStandings(t);
    result.byesRewritten = true;
}

// Rated (while no round is completed) and sanctioned: "Yes" or "No"; anything else is ignored.
void applyRatedAndSanctioned(const SetupForm& form, TournamentSetup& s, int completed) {
    // Once a round is completed the rated box is passed over without a message, whatever it shows.
    if (completed == 0) {
        if (form.box(RatedBox) == No) s.rated = 0;
        if (form.box(RatedBox) == Yes) s.rated = 1;
    }
    if (form.box(SanctionedBox) == No) s.sanctioned = 0;
    if (form.box(SanctionedBox) == Yes) s.sanctioned = 1;
}

// The event number and number system of a sanctioned tournament; a tournament that is not
// sanctioned (or shows "N/A") keeps blanks, and so do the boxes.
SaveStep applyEventNumber(SetupForm& form, TournamentSetup& s) {
    // Looks at the sanctioned value in the setup, so applyRatedAndSanctioned must have run first.
    if (s.sanctioned == 1 && form.box(EventNumberBox) != NotApplicable) {
        std::string event = utf8Left(form.box(EventNumberBox), setupBoxMaxLength(EventNumberBox));
        if (hasUnstorableCharacter(event)) return stopAt(EventNumberBox);
        // "N/A" in the number system box does not stop Save; the name stored before is kept.
        const bool systemGiven = form.box(NumberSystemBox) != NotApplicable;
        std::string system =
            utf8Left(form.box(NumberSystemBox), setupBoxMaxLength(NumberSystemBox));
        if (systemGiven && hasUnstorableCharacter(system)) return stopAt(NumberSystemBox);
        s.eventNumber = event;
        if (systemGiven) s.numberSystemName = system;
    } else {
        s.eventNumber = TenBlanks;
        s.numberSystemName.clear();
        // The form belongs to the caller and is no copy, so these blanks stay in the boxes even if
        // writing the files fails afterwards.
        form.box(EventNumberBox) = TenBlanks;
        form.box(NumberSystemBox) = TenBlanks;
    }
    return std::nullopt;
}

// The rules of Save, applied to the tournament in place (the caller hands in a copy): the boxes
// in the order of the window, each step stopping Save at its box or going on.
SetupSaveResult applyInPlace(SetupForm& form, Tournament& t) {
    // The order is part of the rules: the number of duels limits the points of a won duel, the
    // scoring system chooses which points are read, both limit the bye, and the sanctioned value
    // decides about the event number. A stop can leave the tournament half changed, which is why
    // the callers pass a copy.
    TournamentSetup& s = t.setup;
    const int completed = t.roundState.roundsCompleted;
    SetupSaveResult result;
    if (SaveStep stop = applyName(form, s)) return *stop;
    applyRoundsAndDuels(form, s, completed);
    // The scoring system changes only while no round is completed.
    if (completed == 0) s.pointsConversion = form.box(ConversionBox) == Yes ? 1 : 0;
    const SaveStep points =
        s.pointsConversion != 0 ? applyConversionPoints(form, s) : applyPlainPoints(form, s);
    if (points) return *points;
    applyByePoints(form, t, result);
    applyRatedAndSanctioned(form, s, completed);
    if (SaveStep stop = applyEventNumber(form, s)) return *stop;
    // The plain 3-1-0 best of 3 has its results checked.
    t.session.validateResults = computeValidateResults(s);
    return result;
}

}  // namespace

// Accepts a whole text of the form sign, digits, point, digits, exponent, with blanks or tabs
// around it. " 1.5e2 " gives 150, and "5." and ".5" are numbers too, but "5x", "3e" and a lone "."
// are refused. Checking the form first also keeps out words such as "inf" and hexadecimal numbers,
// which strtod would take.
std::optional<double> numericValue(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto blank = [&](std::size_t k) { return text[k] == ' ' || text[k] == '\t'; };
    while (i < n && blank(i)) ++i;
    std::size_t end = n;
    while (end > i && blank(end - 1)) --end;
    const std::size_t start = i;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    while (i < end && isDigit(text[i])) ++i, ++digits;
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && isDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so either side may be empty but not
    // both.
    if (digits == 0) return std::nullopt;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        int exponentDigits = 0;
        while (i < end && isDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    // Anything left over, including a blank inside the number, refuses the text.
    if (i != end) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    std::string number(text.substr(start, end - start));
    return std::strtod(number.c_str(), nullptr);
}

std::optional<int> boxInteger(std::string_view text) {
    std::optional<double> value = numericValue(text);
    if (!value) return std::nullopt;
    // In the default rounding mode halves go to the even neighbour: "2.5" gives 2 and "3.5" gives
    // 4.
    double rounded = std::nearbyint(*value);
    // The range is that of a signed 16-bit integer. It is tested before the cast because
    // converting a double that does not fit an int is undefined; "1e999", which becomes infinity,
    // ends here too.
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
    return static_cast<int>(rounded);
}

// Tells which row of the window a box stands in. The boxes from Loss02Box to MatchDrawLossBox are
// shifted so that Loss02Box shares the row of WonDuelBox and the next ones follow row by row; the
// rest, apart from the number system, have their own number as row.
int setupRowOfBox(int box) {
    // The conversion's losses stand beside its wins, and the number system in the last row.
    if (box >= Loss02Box && box <= MatchDrawLossBox) return box - (Loss02Box - WonDuelBox);
    if (box == NumberSystemBox) return SetupRows;
    return box;
}

// The limits are counted in characters as utf8Left cuts them. applyName and applyEventNumber apply
// them again to the text, so a longer text put into the form by other means is cut and not
// refused.
int setupBoxMaxLength(int box) {
    switch (box) {
        case NameBox:
            return 20;
        case RoundsBox:
        case WonDuelBox:
        case DrawnDuelBox:
        case LostDuelBox:
        case MatchDrawBox:
        case ByeBox:
        case Loss12Box:
        case Loss01Box:
            return 2;
        case DuelsBox:
        case Loss02Box:
        case MatchDrawLossBox:
            return 1;
        case ConversionBox:
            return 3;
        case EventNumberBox:
        case NumberSystemBox:
            return 10;
        // Boxes without a case of their own, such as the code and the yes/no boxes for rated and
        // sanctioned, give 0.
        default:
            return 0;
    }
}

bool isSetupToggle(int box) {
    return box == ConversionBox || box == RatedBox || box == SanctionedBox;
}

bool isSetupBoxShown(const SetupForm& form, int box) {
    // The drawn match has a row of its own only under conversion, because plain scoring shows the
    // draw points in DrawnDuelBox.
    if (box == MatchDrawBox || (box >= Loss02Box && box <= MatchDrawLossBox)) {
        return form.conversionBoxesShown;
    }
    return box >= 1 && box <= SetupBoxes;
}

// Indexed by row number, so element 0 stays empty. Rows 7 to 10 change their meaning with the
// scoring system while the boxes beside them stay the same.
std::array<std::string, SetupRows + 1> setupLabels(const TournamentSetup& setup, bool conversion) {
    std::array<std::string, SetupRows + 1> label;
    label[1] = "Tournament Code";
    label[2] = "Tournament Code 2";
    label[3] = "Tournament Name";
    label[4] = "Number of rounds (max " + std::to_string(setup.maxRounds) + ")";
    label[5] = "Max duels per match";
    label[6] = "Points Conversion";
    if (conversion) {
        label[7] = "Points for win 2-0";
        label[8] = "Points for win 2-1";
        label[9] = "Points for win 1-0";
        label[10] = "Points for a draw";
    } else {
        label[7] = "Points for won duel";
        label[8] = "Points for a draw";
        label[9] = "Points for lost duel";
        label[10] = "";
    }
    label[11] = "Points for bye";
    label[12] = "Rated Tournament";
    label[13] = "Sanctioned Tournament";
    label[14] = "Event Number";
    label[15] = "Name of number system ";
    return label;
}

// The labels used once the conversion was clicked or a Save was refused. They differ from the
// first ones in the last three rows, and the last label is empty.
std::array<std::string, SetupRows + 1> redrawnSetupLabels(const TournamentSetup& setup,
                                                          bool conversion) {
    auto label = setupLabels(setup, conversion);
    label[13] = "DC Sanctioned Tournament";
    label[14] = "DC Event Number";
    label[15] = "";
    return label;
}

// Fills all boxes from the tournament without changing it. Three boxes have two meanings:
// WonDuelBox, DrawnDuelBox and LostDuelBox show the 2-0, 2-1 and 1-0 wins under conversion and the
// won, drawn and lost duel otherwise. applyInPlace reads them back by the same split, so both must
// agree.
SetupForm loadSetupForm(const Tournament& t) {
    const TournamentSetup& s = t.setup;
    const bool conversion = s.pointsConversion == 1;
    SetupForm form;
    form.box(CodeBox) = asciiUpper(t.code);
    std::string partner = asciiUpper(t.roundState.partnerCode);
    // A partner code equal to the tournament's own code means there is no second code to show.
    form.box(PartnerCodeBox) = partner != form.box(CodeBox) ? partner : NotApplicable;
    form.box(NameBox) = s.name;
    form.box(RoundsBox) = std::to_string(s.rounds);
    form.box(DuelsBox) = std::to_string(s.duelsPerMatch);
    form.box(ConversionBox) = yesNo(s.pointsConversion);
    form.box(WonDuelBox) = std::to_string(conversion ? s.pointsWin20 : s.pointsWonDuel);
    form.box(DrawnDuelBox) = std::to_string(conversion ? s.pointsWin21 : s.pointsDraw);
    form.box(LostDuelBox) = std::to_string(conversion ? s.pointsWin10 : s.pointsLostDuel);
    form.box(MatchDrawBox) = std::to_string(s.pointsDraw);
    form.box(ByeBox) = std::to_string(s.pointsBye);
    form.box(RatedBox) = yesNo(s.rated);
    form.box(SanctionedBox) = yesNo(s.sanctioned);
    form.box(EventNumberBox) = s.sanctioned == 1 ? s.eventNumber : NotApplicable;
    form.box(Loss02Box) = "0"s;
    form.box(Loss12Box) = std::to_string(s.pointsLoss12);
    form.box(Loss01Box) = std::to_string(s.pointsLoss01);
    form.box(MatchDrawLossBox) = std::to_string(s.pointsDraw);
    form.box(NumberSystemBox) = s.sanctioned == 1 ? s.numberSystemName : NotApplicable;
    form.conversionBoxesShown = conversion;
    form.label = setupLabels(s, conversion);
    return form;
}

void toggleRated(SetupForm& form) {
    form.focus = 0;
    form.box(RatedBox) = form.box(RatedBox) == No ? Yes : No;
}

void toggleSanctioned(SetupForm& form) {
    form.focus = 0;
    // Any text but "No" is switched to "No", and both number boxes then show "N/A".
    if (form.box(SanctionedBox) != No) {
        form.box(SanctionedBox) = No;
        form.box(EventNumberBox) = NotApplicable;
        form.box(NumberSystemBox) = NotApplicable;
    } else {
        form.box(SanctionedBox) = Yes;
        // Only the "N/A" placeholder is replaced; a number or name already in the box survives the
        // switch to "Yes".
        if (form.box(EventNumberBox) == NotApplicable) form.box(EventNumberBox).clear();
        if (form.box(NumberSystemBox) == NotApplicable) form.box(NumberSystemBox) = DcNumber;
        form.focus = EventNumberBox;
    }
}

// True only while round 1 is being played and not completed. A table counts when it has a table
// number and at least one result cell above 0, so two zero cells read as no result.
bool roundOneHasResults(const Tournament& t) {
    if (t.roundState.currentRound != 1 || t.roundState.roundsCompleted != 0) return false;
    for (int table = 1; table <= t.tableCount(); ++table) {
        if (t.matchTable.get(1, TableNumber, table) > 0 &&
            (t.matchTable.get(1, ResultA, table) > 0 || t.matchTable.get(1, ResultB, table) > 0)) {
            return true;
        }
    }
    return false;
}

bool scoringSystemMayChange(const Tournament& t) {
    if (t.roundState.currentRound > 1 || t.roundState.roundsCompleted > 0) return false;
    return !roundOneHasResults(t);
}

// Ends in one of three ways before the boxes are touched. With results in round 1 the director
// must agree to delete them; past round 1 the click is refused; otherwise only the form changes,
// and the setup follows at Save.
ConversionClick clickPointsConversion(SetupForm& form, Tournament& t, Services& services) {
    form.focus = 0;
    ConversionClick outcome = ConversionClick::Toggled;
    if (roundOneHasResults(t)) {
        services.dialogs.beep();
        Button answer = services.dialogs.message(LateChangeText, Buttons::OkCancel, Icon::Question,
                                                 LateChangeTitle);
        if (answer != Button::Ok) return ConversionClick::Cancelled;
        services.dialogs.setBusy(true);
        // Full copies are kept because the changes below go straight into the live tournament and
        // must be undone if the save fails.
        const MatchTable oldMatches = t.matchTable;
        const ScoreSheet oldScores = t.scoreSheet;
        const int oldConversion = t.setup.pointsConversion;
        for (int table = 1; table <= t.tableCount(); ++table) {
            t.matchTable.set(1, ResultA, table, 0);
            t.matchTable.set(1, ResultB, table, 0);
        }
        for (int p = 1; p <= t.playerRecordCount(); ++p) {
            // The points of a bye were not typed as a result, so they stay.
            if (t.scoreSheet.get(1, Opponent, p) != ByeMarker) t.scoreSheet.set(1, Points, p, 0);
        }
        // The new system is stored in the same save as the deleted results, so the files do not
        // end up with one and not the other by plan. The point values themselves follow only when
        // the form is saved.
        t.setup.pointsConversion = oldConversion == 1 ? 0 : 1;
        bool saved = SaveFiles(
            t, services,
            {TournamentFile::Setup, TournamentFile::MatchTable, TournamentFile::ScoreSheet});
        services.dialogs.setBusy(false);
        if (!saved) {
            // Back to the state before the click; the form has not been changed yet, so window and
            // tournament still agree.
            t.matchTable = oldMatches;
            t.scoreSheet = oldScores;
            t.setup.pointsConversion = oldConversion;
            return ConversionClick::SaveFailed;
        }
        t.session.validateResults = computeValidateResults(t.setup);
        services.dialogs.message(LateChangeDone);
        outcome = ConversionClick::LateChange;
    } else if (t.roundState.currentRound > 1 || t.roundState.roundsCompleted > 0) {
        services.dialogs.beep();
        services.dialogs.message(RefusalText);
        return ConversionClick::Refused;
    }

    // The direction comes from the box, not from the setup, so clicking twice before Save returns
    // to the first system.
    const bool toConversion = form.box(ConversionBox) != Yes;
    if (toConversion) {
        form.box(ConversionBox) = Yes;
        form.conversionBoxesShown = true;
        // A preset that passes applyConversionPoints: a 2-1 match shares out 8 and 2, a 1-0 match
        // 7 and 3, a drawn match 5 and 5.
        form.box(WonDuelBox) = "10"s;
        form.box(DrawnDuelBox) = "8"s;
        form.box(LostDuelBox) = "7"s;
        form.box(MatchDrawBox) = "5"s;
        form.box(Loss12Box) = "2"s;
        form.box(Loss01Box) = "3"s;
        form.box(MatchDrawLossBox) = "5"s;
    } else {
        form.box(ConversionBox) = No;
        form.conversionBoxesShown = false;
        // The preset 3-1-0 passes the plain checks for up to 3 duels. The conversion boxes now
        // hidden keep their texts, which applyPlainPoints does not read.
        form.box(WonDuelBox) = "3"s;
        form.box(DrawnDuelBox) = "1"s;
        form.box(LostDuelBox) = "0"s;
    }
    form.label = redrawnSetupLabels(t.setup, toConversion);
    return outcome;
}

// Applies the form in memory without writing files. The tournament changes completely or not at
// all, but the boxes of the form may change in either case.
SetupSaveResult applySetupForm(SetupForm& form, Tournament& tournament) {
    Tournament work = tournament;
    SetupSaveResult result = applyInPlace(form, work);
    if (result.kind == SetupSaveResult::Saved) tournament = std::move(work);
    return result;
}

SetupSaveResult saveSetupForm(SetupForm& form, Tournament& tournament, Services& services) {
    form.focus = 0;
    // The window is not modal: round 1 may have been drawn and given results since the box was
    // clicked. The scoring system then stays as it is, and so does everything else.
    const int asked = form.box(ConversionBox) == Yes ? 1 : 0;
    if (asked != tournament.setup.pointsConversion && !scoringSystemMayChange(tournament)) {
        services.dialogs.beep();
        services.dialogs.message(RefusalText);
        // The boxes of the scoring system show the system kept again; a second Save then
        // takes the other boxes.
        const SetupForm stored = loadSetupForm(tournament);
        for (int box : {ConversionBox, WonDuelBox, DrawnDuelBox, LostDuelBox, MatchDrawBox,
                        Loss02Box, Loss12Box, Loss01Box, MatchDrawLossBox})
            form.box(box) = stored.box(box);
        form.conversionBoxesShown = stored.conversionBoxesShown;
        form.label = redrawnSetupLabels(tournament.setup, stored.conversionBoxesShown);
        form.focus = ConversionBox;
        SetupSaveResult refused;
        refused.kind = SetupSaveResult::Refused;
        refused.box = 6;
        return refused;
    }
    Tournament work = tournament;
    SetupSaveResult result = applyInPlace(form, work);
    if (result.kind != SetupSaveResult::Saved) {
        if (result.moveFocus) form.focus = result.box;
        return result;
    }
    // The score sheet is written only when earlier byes got new points; otherwise the setup file
    // alone is enough.
    std::vector<TournamentFile> files = {TournamentFile::Setup};
    if (result.byesRewritten) files.push_back(TournamentFile::ScoreSheet);
    // The copy is written first and taken over only after success, so a failed write leaves the
    // tournament in memory as it was.
    if (!SaveFiles(work, services, files)) {
        result.kind = SetupSaveResult::WriteFailed;
        return result;
    }
    tournament = std::move(work);
    return result;
}

// Lays the form out by rows. A row can hold two values, such as a win and its loss under
// conversion, in the order of the box numbers. A row whose boxes are hidden still gets an entry
// without values, so row 1 is always at index 0.
std::vector<SetupRow> setupRows(const SetupForm& form) {
    std::vector<SetupRow> rows;
    for (int row = 1; row <= SetupRows; ++row) {
        SetupRow line;
        line.label = form.label[static_cast<std::size_t>(row)];
        for (int box = 1; box <= SetupBoxes; ++box) {
            if (setupRowOfBox(box) == row && isSetupBoxShown(form, box)) {
                line.values.push_back(form.box(box));
            }
        }
        rows.push_back(std::move(line));
    }
    return rows;
}

}  // namespace quorvane
