#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Random.h"

namespace quorvane {

// The text area and the green light of the draw window, as the draw uses them.
class DrawPanel {
public:
    virtual ~DrawPanel() = default;
    // Empties the text area.
    virtual void clear() = 0;
    // Prints text at the end of the last line, followed by a line end when lineEnd is set.
    virtual void print(const std::string& text, bool lineEnd = true) = 0;
    // Shows or hides the green light that tells the draw is working.
    virtual void setLight(bool on) = 0;
    // Lets the window repaint before a long step.
    virtual void repaint() {}
};

// A panel that keeps its lines as text: the command line's window and the tests'.
class TextDrawPanel : public DrawPanel {
public:
    void clear() override { m_lines.clear(); }
    void print(const std::string& text, bool lineEnd = true) override;
    void setLight(bool on) override { m_light = on; }

    // The lines of the text area; a last line without a line end is included.
    std::vector<std::string> lines() const;
    bool light() const { return m_light; }

private:
    std::vector<std::string> m_lines;
    bool m_open = false;  // the last line has no line end yet
    bool m_light = false;
};

// ClassicSwissComplete: the top-down pairing and its iteration found no pairing without a
// repeat, and the search over every pairing of players who have not met found one.
enum class DrawMethod { None, RandomDraw, SplitSwiss, ClassicSwiss, ClassicSwissComplete };

enum class DrawOutcome {
    Drawn,               // the round's tables are in the match table, the bye in the score sheet
    TooFewPlayers,       // nothing changed
    SevereError,         // round R cleared, counters unchanged, standings recomputed
    ClassicSwissFailed,  // the same: no pairing of the round avoids a repeat
};

struct DrawResult {
    DrawOutcome outcome = DrawOutcome::SevereError;
    DrawMethod method = DrawMethod::None;
    int iterationLevel = 1;
    // The bye player of the new round; 0 when there is none.
    int byePlayer = 0;
    // The text of the message box to show after a failure (lines separated by "\n").
    std::string message;
};

// Pairs round currentRound + 1: Random Draw in round 1 of an unrated tournament, Split Swiss in
// round 1 of a rated one, Classic Swiss from the standings later, with a bye when the number of
// active players is odd. When the Classic Swiss's top-down pairing and its iteration cannot
// avoid a repeat, a search over every pairing of players who have not met takes over (the
// maximum-weight matching that keeps equal match points together), and only when no such
// pairing exists does the draw fail. Writes the round's tables into the match table and the bye
// into the score sheet; on success prints the completion lines (up to " Updating tables...."
// without a line end) and puts the light out. It neither saves nor recounts: the caller runs the
// save sequence and ComputeStandings afterwards. On a failure it clears the panel, recomputes the
// standings and returns the message to show. The caller reseeds the generator once per draw.
// Needs the standings current (ComputeStandings) and the arrays sized for the player list.
DrawResult DrawRound(Tournament& tournament, Random& random, DrawPanel& panel);

inline constexpr const char* SevereErrorMessage =
    "The programmer regrets a severe programming error.\n"
    "You may try again, but prepare for manual continuation.";

}  // namespace quorvane
