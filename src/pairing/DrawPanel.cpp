/*
 * Turns a finished draw into the lines and light of a draw panel, and implements the text panel
 * that joins printed pieces until a line end arrives.
 */
#include "pairing/DrawPanel.h"

#include <string>
#include <vector>

#include "pairing/Draw.h"

namespace quorvane {

void TextDrawPanel::print(const std::string& text, bool lineEnd) {
    // clear() empties m_lines but leaves m_open as it was, so the empty check keeps back() off an
    // empty vector. For example, print("a", false) then print("b") gives the single line "ab".
    if (m_open && !m_lines.empty()) {
        m_lines.back() += text;
    } else {
        m_lines.push_back(text);
    }
    m_open = !lineEnd;
}

std::vector<std::string> TextDrawPanel::lines() const { return m_lines; }

void ShowDrawResult(DrawPanel& panel, const DrawResult& result) {
    if (result.outcome != DrawOutcome::Drawn) {
        panel.setLight(false);
        panel.clear();
        return;
    }
    panel.clear();
    panel.print("");
    panel.print(" Match Program successfully completed");
    panel.print("");
    const bool complete = result.method == DrawMethod::ClassicSwissComplete;
    switch (result.method) {
        case DrawMethod::SplitSwiss:
            panel.print(" Split Method used");
            panel.print("");
            break;
        case DrawMethod::RandomDraw:
            panel.print(" Random Draw used");
            panel.print("");
            break;
        case DrawMethod::ClassicSwissComplete:
            panel.print(" Classic Swiss, complete search");
            break;
        // Takes ClassicSwiss, and would take None as well.
        default:
            panel.print(" Classic Swiss Method used");
            break;
    }
    // The level of an iteration that gave up says nothing about the pairing found instead.
    if (result.iterationLevel > 1 && !complete) {
        panel.print("");
        panel.print(" Iteration level " + std::to_string(result.iterationLevel));
    }
    panel.print("");
    // The line stays open, so the next print continues it unless clear() comes first.
    panel.print(" Updating tables....", false);
    panel.setLight(false);
    panel.repaint();
}

DrawResult DrawRound(Tournament& tournament, Random& random, DrawPanel& panel) {
    // The panel is not touched until the two-argument overload has returned its result.
    DrawResult result = DrawRound(tournament, random);
    ShowDrawResult(panel, result);
    return result;
}

}  // namespace quorvane
