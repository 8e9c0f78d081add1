/*
 * Asks for a new tournament's details, makes its code and writes its first files. The ask
 * functions pass a take function to askUntilAccepted, which repeats the input box while the answer
 * is AskAgain; the take functions do the checking and touch no dialog. The answers meet in a
 * Creation, from which the summary, the setup and the round states are derived. writeCreation may
 * still replace the codes, so creationCompleteText has to be built after it.
 */
#include "session/Creation.h"

#include <cmath>

#include "model/Constants.h"
#include "platform/Utf8.h"
#include "session/SetupRules.h"
#include "store/TournamentStore.h"

namespace quorvane {

namespace {

constexpr int MinNameLength = 3;
constexpr int MaxNameLength = 20;
constexpr int MaxEventLength = 10;
constexpr int MaxNumberSystemLength = 10;

// Strips spaces but not tabs; text made of spaces alone becomes empty when either side is trimmed.
std::string trimBlanks(std::string_view text, bool leading, bool trailing) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    if (leading)
        while (begin < end && text[begin] == ' ') ++begin;
    if (trailing)
        while (end > begin && text[end - 1] == ' ') --end;
    return std::string(text.substr(begin, end - begin));
}

TextAnswer accepted(std::string value) { return {Answer::Accepted, std::move(value), {}}; }
// Without a message the input box simply comes back.
TextAnswer askAgain(std::string message = {}) { return {Answer::AskAgain, {}, std::move(message)}; }

void showRetryMessage(Dialogs& dialogs, const TextAnswer& answer) {
    if (!answer.message.empty()) dialogs.message(answer.message);
}
// Number answers show no message; this overload lets askUntilAccepted serve both answer types.
void showRetryMessage(Dialogs&, const NumberAnswer&) {}

// Asks one input box until its answer is accepted or abandons.
template <typename Take>
auto askUntilAccepted(Dialogs& dialogs, const std::string& prompt, const std::string& title,
                      const std::string& defaultText, Take take) {
    for (;;) {
        auto answer = take(dialogs.input(prompt, title, defaultText));
        if (answer.outcome != Answer::AskAgain) return answer;
        showRetryMessage(dialogs, answer);
    }
}

}  // namespace

bool tournamentCodeTaken(Services& services, std::string_view code) {
    return codeHasFiles(services.fs, services.workDir, code);
}

std::string makeTournamentCode(Services& services, std::string_view avoid) {
    for (;;) {
        // With next() from 0 up to but not including 1, the letter runs from A (65) to Z (90) and
        // the number from 100 to 999. A value of 0.5 both times gives 13 + 65 = 78, the letter N,
        // and 450 + 100 = 550, so N550.
        char letter = static_cast<char>(static_cast<int>(26 * services.random.next() + 65));
        int number = static_cast<int>(900 * services.random.next() + 100);
        std::string code = letter + std::to_string(number);
        // writeCreation passes the other half's code as avoid: that half may have no files yet, so
        // the file check alone would miss a clash.
        if (code != avoid && !tournamentCodeTaken(services, code)) return code;
    }
}

std::string maxRoundsPrompt(bool doubleTournament) {
    std::string prompt = "Maximum number of rounds needed";
    if (doubleTournament) prompt += " in each tournament";
    prompt += "\nThe number influences the speed of the program";
    prompt += "\nTHIS NUMBER CAN NOT BE INCREASED LATER";
    return prompt;
}

TextAnswer takeNameAnswer(const std::optional<std::string>& answer) {
    if (!answer || answer->empty()) return {};
    if (utf8Length(*answer) < MinNameLength) return askAgain();
    // A long name is cut to 20 characters without a message. The check below sees the cut name, so
    // an unstorable character beyond the cut does not matter.
    std::string name = utf8Left(*answer, MaxNameLength);
    if (hasUnstorableCharacter(name)) return askAgain(UnstorableMessage);
    return accepted(std::move(name));
}

NumberAnswer takeMaxRoundsAnswer(const std::optional<std::string>& answer) {
    if (!answer || answer->empty()) return {};
    std::optional<double> value = numericValue(*answer);
    if (!value) return {Answer::AskAgain, 0};
    // Rounded down, then held within the limits: 7.9 becomes 7 where the limits allow it. The
    // comparison is made on the double, so a huge number is limited before the cast to int could
    // overflow.
    double whole = std::floor(*value);
    int rounds = whole < MinMaxRounds     ? MinMaxRounds
                 : whole > MaxRoundsLimit ? MaxRoundsLimit
                                          : static_cast<int>(whole);
    return {Answer::Accepted, rounds};
}

TextAnswer takeEventNumberAnswer(const std::optional<std::string>& answer) {
    if (!answer || answer->empty()) return {};
    // Trimmed before it is cut, so leading blanks do not use up the 10 characters. An answer of
    // blanks alone is accepted as an empty event number.
    std::string event = utf8Left(trimBlanks(*answer, true, true), MaxEventLength);
    if (hasUnstorableCharacter(event)) return askAgain(UnstorableMessage);
    return accepted(std::move(event));
}

TextAnswer takeNumberSystemAnswer(const std::optional<std::string>& answer) {
    // An empty or missing answer takes the default name, so this box cannot be abandoned.
    if (!answer || answer->empty()) return accepted(DefaultNumberSystem);
    // Measured before the leading blanks are removed, so they count: a blank followed by 10
    // characters is refused.
    if (utf8Length(*answer) > MaxNumberSystemLength) return askAgain(TooLongMessage);
    std::string name = trimBlanks(*answer, true, false);
    if (hasUnstorableCharacter(name)) return askAgain(UnstorableMessage);
    return accepted(std::move(name));
}

std::optional<std::string> askTournamentName(Dialogs& dialogs) {
    TextAnswer answer = askUntilAccepted(dialogs, NamePrompt, NameTitle, "", takeNameAnswer);
    if (answer.outcome != Answer::Accepted) return std::nullopt;
    return answer.value;
}

std::optional<int> askMaxRounds(Dialogs& dialogs, bool doubleTournament) {
    NumberAnswer answer = askUntilAccepted(dialogs, maxRoundsPrompt(doubleTournament),
                                           MaxRoundsTitle, "", takeMaxRoundsAnswer);
    if (answer.outcome != Answer::Accepted) return std::nullopt;
    return answer.value;
}

std::optional<std::string> askEventNumber(Dialogs& dialogs) {
    TextAnswer answer =
        askUntilAccepted(dialogs, EventPrompt, EventTitle, "", takeEventNumberAnswer);
    if (answer.outcome != Answer::Accepted) return std::nullopt;
    return answer.value;
}

std::string askNumberSystemName(Dialogs& dialogs) {
    // The outcome needs no check: takeNumberSystemAnswer returns either Accepted or AskAgain, and
    // the loop ends on Accepted.
    return askUntilAccepted(dialogs, NumberSystemPrompt, NumberSystemTitle, DefaultNumberSystem,
                            takeNumberSystemAnswer)
        .value;
}

std::vector<std::string> creationSummary(const Creation& creation) {
    std::vector<std::string> lines;
    lines.push_back(" Tournament Code            " + creation.code);
    if (creation.doubleTournament) {
        lines.push_back(" Tournament Code 2          " + creation.secondCode);
    }
    lines.push_back("");
    lines.push_back(" Tournament Name: " + creation.name);
    lines.push_back("");
    lines.push_back(" Maximum number of rounds   " + std::to_string(creation.maxRounds));
    lines.push_back(creation.rated ? " Rated tournament           Yes"
                                   : " Rated tournamnt            No");
    if (creation.sanctioned) {
        lines.push_back(" Sanctioned Tournament      Yes");
        lines.push_back(" Sanctioned Event Number    " + creation.eventNumber);
    } else {
        lines.push_back(" Sanctioned Tournament      No");
    }
    lines.push_back(creation.pointsConversion ? " Points Conversion          Yes"
                                              : " Points Conversion          No");
    return lines;
}

TournamentSetup createdSetup(const Creation& creation) {
    TournamentSetup setup;
    setup.name = creation.name;
    // This name and the event number are stored for a sanctioned tournament; otherwise both stay
    // empty, whatever the Creation holds.
    setup.numberSystemName = creation.sanctioned ? creation.numberSystemName : std::string();
    setup.rounds = 8;
    setup.pointsConversion = creation.pointsConversion ? 1 : 0;
    setup.duelsPerMatch = 3;
    setup.pointsWonDuel = 3;
    setup.pointsDraw = creation.pointsConversion ? 5 : 1;
    setup.pointsLostDuel = 0;
    setup.pointsBye = 6;
    setup.playerCapacity = ProgramCapacity;
    setup.maxRounds = creation.maxRounds;
    setup.rated = creation.rated ? 1 : 0;
    setup.sanctioned = creation.sanctioned ? 1 : 0;
    setup.nextForgottenSerial = 1;
    setup.nextNoNumberSerial = 1;
    setup.eventNumber = creation.sanctioned ? creation.eventNumber : std::string();
    // Under conversion the two players of a match share 10 points: 10 and 0 for 2-0, 8 and 2 for
    // 2-1, 7 and 3 for 1-0, and 5 each for a draw. Without it these five are 0, and resultPoints
    // does not read them.
    setup.pointsWin20 = creation.pointsConversion ? 10 : 0;
    setup.pointsWin21 = creation.pointsConversion ? 8 : 0;
    setup.pointsLoss12 = creation.pointsConversion ? 2 : 0;
    setup.pointsWin10 = creation.pointsConversion ? 7 : 0;
    setup.pointsLoss01 = creation.pointsConversion ? 3 : 0;
    setup.deletedCount = 0;
    setup.droppedOutCount = 0;
    return setup;
}

RoundState createdRoundState(const Creation& creation, int which) {
    RoundState state;
    state.currentRound = 0;
    state.roundsCompleted = 0;
    state.ratingSum = 0;
    // The second half points back to the first and is marked 2. The first has half 0, as a single
    // tournament has; what differs is the partner code, which is the second code in a double
    // tournament and its own code in a single one.
    if (which == 2) {
        state.partnerCode = creation.code;
        state.half = 2;
    } else {
        state.partnerCode = creation.doubleTournament ? creation.secondCode : creation.code;
        state.half = 0;
    }
    return state;
}

bool writeCreation(Creation& creation, Services& services) {
    // Checked again just before writing, as files with this code may have appeared since it was
    // chosen. The Creation is changed in place, so the caller sees the new code.
    if (tournamentCodeTaken(services, creation.code)) {
        creation.code = makeTournamentCode(services, creation.secondCode);
    }
    // Runs once the first code is settled, so that a replacement avoids the final first code.
    if (creation.doubleTournament && tournamentCodeTaken(services, creation.secondCode)) {
        creation.secondCode = makeTournamentCode(services, creation.code);
    }
    // createdSetup puts no tournament code into the setup, so one text serves both halves.
    const std::string setupText = setupFileText(createdSetup(creation));
    SaveSet set(services);
    // The round states are built after both codes are final, because each holds a partner code.
    set.put(tournamentFileName(creation.code, TournamentFile::RoundState),
            roundStateFileText(createdRoundState(creation, 1)));
    set.put(tournamentFileName(creation.code, TournamentFile::Setup), setupText);
    if (creation.doubleTournament) {
        set.put(tournamentFileName(creation.secondCode, TournamentFile::RoundState),
                roundStateFileText(createdRoundState(creation, 2)));
        set.put(tournamentFileName(creation.secondCode, TournamentFile::Setup), setupText);
    }
    // One commit covers the two files of a single tournament or the four of a double one, and its
    // answer is passed on.
    return set.commit();
}

std::string creationCompleteText(const Creation& creation) {
    std::string text = "OK, The default data files are ready.\n";
    if (creation.doubleTournament) {
        text += "Tournament Codes " + creation.code + " / " + creation.secondCode;
    } else {
        text += "Tournament Code " + creation.code;
    }
    text += " (Please write it down)\n\nImportant: Check the Setup menu as the first thing. ";
    return text;
}

}  // namespace quorvane
