#pragma once

namespace quorvane {

// Most player records a tournament can hold.
inline constexpr int ProgramCapacity = 998;
// Opponent value of a bye.
inline constexpr int ByeMarker = 999;
// Rating offered for new players.
inline constexpr int DefaultRating = 1600;
// Most and fewest rounds a tournament can be created with.
inline constexpr int MaxRoundsLimit = 20;
inline constexpr int MinMaxRounds = 8;
// dropOutRound of a player deleted while no round was completed.
inline constexpr int DeletedBeforeStart = 99;
// A screen lower than this many twips (1440 an inch) is a low screen: the windows that have a
// position of their own for it go there instead of where the window system puts them.
inline constexpr int LowScreenTwips = 7000;
// Body lines a printed page holds before the page break rule applies.
inline constexpr int DefaultLinesPerPage = 50;

inline constexpr const char* ProductTitle = "Quorvane 2.1";
inline constexpr const char* ProductLabel = "QRV 2.1";
// Name of the player import file on the exchange drive.
inline constexpr const char* PlayerImportFileName = "qrvplay.dat";

// Title of the plain message boxes.
inline constexpr const char* ProgramTitle = "Quorvane";

}  // namespace quorvane
