#pragma once

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvane {

class Printer;

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Button { Ok, Cancel, Yes, No };

struct FontChoice {
    std::string face = "Courier";
    double size = 10;
};

// One message box as it was shown.
struct ShownBox {
    Icon icon = Icon::None;
    std::string title;  // empty: the program's own title
    std::string text;   // line breaks as "\n"
    Buttons buttons = Buttons::Ok;
};

// Message boxes, input boxes, the font and printer dialogs, the beep and the hourglass pointer.
// The windows use the Qt implementation; tests and the command line use ScriptedDialogs.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows a message box and returns the button pressed. An empty title means the program's
    // own title.
    virtual Button message(const std::string& text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, const std::string& title = "") = 0;
    // Shows an input box; nullopt when it is cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) = 0;
    // Shows the font dialog (fixed-pitch faces) preset to a face and size; nullopt on cancel.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& preset) = 0;
    // Shows the printer dialog for the printer; false on cancel.
    virtual bool choosePrinter(Printer& printer) = 0;
    virtual void beep() = 0;
    // Shows (true) or removes (false) the hourglass pointer.
    virtual void setBusy(bool busy) = 0;
};

// Answers every dialog from a queue and records what was shown. With the queue empty, a box
// with OK only answers OK, a question answers Cancel (or No), an input box is cancelled, and the
// font and printer dialogs are accepted as preset.
class ScriptedDialogs : public Dialogs {
public:
    using Answer =
        std::variant<Button, std::optional<std::string>, std::optional<FontChoice>, bool>;

    void answerNext(Button button) { m_answers.emplace_back(button); }
    void answerInput(std::optional<std::string> text) { m_answers.emplace_back(std::move(text)); }
    void answerFont(std::optional<FontChoice> font) { m_answers.emplace_back(std::move(font)); }
    void answerPrinter(bool accept) { m_answers.emplace_back(accept); }
    // When set, every question is answered OK / Yes (the command line's --yes).
    void setAnswerYes(bool yes) { m_answerYes = yes; }

    Button message(const std::string& text, Buttons buttons, Icon icon,
                   const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::optional<FontChoice> chooseFont(const FontChoice& preset) override;
    bool choosePrinter(Printer& printer) override;
    void beep() override { ++m_beeps; }
    void setBusy(bool busy) override { m_busy = busy; }

    const std::vector<ShownBox>& shown() const { return m_shown; }
    // Prompts of the input boxes shown, in order.
    const std::vector<std::string>& prompts() const { return m_prompts; }
    int beeps() const { return m_beeps; }
    bool busy() const { return m_busy; }
    // True when a question was asked that no answer was queued for.
    bool unansweredQuestion() const { return m_unanswered; }
    std::size_t pendingAnswers() const { return m_answers.size(); }
    void clearShown() {
        m_shown.clear();
        m_prompts.clear();
        m_beeps = 0;
    }

private:
    std::deque<Answer> m_answers;
    std::vector<ShownBox> m_shown;
    std::vector<std::string> m_prompts;
    int m_beeps = 0;
    bool m_busy = false;
    bool m_answerYes = false;
    bool m_unanswered = false;
};

}  // namespace quorvane
