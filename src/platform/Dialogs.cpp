/*
 * Plays queued answers in place of a user. Each dialog takes the front answer only when it has the
 * type that dialog expects; otherwise the answer stays queued, holding back those behind it, and
 * the dialog falls back to its default.
 */
#include "platform/Dialogs.h"

namespace quorvane {

Button ScriptedDialogs::message(const std::string& text, Buttons buttons, Icon icon,
                                const std::string& title) {
    m_shown.push_back({icon, title, text, buttons});
    // A queued button wins over m_answerYes and is returned as it is, without a check that the box
    // offers it.
    if (!m_answers.empty() && std::holds_alternative<Button>(m_answers.front())) {
        Button b = std::get<Button>(m_answers.front());
        m_answers.pop_front();
        return b;
    }
    switch (buttons) {
        case Buttons::Ok:
            return Button::Ok;
        case Buttons::OkCancel:
            if (m_answerYes) return Button::Ok;
            m_unanswered = true;
            return Button::Cancel;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            if (m_answerYes) return Button::Yes;
            m_unanswered = true;
            // A YesNo box has no Cancel button, so its refusal is No.
            return buttons == Buttons::YesNo ? Button::No : Button::Cancel;
    }
    return Button::Ok;
}

std::optional<std::string> ScriptedDialogs::input(const std::string& prompt, const std::string&,
                                                  const std::string&) {
    m_prompts.push_back(prompt);
    // A queued nullopt plays a cancelled box and does not count as unanswered.
    if (!m_answers.empty() &&
        std::holds_alternative<std::optional<std::string>>(m_answers.front())) {
        auto text = std::get<std::optional<std::string>>(m_answers.front());
        m_answers.pop_front();
        return text;
    }
    // m_answerYes has no effect here, as it supplies no text.
    m_unanswered = true;
    return std::nullopt;
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontChoice& preset) {
    if (!m_answers.empty() &&
        std::holds_alternative<std::optional<FontChoice>>(m_answers.front())) {
        auto font = std::get<std::optional<FontChoice>>(m_answers.front());
        m_answers.pop_front();
        return font;
    }
    return preset;
}

bool ScriptedDialogs::choosePrinter(Printer&) {
    if (!m_answers.empty() && std::holds_alternative<bool>(m_answers.front())) {
        bool accept = std::get<bool>(m_answers.front());
        m_answers.pop_front();
        return accept;
    }
    return true;
}

}  // namespace quorvane
