/*
 * Declares the functions that build the manual's pages, each taking no arguments and returning its
 * ReadMePage by value. Page text therefore cannot depend on a tournament passed in by the caller.
 * A new page needs a declaration here and a matching definition in ReadMePages.cpp.
 */
#pragma once

#include "help/ReadMe.h"

// The pages of the manual, one function each (ReadMePages.cpp).
namespace quorvane {

ReadMePage introductionPage();
ReadMePage swissAlgorithmsPage();
ReadMePage choiceOfSwissPage();
ReadMePage matchPointsPage();
ReadMePage resistancePointsPage();
ReadMePage creationPage();
ReadMePage setupPage();
ReadMePage keyboardEntryPage();
ReadMePage diskettePlayersPage();
ReadMePage changePlayersPage();
ReadMePage matchResultsPage();
ReadMePage playoffPage();
ReadMePage sanctionedPage();
ReadMePage doubleTournamentPage();
ReadMePage inquiriesPage();
ReadMePage printingPage();
ReadMePage programDesignPage();
ReadMePage keysPage();
ReadMePage resultSlipsPage();
ReadMePage tablesStillPlayingPage();
ReadMePage explainedStandingsPage();
ReadMePage publishingPage();
ReadMePage playoffFinalPage();
ReadMePage roundHistoryPage();
ReadMePage projectorPage();
ReadMePage changingPairingsPage();
ReadMePage venueNetworkPage();

}  // namespace quorvane
