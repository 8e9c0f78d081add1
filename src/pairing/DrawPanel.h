#pragma once

#include <string>
#include <vector>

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

}  // namespace quorvane
