#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"

namespace quorvane {

// A new tournament as the creation dialogue builds it: the code (two codes for a double
// tournament), the name, the options and the answers of the input boxes. Every creation starts
// from a blank Creation, so nothing of an earlier tournament carries over.
struct Creation {
    std::string code;
    std::string secondCode;  // empty unless double
    std::string name;
    bool sanctioned = false;
    bool rated = false;
    bool doubleTournament = false;
    bool pointsConversion = false;
    int maxRounds = 0;
    std::string eventNumber;
    std::string numberSystemName;
};

// True when any file of the code exists in the working directory (in any case): one of the six
// tournament files, a file kept for the code beside them, or its rating result file.
bool tournamentCodeTaken(Services& services, std::string_view code);

// Makes a new tournament code from services.random (not reseeded here): an upper-case letter and
// a number 100..999, made again while a file of that code exists or while it equals
// avoid (the first code of a double tournament).
std::string makeTournamentCode(Services& services, std::string_view avoid = {});

// --- The answers of the input boxes ---------------------------------------------------------

enum class Answer {
    Accepted,  // value holds what is stored
    AskAgain,  // the question is asked again (after message, when it is not empty)
    Abandon    // creation ends without writing anything
};

struct TextAnswer {
    Answer outcome = Answer::Abandon;
    std::string value;
    std::string message;  // a plain message box shown before asking again
};

struct NumberAnswer {
    Answer outcome = Answer::Abandon;
    int value = 0;
};

inline constexpr const char* NamePrompt = "Name of tournament (3 - 20 characters)";
inline constexpr const char* NameTitle = "Tournament creation";
inline constexpr const char* EventPrompt = "Enter Event Number";
inline constexpr const char* EventTitle = "Sanctioned Event Identification";
inline constexpr const char* NumberSystemPrompt = "What is the sanctioned number system called?";
inline constexpr const char* NumberSystemTitle = "Name of number system";
inline constexpr const char* DefaultNumberSystem = "DC-Number";
inline constexpr const char* MaxRoundsTitle = "Tournament Creation";
inline constexpr const char* TooLongMessage = "Too long (max 10 characters)";
// Shown before a text with a double quote or a control character is asked again: such a text
// cannot be stored in the tournament files.
inline constexpr const char* UnstorableMessage =
    "Double quotes and control characters can not be stored";

// The prompt for the maximum number of rounds (three lines).
std::string maxRoundsPrompt(bool doubleTournament);

// Name: empty or cancelled abandons; fewer than 3 characters asks again; more than 20 are cut to
// the first 20 (blanks count and stay).
TextAnswer takeNameAnswer(const std::optional<std::string>& answer);
// Maximum rounds: empty or cancelled abandons; not numeric asks again; the integer part, limited
// to 8..20.
NumberAnswer takeMaxRoundsAnswer(const std::optional<std::string>& answer);
// Event number: empty or cancelled abandons; stored without blanks around, cut to 10 characters.
TextAnswer takeEventNumberAnswer(const std::optional<std::string>& answer);
// Number system: empty or cancelled keeps "DC-Number"; more than 10 characters as typed asks
// again with "Too long (max 10 characters)"; otherwise the answer without leading blanks.
TextAnswer takeNumberSystemAnswer(const std::optional<std::string>& answer);

// The input boxes of the dialogue, asked again until an answer is accepted; nullopt when the
// creation is abandoned.
std::optional<std::string> askTournamentName(Dialogs& dialogs);
std::optional<int> askMaxRounds(Dialogs& dialogs, bool doubleTournament);
std::optional<std::string> askEventNumber(Dialogs& dialogs);
std::string askNumberSystemName(Dialogs& dialogs);

// --- Summary and writing --------------------------------------------------------------------

// The lines of the summary shown before Accept.
std::vector<std::string> creationSummary(const Creation& creation);

// The setup record written for the new tournament(s), defaults included.
TournamentSetup createdSetup(const Creation& creation);
// The round state of the first (which = 1) or second (which = 2) tournament.
RoundState createdRoundState(const Creation& creation, int which);

// Writes the round state and setup files of the code(s) as one set, all or nothing. A code whose
// round state file has appeared since it was made is replaced by a fresh one first, so an
// existing tournament is never overwritten. Returns false (after the message of the failed
// write) when nothing was written.
bool writeCreation(Creation& creation, Services& services);

// The text of the box "Tournament creation complete".
std::string creationCompleteText(const Creation& creation);
inline constexpr const char* CreationCompleteTitle = "Tournament creation complete";

}  // namespace quorvane
