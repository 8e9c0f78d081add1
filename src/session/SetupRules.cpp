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

std::string yesNo(int value) { return value == 1 ? Yes : No; }

// The rules of Save, applied to the tournament in place (the caller hands in a copy).
SetupSaveResult applyInPlace(SetupForm& form, Tournament& t) {
    auto stop = [](int box, bool moveFocus = true) {
        SetupSaveResult result;
        result.kind = SetupSaveResult::Stopped;
        result.box = box;
        result.moveFocus = moveFocus;
        return result;
    };
    TournamentSetup& s = t.setup;
    const int completed = t.roundState.roundsCompleted;
    SetupSaveResult result;

    // 1. The name as typed.
    std::string name = utf8Left(form.box(3), setupBoxMaxLength(3));
    if (hasUnstorableCharacter(name)) return stop(3);
    s.name = name;

    // 2. Number of rounds: never below the completed rounds nor above the maximum.
    if (auto rounds = boxInteger(form.box(4))) {
        if (completed <= *rounds && *rounds <= s.maxRounds && *rounds > 0) s.rounds = *rounds;
    }

    // 3. Duels per match.
    if (auto duels = boxInteger(form.box(5))) {
        if (*duels > 0 && *duels < 4) s.duelsPerMatch = *duels;
    }

    // 4. The scoring system, while no round is completed.
    if (completed == 0) s.pointsConversion = form.box(6) == Yes ? 1 : 0;
    const bool conversion = s.pointsConversion != 0;

    // 5. Points. Under conversion no point value may be negative: negative totals would upset
    // the ranking by zero-padded keys.
    auto text7 = boxInteger(form.box(7));
    if (!text7) return stop(7);
    if (conversion) {
        if (*text7 > 0 && *text7 <= 20) {
            s.pointsWin20 = *text7;
        } else {
            return stop(7);
        }
    } else if (*text7 > 0 && s.duelsPerMatch * *text7 < 10) {
        s.pointsWonDuel = *text7;
    }

    auto text8 = boxInteger(form.box(8));
    if (!text8) return stop(8);
    if (conversion) {
        if (*text8 >= 0 && *text8 < s.pointsWin20) {
            s.pointsWin21 = *text8;
        } else {
            return stop(8);
        }
        auto text16 = boxInteger(form.box(16));
        if (text16 && *text16 == *text7 - *text8) {
            s.pointsLoss12 = *text16;
        } else {
            return stop(16);
        }
    } else if (*text8 > 0 && *text8 < s.pointsWonDuel) {
        s.pointsDraw = *text8;
    }

    auto text9 = boxInteger(form.box(9));
    if (!text9) return stop(9, false);
    if (conversion) {
        if (*text9 >= 0 && *text9 < s.pointsWin21) {
            s.pointsWin10 = *text9;
        } else {
            return stop(9);
        }
        auto text17 = boxInteger(form.box(17));
        if (text17 && *text17 >= 0 && *text17 < s.pointsWin10) {
            s.pointsLoss01 = *text17;
        } else {
            return stop(17);
        }
    } else if (*text9 >= 0 && *text9 < s.pointsDraw) {
        s.pointsLostDuel = *text9;
    }

    if (conversion) {
        auto text10 = boxInteger(form.box(10));
        if (text10 && *text10 >= 0 && *text10 < *text9) {
            s.pointsDraw = *text10;
        } else {
            return stop(10);
        }
    }

    // 6. Bye points, at most a clean match win; under conversion at most a 2-0 win. Earlier
    // byes of the completed rounds get the new value.
    if (auto bye = boxInteger(form.box(11))) {
        const int old = s.pointsBye;
        if (*bye > 0 && *bye <= s.pointsWonDuel * s.duelsPerMatch) {
            s.pointsBye = *bye;
            if (conversion && s.pointsWin20 < s.pointsBye) s.pointsBye = s.pointsWin20;
            if (completed >= 1 && s.pointsBye != old) {
                for (int p = 1; p <= t.playerRecordCount(); ++p) {
                    for (int r = 1; r <= completed; ++r) {
                        if (t.scoreSheet.get(r, Opponent, p) == ByeMarker) {
                            t.scoreSheet.set(r, Points, p, s.pointsBye);
                        }
                    }
                }
                ComputeStandings(t);
                result.byesRewritten = true;
            }
        }
    }

    // 7. Rated, while no round is completed.
    if (completed == 0) {
        if (form.box(12) == No) s.rated = 0;
        if (form.box(12) == Yes) s.rated = 1;
    }

    // 8. Sanctioned.
    if (form.box(13) == No) s.sanctioned = 0;
    if (form.box(13) == Yes) s.sanctioned = 1;

    // 9. Event number and number system.
    if (s.sanctioned == 1 && form.box(14) != NotApplicable) {
        std::string event = utf8Left(form.box(14), setupBoxMaxLength(14));
        if (hasUnstorableCharacter(event)) return stop(14);
        std::string system = utf8Left(form.box(19), setupBoxMaxLength(19));
        if (form.box(19) != NotApplicable && hasUnstorableCharacter(system)) return stop(19);
        s.eventNumber = event;
        if (form.box(19) != NotApplicable) s.numberSystemName = system;
    } else {
        s.eventNumber = TenBlanks;
        s.numberSystemName.clear();
        form.box(14) = TenBlanks;
        form.box(19) = TenBlanks;
    }

    // 10. The plain 3-1-0 best of 3 has its results checked.
    t.session.validateResults = computeValidateResults(s);
    return result;
}

}  // namespace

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
    if (digits == 0) return std::nullopt;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        int exponentDigits = 0;
        while (i < end && isDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != end) return std::nullopt;
    std::string number(text.substr(start, end - start));
    return std::strtod(number.c_str(), nullptr);
}

std::optional<int> boxInteger(std::string_view text) {
    std::optional<double> value = numericValue(text);
    if (!value) return std::nullopt;
    double rounded = std::nearbyint(*value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
    return static_cast<int>(rounded);
}

int setupRowOfBox(int box) {
    if (box >= 15 && box <= 18) return box - 8;
    if (box == 19) return 15;
    return box;
}

int setupBoxMaxLength(int box) {
    switch (box) {
        case 3:
            return 20;
        case 4:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 16:
        case 17:
            return 2;
        case 5:
        case 15:
        case 18:
            return 1;
        case 6:
            return 3;
        case 14:
        case 19:
            return 10;
        default:
            return 0;
    }
}

bool isSetupToggle(int box) { return box == 6 || box == 12 || box == 13; }

bool isSetupBoxShown(const SetupForm& form, int box) {
    if (box == 10 || (box >= 15 && box <= 18)) return form.conversionBoxesShown;
    return box >= 1 && box <= SetupBoxes;
}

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

std::array<std::string, SetupRows + 1> redrawnSetupLabels(const TournamentSetup& setup,
                                                          bool conversion) {
    auto label = setupLabels(setup, conversion);
    label[13] = "DC Sanctioned Tournament";
    label[14] = "DC Event Number";
    label[15] = "";
    return label;
}

SetupForm loadSetupForm(const Tournament& t) {
    const TournamentSetup& s = t.setup;
    const bool conversion = s.pointsConversion == 1;
    SetupForm form;
    form.box(1) = asciiUpper(t.code);
    std::string partner = asciiUpper(t.roundState.partnerCode);
    form.box(2) = partner != form.box(1) ? partner : NotApplicable;
    form.box(3) = s.name;
    form.box(4) = std::to_string(s.rounds);
    form.box(5) = std::to_string(s.duelsPerMatch);
    form.box(6) = yesNo(s.pointsConversion);
    form.box(7) = std::to_string(conversion ? s.pointsWin20 : s.pointsWonDuel);
    form.box(8) = std::to_string(conversion ? s.pointsWin21 : s.pointsDraw);
    form.box(9) = std::to_string(conversion ? s.pointsWin10 : s.pointsLostDuel);
    form.box(10) = std::to_string(s.pointsDraw);
    form.box(11) = std::to_string(s.pointsBye);
    form.box(12) = yesNo(s.rated);
    form.box(13) = yesNo(s.sanctioned);
    form.box(14) = s.sanctioned == 1 ? s.eventNumber : NotApplicable;
    form.box(15) = "0"s;
    form.box(16) = std::to_string(s.pointsLoss12);
    form.box(17) = std::to_string(s.pointsLoss01);
    form.box(18) = std::to_string(s.pointsDraw);
    form.box(19) = s.sanctioned == 1 ? s.numberSystemName : NotApplicable;
    form.conversionBoxesShown = conversion;
    form.label = setupLabels(s, conversion);
    return form;
}

void toggleRated(SetupForm& form) {
    form.focus = 0;
    form.box(12) = form.box(12) == No ? Yes : No;
}

void toggleSanctioned(SetupForm& form) {
    form.focus = 0;
    if (form.box(13) != No) {
        form.box(13) = No;
        form.box(14) = NotApplicable;
        form.box(19) = NotApplicable;
    } else {
        form.box(13) = Yes;
        if (form.box(14) == NotApplicable) form.box(14).clear();
        if (form.box(19) == NotApplicable) form.box(19) = DcNumber;
        form.focus = 14;
    }
}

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

ConversionClick clickPointsConversion(SetupForm& form, Tournament& t, Services& services) {
    form.focus = 0;
    ConversionClick outcome = ConversionClick::Toggled;
    if (roundOneHasResults(t)) {
        services.dialogs.beep();
        Button answer = services.dialogs.message(LateChangeText, Buttons::OkCancel, Icon::Question,
                                                 LateChangeTitle);
        if (answer != Button::Ok) return ConversionClick::Cancelled;
        services.dialogs.setBusy(true);
        const MatchTable oldMatches = t.matchTable;
        const ScoreSheet oldScores = t.scoreSheet;
        const int oldConversion = t.setup.pointsConversion;
        for (int table = 1; table <= t.tableCount(); ++table) {
            t.matchTable.set(1, ResultA, table, 0);
            t.matchTable.set(1, ResultB, table, 0);
        }
        for (int p = 1; p <= t.playerRecordCount(); ++p) {
            if (t.scoreSheet.get(1, Opponent, p) != ByeMarker) t.scoreSheet.set(1, Points, p, 0);
        }
        t.setup.pointsConversion = oldConversion == 1 ? 0 : 1;
        bool saved = SaveFiles(
            t, services,
            {TournamentFile::Setup, TournamentFile::MatchTable, TournamentFile::ScoreSheet});
        services.dialogs.setBusy(false);
        if (!saved) {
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

    const bool toConversion = form.box(6) != Yes;
    if (toConversion) {
        form.box(6) = Yes;
        form.conversionBoxesShown = true;
        form.box(7) = "10"s;
        form.box(8) = "8"s;
        form.box(9) = "7"s;
        form.box(10) = "5"s;
        form.box(16) = "2"s;
        form.box(17) = "3"s;
        form.box(18) = "5"s;
    } else {
        form.box(6) = No;
        form.conversionBoxesShown = false;
        form.box(7) = "3"s;
        form.box(8) = "1"s;
        form.box(9) = "0"s;
    }
    form.label = redrawnSetupLabels(t.setup, toConversion);
    return outcome;
}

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
    const int asked = form.box(6) == Yes ? 1 : 0;
    if (asked != tournament.setup.pointsConversion && !scoringSystemMayChange(tournament)) {
        services.dialogs.beep();
        services.dialogs.message(RefusalText);
        // The boxes of the scoring system show the system kept again; a second Save then
        // takes the other boxes.
        const SetupForm stored = loadSetupForm(tournament);
        for (int box : {6, 7, 8, 9, 10, 15, 16, 17, 18}) form.box(box) = stored.box(box);
        form.conversionBoxesShown = stored.conversionBoxesShown;
        form.label = redrawnSetupLabels(tournament.setup, stored.conversionBoxesShown);
        form.focus = 6;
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
    std::vector<TournamentFile> files = {TournamentFile::Setup};
    if (result.byesRewritten) files.push_back(TournamentFile::ScoreSheet);
    if (!SaveFiles(work, services, files)) {
        result.kind = SetupSaveResult::WriteFailed;
        return result;
    }
    tournament = std::move(work);
    return result;
}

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
