/*
 * Builds the text of the ReadMe pages and of the About box. Each page function chains calls on a
 * temporary Page, which collects lines in order and is converted to a ReadMePage by the return
 * statement. Nothing is kept between calls, so a page is built anew whenever it is asked for. Some
 * limits and names come from the model's constants and follow them, while other numbers, file
 * names and commands are literal text that must be edited together with the behaviour they
 * describe. Line breaks are set by hand, since each call makes one printed line.
 */
#include "help/ReadMePages.h"

#include <string>

#include "model/Constants.h"

namespace quorvane {

namespace {

// Builds a page line by line; text() in the window's own face, fixed() in Courier.
class Page {
public:
    // The button defaults to None, so a page gets one only when its function asks for it; the two
    // organizing pages do.
    Page(std::string title, PageButton button = PageButton::None) {
        m_page.title = std::move(title);
        m_page.button = button;
    }
    // Returns the same Page so that calls can be chained; the order of the calls is the order on
    // the page. The line is stored as given, without wrapping, and the left margin is added later
    // by printedLines, so a text should bring only the indentation it needs beyond that one blank.
    Page& text(std::string line) {
        m_page.body.push_back({std::move(line), PageLineStyle::Text});
        return *this;
    }
    // Used for tables, file samples and commands, where characters must line up in columns. The
    // samples begin with two blanks of their own, which printedLines turns into three.
    Page& fixed(std::string line) {
        m_page.body.push_back({std::move(line), PageLineStyle::FixedPitch});
        return *this;
    }
    // An empty text is what separates paragraphs: printedLines gives it no margin, so it stays an
    // empty line.
    Page& blank() { return text(""); }
    // The chain ends in a reference to a temporary Page, while the page functions return a
    // ReadMePage. This implicit conversion copies the collected page out before the temporary is
    // destroyed at the end of the return statement.
    operator ReadMePage() const { return m_page; }

private:
    ReadMePage m_page;
};

// Gives a std::string so that + joins text. Adding a bare int to a literal would compile too, but
// it would move the pointer into the literal instead of appending digits.
std::string number(int value) { return std::to_string(value); }

}  // namespace

// The page at menu index 0. Capacity and round limit come from the constants, but the 60 % is
// literal and has to follow the draw by hand. In a field of 50 players that share is the lower 30,
// so by this text the draw gives up before it touches the pairing of the top 20.
ReadMePage introductionPage() {
    return Page(" Introduction")
        .text("Quorvane runs Swiss-system tournaments: it enrols the players, pairs every")
        .text("round, takes the match results, and computes the standings with match points")
        .text("and resistance points. It is made for card games played as best-of-3 matches,")
        .text("and serves other games and sports as well.")
        .blank()
        .text("Capacity: " + number(ProgramCapacity) + " players, double tournament, " +
              number(MaxRoundsLimit) + " rounds each.")
        .blank()
        .text("It needs one PC at the tournament desk and a printer with a fixed-pitch font")
        .text("(Courier 10-pitch) on Letter or A4 paper. Every list can also be displayed.")
        .blank()
        .text("From round 2 on the draw pairs the players top-down from the standings. When it")
        .text("gets stuck, an iteration procedure reshuffles the lower part of the pairing at")
        .text("random and widens it table by table towards the highest-ranked players until a")
        .text("pairing without repeat meetings is found. When none is found within the lower")
        .text("60 % of the field, the draw says so and no round is drawn; just draw again.")
        .blank()
        .text("Start with \"Create new tournament\", write the code down, open the tournament")
        .text("with \"Run Tournament\" and check the Setup menu first of all.");
}

// The only organizing page in the menu table, at OrganizingPageIndex. Its Next button and its last
// line belong together, and without the button part 2 could not be reached from the menu. The
// second lines of the numbered points start with three blanks, as many characters as "1. " takes.
ReadMePage organizingPage1() {
    return Page(" Organizing the tournament", PageButton::Next)
        .text("A Swiss tournament runs smoothly when four timing objectives are met:")
        .blank()
        .text("1. Start every round on time: draw it as soon as the last result of the")
        .text("   previous round is entered, and post the match program at once.")
        .text("2. Keep the rounds of equal length: announce the time limit of a match and")
        .text("   how an unfinished duel is scored before round 1.")
        .text("3. Collect the results as the matches finish, not at the end of the round,")
        .text("   so that the entry is done when the last table reports.")
        .text("4. Plan the breaks and the end of the day from the number of rounds.")
        .blank()
        .text("Limit the number of players to what the hall, the time and the staff can")
        .text("handle. Each extra round costs a full match time; more players need more")
        .text("rounds to find a clear winner. Close the registration at a fixed hour.")
        .blank()
        .text("Press Next for part 2.");
}

// Not in the menu table, so readMePage does not return it for any index; it is the other side of
// the page button, with Back leading to part 1. The border between deleting and dropping out, the
// completion of round 1, is stated on the page about changing player data as well, and both texts
// must change together.
ReadMePage organizingPage2() {
    return Page(" Organizing a tournament, part 2", PageButton::Back)
        .text("Before round 1:")
        .text(" - enrol the players (keyboard or diskette) and print the list by name;")
        .text(" - check the setup: rounds, scoring, bye points, rated and sanctioned.")
        .blank()
        .text("Every round:")
        .text(" - Make Draw, then print the match program by table and by player;")
        .text(" - enter the results; the round is completed when every table has one;")
        .text(" - print the standings.")
        .blank()
        .text("Players who leave are deleted (before round 1 is completed) or dropped out")
        .text("(later) in the player register; they are not paired again.")
        .blank()
        .text("End saves everything. All data stays in the working folder, so the")
        .text("tournament can be opened again on this or another PC.")
        .blank()
        .text("Press Back for part 1.");
}

// By the rule at the top, 9 rounds need at least 18 active players. In a Split Swiss of 8 players,
// numbers 1 to 4 form the upper half and 5 to 8 the lower, so 1 meets 5 and 2 meets 6. With 9
// active players there are four tables and one bye, which agrees with the halving used when a
// result file is read.
ReadMePage swissAlgorithmsPage() {
    return Page(" Swiss algorithms supported. Short definition.")
        .text("Minimum number of active players = number of rounds x 2.")
        .blank()
        .text("Random Draw (round 1 of an unrated tournament): the players are paired at")
        .text("random.")
        .blank()
        .text("Classic Swiss (every round after round 1): players are paired top-down from the")
        .text("standings; among players with equal match points a random draw decides; two")
        .text("players meet only once in the tournament.")
        .blank()
        .text("Split Swiss (round 1 of a rated tournament): the players are sorted by")
        .text("rating and split in two halves; number one of the upper half meets number")
        .text("one of the lower half, number two meets number two, and so on.")
        .blank()
        .text("Bye: with an odd number of active players one player gets a bye and the bye")
        .text("points (set in Setup). In round 1 the bye goes to a random player, in a")
        .text("Split Swiss to number one of the lower half. In later rounds it goes to a")
        .text("random player among those with the fewest match points, never to a player")
        .text("who already had a bye.");
}

// The title differs from the menu caption "Choice of Swiss": the two are separate texts, and
// changing one leaves the other as it is. The suggestion works out as 5 + 40 / 10 = 9 for 40
// players, and as 7 for 20. That sample is literal, while the range of the maximum comes from the
// constants, the same two that the creation page quotes.
ReadMePage choiceOfSwissPage() {
    return Page(" Classic Swiss")
        .text("The Classic Swiss gives every player a fair run: winners meet winners, and")
        .text("nobody meets the same opponent twice. It needs no ratings.")
        .blank()
        .text("Suggested optimal number of rounds: 5 + (Players / 10).")
        .text("With 40 players that is 9 rounds. The number of rounds is set in Setup and")
        .text("can never exceed the maximum chosen at creation (" + number(MinMaxRounds) + " to " +
              number(MaxRoundsLimit) + ").")
        .blank()
        .text("The Split Swiss is used only for round 1 of rated tournaments, to keep the")
        .text("strongest players apart at the start; from round 2 the Classic Swiss pairs")
        .text("every tournament.");
}

// The small table is in fixed pitch so that its points stand in one column. With these points a
// 2-0 match gives 2 x 3 = 6 to 0, and 2-1 gives 6-3, the pair used in the sample records. The
// limit of one digit matches the range 0 to 9 that readResultFileText accepts. Under points
// conversion the typed figures are duels, so 2 and 1 are entered where the default points are 8-2.
ReadMePage matchPointsPage() {
    return Page(" Match Points")
        .text("The common scoring system:")
        .fixed("  Duels per match      3")
        .fixed("  Won duel             3")
        .fixed("  Draw                 1")
        .fixed("  Lost duel            0")
        .fixed("  Unfinished duel      0")
        .blank()
        .text("Any other scoring can be set in Setup within these limits: the winner's")
        .text("points of a match are at most 9 (one digit per player); no negative,")
        .text("fractional or secondary points.")
        .blank()
        .text("Points conversion (best of 3): the result is typed as duels won, and the")
        .text("program converts it with the points set in Setup (2-0, 2-1, 1-0 and a")
        .text("draw); the winner gets at most 20 points. Defaults: 2-0 gives 10-0,")
        .text("2-1 gives 8-2, 1-0 gives 7-3, a draw 5-5.")
        .blank()
        .text("A changed bye value is applied to every earlier bye and shows at the next")
        .text("standings display or print.");
}

// Worked by the rules on this page after 4 completed rounds: an opponent with 12 points, 3 of them
// from a bye, counts (12 - 3) x 4 / 3 = 12. One who dropped out after 2 rounds with 6 points
// counts 6 x 4 / 2 = 12. A player who missed one round himself has a sum of 27 raised to 36. A
// result of 20.5 becomes 21. The explained standings page lists the same steps and must stay in
// agreement.
ReadMePage resistancePointsPage() {
    return Page(" Resistance Points")
        .text("Resistance points break ties between players with equal match points: they")
        .text("are the sum of the match points of the player's opponents, counted over the")
        .text("completed rounds.")
        .blank()
        .text("Three uplifts keep players from losing by events they could not help:")
        .text("1. An opponent who had a bye: his bye points are taken out and the rest is")
        .text("   raised in proportion to the rounds he really played.")
        .text("2. An opponent who dropped out: his points are raised in proportion to the")
        .text("   rounds he played.")
        .text("3. The player's own bye or missed rounds: his sum is raised in proportion")
        .text("   to the rounds he played.")
        .text("Raising means multiplying by (rounds completed / rounds played); the result")
        .text("is rounded half up.")
        .blank()
        .text("Equal match points and equal resistance: the higher player number ranks first.");
}

// The code of one letter and three digits is four characters long, the length to which
// readResultFileText cuts or pads the code of a result file. The maximum number of rounds is final
// here: a tournament created with 8 can later be set to 8 or fewer, not to 9. The limit of 20
// characters for the name is repeated on the setup page, so a new limit means editing both.
ReadMePage creationPage() {
    return Page(" Tournament Creation")
        .text("\"Create new tournament\" makes a tournament code: one letter and three")
        .text("digits, for example Y143. Write it down: it opens the tournament later.")
        .blank()
        .text("The name has 3 to 20 characters. Options: sanctioned (DC event number and")
        .text("member numbers), rated (ratings and Split Swiss in round 1), double")
        .text("tournament (two codes, played one after the other with the same players)")
        .text("and points conversion.")
        .blank()
        .text("The maximum number of rounds (" + number(MinMaxRounds) + " to " +
              number(MaxRoundsLimit) + ") can not be increased later.")
        .blank()
        .text("Later, in Setup: name, rounds up to the maximum, points, bye points and the")
        .text("sanctioned status can always be changed; the scoring system until the first")
        .text("results are entered (while round 1 is played also later, by deleting the")
        .text("results of round 1); the rated status until round 1 is completed.");
}

// The numbering carries meaning, because the last paragraph says that Save checks in this order; a
// new value must be put in at its place in the check, not at the end. As an example of point 2,
// with 3 rounds completed and a maximum of 8, the values 3 to 8 are accepted. The page separates
// two outcomes: a bad point value stops the whole save, while other bad values are dropped and the
// rest is saved.
ReadMePage setupPage() {
    return Page(" Tournament Setup")
        .text("The Setup menu shows the values of the open tournament in this order:")
        .text("1. Tournament name (up to 20 characters)")
        .text("2. Number of rounds (not below the rounds completed, not above the maximum)")
        .text("3. Max duels per match (1 to 3)")
        .text("4. Points conversion, Yes or No (click the box)")
        .text("5. The points of a won duel, a draw and a lost duel (or the conversion points)")
        .text("6. Points for bye")
        .text("7. Rated tournament, Yes or No (click the box)")
        .text("8. Sanctioned tournament, Yes or No (click the box)")
        .text("9. Event number and name of the number system (sanctioned only)")
        .blank()
        .text("Save checks the values in this order. A point value that is not a number, and")
        .text("under points conversion any point value that breaks its rule, puts the cursor")
        .text("back in its box and nothing is saved; other values that break the rules keep")
        .text("the value they had.");
}

// Since numbers are not used again, a tournament whose last number was 30 gives 31 to the next
// player even when 12 has been deleted. The name limits of 2 and 23 are the ones the player import
// uses. The member number limits differ by way of entry, 2 to 8 characters here and 1 to 6 from
// diskette, so do not align the two pages by editing text alone. The rating offered and the
// capacity come from constants.
ReadMePage keyboardEntryPage() {
    return Page(" Entry of players (see also entry via diskette)")
        .text("Players, Keyboard entry: each new player gets the next player number; the")
        .text("numbers are never changed or used again. Names have 2 to 23 characters.")
        .blank()
        .text("Late enrolment while round 1 is drawn deletes the match program of round 1;")
        .text("draw round 1 again. After round 1 is completed no more players can enrol.")
        .blank()
        .text("Sanctioned tournaments: type the member number (2 to 8 characters), or")
        .text("'1' when the player forgot his number (JOE001, JOE002, ...), or")
        .text("'2' when he has no number yet (TEMP01 to TEMP99, then JOE-numbers).")
        .blank()
        .text("Rated tournaments: a rating of 1000 to 9999; " + number(DefaultRating) +
              " is offered.")
        .text("Up to " + number(ProgramCapacity) + " players.");
}

// The explicit std::string around the file name lets + join it to the literals, since two plain C
// strings cannot be added. The samples quote "Smith, Jane" because records are read item by item,
// not line by line: without the quotes the "Just name" layout would take Smith and Jane as two
// players. In the other layout a third item on a line becomes the next name and shifts the items
// after it. A result file behaves differently, as there an extra item spoils just its own line.
ReadMePage diskettePlayersPage() {
    return Page(" Entry of players recorded on diskette")
        .text("Players, Entry from diskette reads the file A:\\" +
              std::string(PlayerImportFileName) + " before round 1 is drawn.")
        .text("ALL EXISTING PLAYER DATA ARE REPLACED by the players of the file.")
        .blank()
        .text("First record: the tournament code. Then one record per player, each record")
        .text("ending with a Carriage Return. Choose the layout in the window:")
        .text("\"Just name\", one name per record:")
        .fixed("  Y143")
        .fixed("  Peter Hansen")
        .fixed("  \"Smith, Jane\"")
        .text("\"Name and Sanct No.\", name and member number separated by a comma:")
        .fixed("  Y143")
        .fixed("  Peter Hansen,123456")
        .fixed("  \"Smith, Jane\",654321")
        .text("A name holding a comma is put in double quotes.")
        .blank()
        .text("A name needs 2 characters (a longer name than 23 is cut), a member number")
        .text("1 to 6 characters. Put no third item on a line: it would be read as the")
        .text("next player.");
}

// Two borders decide what a deletion does. Before round 1 is completed the player is removed;
// after it he drops out and his results stay. For re-entry, a player who left after round 3 can
// return while round 4 is the only completed round he missed, and no longer once round 5 is
// completed too. The register itself is described on the keyboard entry page.
ReadMePage changePlayersPage() {
    return Page(" Change player data")
        .text("Everything is keyed by the player number, in the player register")
        .text("(Players, Keyboard entry); click a row of the list to fetch a player.")
        .blank()
        .text("Change: correct the name, member number or rating.")
        .text("Delete: before round 1 is completed the player is deleted; later he drops")
        .text("out, keeps his results and is not paired from the next round on. When a")
        .text("round is drawn and not completed, its match program and results are")
        .text("deleted and the round must be drawn again.")
        .text("Re-entry: takes a deletion or drop-out back, when the player has missed at")
        .text("most one completed round.");
}

// The sample can be traced through readResultFileText: "Y143,4" passes only when Y143 is open and
// round 4 is current, and "19,6,3" needs table 19, so at least 38 active players. With 37 there
// are 18 tables, and the record is skipped without an error line. A pair that the scoring refuses
// does add an error line. The file name is literal here and also stands in ResultImportFileName,
// so a new name must be set in both places.
ReadMePage matchResultsPage() {
    return Page(" Entry of match results")
        .text("Results, Data Entry: type the table number; the two players appear. Type")
        .text("the two results (one digit each) and press Enter. A result that does not")
        .text("fit the scoring system is refused. Results of earlier rounds can be")
        .text("corrected by choosing the round.")
        .text("Under points conversion type the duels won (2-0, 2-1, 1-0); the program")
        .text("converts them to points.")
        .blank()
        .text("Results, Diskette input reads A:\\QRVMATCH.DAT, results of the current")
        .text("round written on other PCs. First record: code,round. Then one record per")
        .text("table: table,first result,second result. Example:")
        .fixed("  Y143,4")
        .fixed("  19,6,3")
        .fixed("  12,1,4")
        .text("Table 19 gets 6-3 and table 12 gets 1-4 in round 4 of tournament Y143.")
        .text("Only the current round can be read. A result the scoring refuses is")
        .text("skipped; the window then counts the results recorded. A file can be read")
        .text("again, and several files one after the other.");
}

// The file name is literal text and repeats PlayoffFileName, from which the seeding file is
// written and read; a rename has to reach both. By ranking, number 1 meets number 4, 8 or 16,
// depending on the size of the bracket. The bracket's later course has its own page further down
// the menu.
ReadMePage playoffPage() {
    return Page(" Single Elimination playoff")
        .text("Playoff seats the best 4, 8 or 16 active players of the standings in a")
        .text("single-elimination bracket, by ranking (number 1 meets the last seed) or")
        .text("by random draw.")
        .blank()
        .text("Only the first pairing is made; play the following rounds by hand. The")
        .text("bracket is written to the file qrvsepo.dat and can be printed.");
}

// The outputs become available at two moments: the master list as soon as players are enrolled,
// the tournament report and the diskette files only after a completed round. For a tournament Y143
// the naming rule on the last line gives TRP_Y143.TXT and MAL_Y143.TXT.
ReadMePage sanctionedPage() {
    return Page(" Output to Sanctioning Office")
        .text("For sanctioned tournaments the Sanctioned menu shows and prints the DC")
        .text("master list (every player with his member number, and whether he was deleted")
        .text("or dropped out) once players are enrolled, and the DC tournament report")
        .text("(every match played, as the member numbers of winner and loser, draws")
        .text("marked) once a round is completed.")
        .blank()
        .text("\"Make diskette file\" (once a round is completed) writes both as")
        .text("comma-separated files to drive A:")
        .text("TRP_ + code + .TXT (tournament report) and MAL_ + code + .TXT (master list).");
}

// A player with 15 match points in tournament 1 and 12 in tournament 2 is listed with 27. One with
// 15 and 0 is left out altogether instead of being listed with 15, which is why the last sentence
// is needed: the combined list can be shorter than the player list.
ReadMePage doubleTournamentPage() {
    return Page(" Double Tournament")
        .text("A double tournament is two tournaments with two codes, played one after the")
        .text("other with the same players. Tournament 2 opens only when every round of")
        .text("tournament 1 is completed, and takes over its players until its first draw.")
        .blank()
        .text("In tournament 2 the Double menu shows and prints the combined standings:")
        .text("match points and resistance points of both tournaments added, available")
        .text("as soon as a round of tournament 2 is completed. Only players with match")
        .text("points in both tournaments are listed.");
}

// The list of questions is in fixed pitch with its own numbers, and the sentence above it gives
// the count in words, so a further question means changing both. The page also names the condition
// for the inquiries, a completed round 1, which a director would otherwise meet as commands that
// are not available.
ReadMePage inquiriesPage() {
    return Page(" Inquiries")
        .text("Inquiry answers three common questions at the desk, once round 1 is")
        .text("completed:")
        .fixed("  1. Byes up to now")
        .fixed("  2. Who met who")
        .fixed("  3. Drop-Outs")
        .text("\"Who met who\" lists a player's opponents with the results, handy when a")
        .text("player thinks his points are wrong. Nothing is changed.");
}

// The count in the first line is a word, not computed: the list below it holds nine names, from
// the master list to the combined standings, and a new report must change both. The last three of
// them depend on the kind of tournament and are described on the pages for sanctioned and double
// tournaments.
ReadMePage printingPage() {
    return Page(" Printing")
        .text("Nine reports can be printed:")
        .text("master list, players by name, match program by table, match program by")
        .text("player, current standings, playoff, DC master list, DC tournament report")
        .text("and combined standings.")
        .blank()
        .text("Every printout asks for a fixed-pitch font (Courier 10 is offered) and a")
        .text("printer. Each page carries the tournament name, the date and time the")
        .text("tournament was opened, and the page number.")
        .text("All reports are also displayable on the screen.");
}

// The last of the manual's own pages, at index 27, which makes ReadMeItemCount 28. Pages added
// later follow it in the menu, so the indices 0 to 27 keep their meaning; a page put in before
// this one would shift them. The title is printed with its full stop, which the menu caption does
// not have.
ReadMePage programDesignPage() {
    return Page(" Program design.")
        .text("The program is file based: six small text files per tournament, named by")
        .text("the code, in the working folder. All data is held in memory while the")
        .text("tournament is open; the tables are built at \"Run Tournament\".")
        .blank()
        .text("The standings are computed when the last result of a round is recorded and")
        .text("at start-up. Every command saves the files it changed: the draw, the result")
        .text("entry and the diskette input save the round data, and End saves everything.")
        .blank()
        .text("A draw should never take more than a minute.");
}

// The first page after the manual's own, at index 29 behind a separator. The shared letter works
// as a cycle: one Alt+U selects Setup, two open Results, three are back at Setup. Enter therefore
// runs Setup after the first press and, by default, the entry of match results after the second.
// The names of commands and boxes are quoted literally and must follow any change of their
// captions.
ReadMePage keysPage() {
    return Page(" Keys at the desk")
        .text("Alt and an underlined letter opens a menu or runs a command of the menu bar,")
        .text("as long as the main window is the active window.")
        .blank()
        .text("\"Setup\" and \"Results\" share the letter u: Alt+U selects Setup, the next")
        .text("Alt+U opens the Results menu, and the next one selects Setup again. Enter")
        .text("acts on the selection: it runs Setup, or the command chosen in the Results")
        .text("menu (at first \"Data Entry of match results\"). Esc drops the selection.")
        .blank()
        .text("In every other window Alt and a letter act on that window's own buttons and")
        .text("options only; the main window's menu never acts from there. Enter presses")
        .text("the window's default button, and Esc closes the window as its Exit button")
        .text("does, saving what that button saves.")
        .blank()
        .text("In the player register a player can be picked without the mouse: type his")
        .text("number in the \"Player number\" box and press Enter, as a click on his row")
        .text("in the grid does. In Change mode his data then waits for the corrections; in")
        .text("Delete and Re-entry mode the same Enter goes on to their confirmation.")
        .blank()
        .text("Enrolling a name that is already enrolled asks first whether another player")
        .text("of that name is meant.");
}

// One slip per table and none for the bye means that 9 active players need four slips. Six slips
// on an A4 page are two across and three down, so 40 players with 20 tables take four pages, the
// last one holding two slips. The sample result is written as the result window takes it, which
// lets a filled slip be typed without reordering.
ReadMePage resultSlipsPage() {
    return Page(" Result slips")
        .text("\"Print result slips\" in the Venue menu prints one slip for every table of a")
        .text("round, to hand to the tables when the round starts. The round is chosen in")
        .text("\"Which round?\" as for the match program; the current round comes first.")
        .text("The bye gets no slip.")
        .blank()
        .text("A slip names the tournament and its code, the round and the table, and for")
        .text("both players the number, the name and, in a sanctioned tournament, the")
        .text("member number. Each player has three duel boxes, a box to tick when he drops")
        .text("out after this round, and a line to sign. The match result is written as the")
        .text("result window takes it, for example 6 - 3; the slip says what a won and a")
        .text("drawn duel count in this tournament.")
        .blank()
        .text("The slips are printed in the font chosen for the printout: two side by side")
        .text("when two fit across the page, else one, and as many rows as fit down it,")
        .text("with dashed lines to cut along. In Courier 10 an A4 page holds six slips.");
}

// The figures in the sample caption are literal and do not come from the open tournament. They
// read as 64 tables in the round, 128 seated players, with 57 results entered and 7 missing. The
// list reaches zero at the same moment as the round is completed, so an empty list is the sign
// that the standings can follow.
ReadMePage tablesStillPlayingPage() {
    return Page(" Tables still playing")
        .text("\"Display tables still playing\" in the Venue menu lists the tables of the")
        .text("current round that have no result yet, with both players by number and name.")
        .text("The caption counts them, for example \"7 of 64 tables still playing\", and")
        .text("names the time the list was made.")
        .blank()
        .text("The list follows the result entry: every result entered takes its table off")
        .text("at once, and so does a results file read from the diskette. When the last")
        .text("result is in, the list is empty and the round is completed.")
        .blank()
        .text("Tick \"Big type\" to show the list in large letters on a screen at the desk.")
        .text("\"Print tables still playing\" prints the list to carry around the hall.");
}

// The listed steps follow the order of the computation on the resistance page: bye points out, the
// opponent's uplift, the running sum, the player's own uplift, then the rounding. Order and
// precision matter, because a sum close to a half could otherwise round to a different whole
// number than the one used for ranking. In a comparison the first difference decides: with 18
// match points each and a resistance of 41 against 39, the second value settles it and the player
// numbers are not consulted.
ReadMePage explainedStandingsPage() {
    return Page(" Explained standings")
        .text("Inquiry, \"Explain standings\", shows the arithmetic behind a player's line of")
        .text("the current standings, so a tie-break can be shown to the players at the desk.")
        .text("Enter the player number and press Show. Round by round it lists:")
        .fixed("  - the opponent, or the bye, and the points the player won")
        .fixed("  - the opponent's match points, less his bye points")
        .fixed("  - the opponent's uplift when he missed rounds")
        .fixed("  - what the round adds, and the running sum")
        .text("Then the player's own uplift for a bye or missed rounds, the rounding half")
        .text("up, and the resistance points exactly as the standings show them. The sum is")
        .text("kept in single precision, as the standings computation keeps it, so every")
        .text("digit shown is the one the ranking used.")
        .blank()
        .text("Enter a second number in \"Compare with no.\" to see why one of the two ranks")
        .text("above the other: both explanations, then the first of match points,")
        .text("resistance points and player number on which they differ, with both values.")
        .text("Print prints the answer shown. Nothing is changed.")
        .blank()
        .text("On the command line: quorvane-cli inquiry CODE explain P [Q].");
}

// The number at the end of a program file name is the round: the second sample is the match
// program by table of round 3, not a program for table 3. Reports without a round, such as the
// standings, have no number. The page keeps saving and publishing apart, so that a message about a
// failed publish is not taken for a lost save. The settings file is named by the code followed by
// a short ending, as are the other files kept beside the tournament.
ReadMePage publishingPage() {
    return Page(" Publishing")
        .text("Venue, Publish... writes the pairings and standings for the club's web site,")
        .text("a social page or a shared drive: one HTML page per report with an index page")
        .text("index.html, and one CSV file per report for a spreadsheet.")
        .blank()
        .text("Pick the folder, the reports and the formats. The match programs by table")
        .text("and by player are written for every drawn round; the standings, the player")
        .text("lists, the playoff, the combined standings and the DC reports once they")
        .text("exist. The files are named by the code in capitals, for example:")
        .fixed("  Y143-standings.html")
        .fixed("  Y143-program-table-3.csv")
        .blank()
        .text("The pages need no other files and read well on a phone; their search box")
        .text("shows only the rows holding the typed name. In the CSV files a text that a")
        .text("spreadsheet would take for a formula starts with an apostrophe.")
        .blank()
        .text("With \"Publish after every save\" on, every save writes the files again;")
        .text("the match program of a round whose tables, results and players did not")
        .text("change since the program last wrote it keeps that page, and its moment.")
        .text("A publish that fails (the folder is gone, the disk is full) gives one")
        .text("message; the tournament itself is saved all the same. The choice is kept")
        .text("beside the tournament's files in Y143publ.dat.");
}

// The placings follow from the round in which a player loses. In a bracket of 16, the eight losers
// of the first round share 9-16, the next four share 5-8, the two losers of the semifinals share
// 3-4, and the final decides 1 and 2; a bracket of 8 has no 9-16. A winner of match 1 can be
// changed only until he has a result against the winner of match 2, because that result would
// otherwise belong to a player who no longer stands there.
ReadMePage playoffFinalPage() {
    return Page(" Playoff to the final")
        .text("After Show has seated the bracket, the playoff window carries it to the final.")
        .text("Record the winner of a match by clicking his line in the bracket, or type his")
        .text("player number in \"Winner (number)\" and press Enter or \"Winner\". He moves on:")
        .text("the winner of match 1 meets the winner of match 2, and so on.")
        .blank()
        .text("The bracket shows every round so far, the winner of each match marked with >,")
        .text("and, once the final is decided, the champion and the placings:")
        .fixed("  1, 2, 3-4, 5-8, 9-16")
        .blank()
        .text("A winner can be changed by clicking (or typing) the other player of the match,")
        .text("until the winner's next match has a result; then the change is refused.")
        .blank()
        .text("The results are kept beside the tournament's files in Y143poff.dat, with their")
        .text("own copy of the bracket; the window opens with the bracket in progress. A Show")
        .text("that seats a different bracket asks first, since the results of the current")
        .text("bracket are then deleted; the same bracket again keeps them. Print prints the")
        .text("first round as always until a result exists, then every round and the")
        .text("placings. The command line does the same:")
        .fixed("  quorvane-cli bracket Y143")
        .fixed("  quorvane-cli bracket Y143 win 12");
}

// The two sample states belong to one draw: 6 is the moment before it and 7 the moment after it.
// Restoring 6 takes the draw of round 3 away. If 7 was the newest state, the present one is kept
// as 8 first, and restoring 8 undoes the step. The list runs newest first, so the sample does too.
// The exception for tournament 1 of a double tournament follows from its players having been taken
// over by tournament 2.
ReadMePage roundHistoryPage() {
    return Page(" Round history")
        .text("Every state of the tournament is kept: just before every draw, and after")
        .text("every save that draws or completes a round, reads results from diskette,")
        .text("deletes or re-enters a player during a round or reads players from")
        .text("diskette. Results typed one by one are kept when the round is completed.")
        .text("The states are kept in the folder Y143hist beside the tournament's files;")
        .text("a file that did not change is kept once, so even a large event takes a few")
        .text("megabytes. A state that cannot be kept (the disk is full) gives one")
        .text("message; the save itself stands.")
        .blank()
        .text("Venue, History... lists the kept states, newest first: the number, the")
        .text("moment and what happened, for example:")
        .fixed("  7   09-03-2024 14:05   Round 3 drawn")
        .fixed("  6   09-03-2024 14:04   Before the draw of round 3")
        .blank()
        .text("Restore goes back to the chosen state. It first says what will be lost,")
        .text("for example \"Results of 12 tables in round 4 will be lost\", and asks for")
        .text("OK. The present state is kept as a new state first, so a restore can be")
        .text("undone by restoring that one. All the files of the tournament are replaced")
        .text("together, as by every save, the rating file and the final totals included,")
        .text("and the tournament is opened again from them.")
        .blank()
        .text("Tournament 1 of a double tournament cannot go back once tournament 2 has")
        .text("started with its players.")
        .blank()
        .text("From the command line: quorvane-cli history Y143 lists the states, and")
        .text("quorvane-cli restore Y143 7 --yes restores state 7.");
}

// The numbers of the views are also the keys that switch to them, so the list must not be
// reordered without the keys. The clock's colours count from the end: a round of 50 minutes turns
// amber after 45, and when 5 minutes are added it turns amber after 50. A minus sign in Add
// shortens the round in the same way. The default of 50 is literal text on this page and appears
// again in the sample command.
ReadMePage projectorPage() {
    return Page(" Projector and round clock")
        .text("Venue, Projector... shows the pairings on a projector or a big screen at the")
        .text("venue, in type large enough to read from ten metres, with the round clock.")
        .text("Choose the screen (the second one when there are two), the view, the round")
        .text("of the pairings and how many seconds a page stays, then press Show. The")
        .text("projector fills that screen without a frame; the program goes on working in")
        .text("its own windows, and the projector follows every save by itself.")
        .blank()
        .text("The views:")
        .fixed("  1  the pairings by player: name, table and opponent")
        .fixed("  2  the standings: rank, name, points and resistance")
        .fixed("  3  the tables still playing in the current round")
        .fixed("  4  the playoff bracket, once a playoff match has a winner")
        .text("The lines go in as many columns as the screen holds, page after page, each")
        .text("page named as \"Page 2 of 7\". Click the projector to give it the keys: Space")
        .text("stops and starts the paging, Left and Right turn the page, 1 to 4 switch")
        .text("the view and Esc closes it. While the venue network runs (Venue, Network...)")
        .text("the projector shows the players' address in its lower right corner, as a QR")
        .text("code for the phones' cameras and as text under it.")
        .blank()
        .text("The round clock: type the round's minutes (50 unless changed) and press")
        .text("Start; Pause and Resume stop and start it, Add adds minutes (a minus sign")
        .text("takes them off). The projector shows the time left in big digits, amber from")
        .text("five minutes and red at the end, then \"Time\" and the extra time.")
        .text("The clock is kept beside the tournament in Y143clok.dat: it goes on after a")
        .text("restart of the program, and a change of the computer's time does not move")
        .text("it. A clock file that cannot be read is no clock; start it again.")
        .blank()
        .text("On the command line:")
        .fixed("  quorvane-cli clock CODE start 50")
        .fixed("  quorvane-cli clock CODE show")
        .fixed("  quorvane-cli show CODE projector standings 2");
}

// Each sample log line starts with its kind and the round. "table",3,1,12,7 reads as round 3,
// table 1, players 12 and 7; the swap line names players 12 and 40 and then the reason. The draw
// line holds the seed, 80514, which together with the state kept by the round history is what lets
// verify repeat a draw. The quotes of the log are escaped in the source and appear as plain
// quotes. Tables of one draw can be changed only until its first result, so a swap does not
// disturb recorded results.
ReadMePage changingPairingsPage() {
    return Page(" Changing pairings")
        .text("Venue, Change pairings... shows the tables of the round at the tables. Type")
        .text("two player numbers and a reason, and Swap: players at two tables change")
        .text("seats, a player and the bye player change places (the bye and its points")
        .text("move with it), and the two players of one table change the first and")
        .text("second seat. A round can be changed until its first result is entered.")
        .blank()
        .text("A change that breaks a rule of the draw says so first and asks for OK:")
        .text("two players who met before (and in which round), or a second bye for a")
        .text("player. A player cannot meet himself, and a player who has left the")
        .text("tournament cannot be paired; such a change is refused. The change is")
        .text("saved at once, and the match program, the slips and the list of tables")
        .text("still playing show it. A new draw of the round starts again from the")
        .text("draw: its changes are gone.")
        .blank()
        .text("The audit log keeps every draw and every change, in Y143audt.dat beside")
        .text("the tournament's files. It is only ever added to. A draw is kept with its")
        .text("round, method, iteration level, the seed of the random draw, the moment and")
        .text("its tables; a change with the two players, the reason, the rules the")
        .text("director confirmed breaking and the moment. For example:")
        .fixed("  \"draw\",3,\"classic\",1,80514,0,\"09-03-2024 14:05:12\"")
        .fixed("  \"table\",3,1,12,7")
        .fixed("  \"swap\",3,12,40,\"same family\",\"\",\"09-03-2024 14:09:40\"")
        .text("The window shows the log below the tables; Print log prints it. A log that")
        .text("cannot be written gives a message; the draw and the save stand.")
        .blank()
        .text("Was the draw fair? quorvane-cli audit Y143 verify 3 draws round 3 again from")
        .text("the state the round history kept just before its draw, with the logged seed,")
        .text("and says whether it gives the logged tables, or which table differs first.")
        .text("quorvane-cli audit Y143 prints the log; quorvane-cli swap Y143 12 40")
        .text("--reason \"same family\" makes a change (--yes confirms a broken rule).");
}

// The literal is wrapped in std::string so that + joins it to ProgramTitle.
std::string aboutTitle() { return std::string("About ") + ProgramTitle; }

// The titles come from constants, while the version is part of a literal and must be raised here
// by hand. The last two literals have no + between them: the compiler joins them into one text,
// with a blank line before the description.
std::string aboutText() {
    return std::string(ProgramTitle) + " version 2.1\n" + ProductTitle +
           "\n\nSwiss-system tournaments for card games, other games and sports.\n"
           "Made by the Quorvane developers.";
}

// Defined after the About texts but shown as the last menu item, index 46, because only the table
// in menu() sets the order. Two reports of 6-3 for one table agree; 6-3 and 6-2 are a conflict
// that waits for the director. As codes are new at every redraw, slips printed before a redraw
// carry codes that no longer count and have to be printed again. The port, the length of the code
// and the limit of ten wrong codes are literal text, so a change of the network's settings must be
// repeated here.
ReadMePage venueNetworkPage() {
    return Page(" Venue network")
        .text("The players see their table on their phones and report their results from")
        .text("the tables, on the venue's own network: no internet and no account anywhere.")
        .blank()
        .text("Setting up. Connect the PC and the phones to one network: a Wi-Fi router of")
        .text("the venue (the PC by cable or Wi-Fi), or the PC's own hotspot. Open Venue,")
        .text("Network..., pick the PC's address on that network in the address box (it")
        .text("lists the PC's addresses; 127.0.0.1 reaches the PC itself only), keep port")
        .text("8080 or type another, and press Start. The window shows the players' address")
        .text("as text and as a QR code, which the projector shows too (print it for the")
        .text("entrance); a phone's camera opens it. A firewall on the PC must let that")
        .text("port in.")
        .blank()
        .text("What players see: a start page with the round, the match program by player")
        .text("with a search box (type part of a name: table and opponent), by table, and")
        .text("the standings. The pages follow the tournament by themselves, and work with")
        .text("scripts switched off too.")
        .blank()
        .text("Reporting. Every drawn table has a report code of six characters, printed")
        .text("on its result slip and shown by quorvane-cli show CODE codes. A player opens")
        .text("\"Report result\", types the table, the code and the match result as the")
        .text("result window takes it. The result is kept as reported, never recorded by")
        .text("itself: the result window lists it (table, result, state, when, from where),")
        .text("and \"Accept\" or \"Accept all\" records it as a typed result. Both players")
        .text("reporting the same result makes it agreed; a different second result is a")
        .text("conflict, which you settle by typing the result. With \"Record agreed results")
        .text("at once\" on, an agreed result is recorded as soon as it comes.")
        .blank()
        .text("Safety. The codes are new for every round and every redraw. A wrong code")
        .text("makes that phone wait, and ten wrong codes block it for the round. The")
        .text("director's address carries a long key: keep it to yourself. Stop closes")
        .text("every connection; End stops the network.")
        .blank()
        .text("From a terminal: quorvane-cli serve CODE --address A --port P runs the same")
        .text("server until Ctrl-C and prints both addresses; the director's page accepts")
        .text("reports, enters results and draws the next round. quorvane-cli reported")
        .text("CODE and accept CODE TABLE|all do the same while no server has it open.")
        .text("The reports are kept beside the tournament's files in Y143repo.dat.");
}

}  // namespace quorvane
