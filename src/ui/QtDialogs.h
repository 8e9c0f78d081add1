#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/Dialogs.h"

namespace quorvane {

// The Dialogs of the desktop program: real message boxes, input boxes, font and print dialogs.
// Each box belongs to the window the director works in (the one shown or activated last), and
// that window is in front again, with the keyboard, when the box has closed.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr);
    ~QtDialogs() override;
    // The window that owns the boxes when no other window of the program is open.
    void setParent(QWidget* parent) { m_parent = parent; }
    // Replaces how a message box or an input box is run (QDialog::exec): tests answer the box
    // with it and look at what was shown.
    void setRunner(std::function<int(QDialog&)> runner) { m_runner = std::move(runner); }

    Button message(const std::string& text, Buttons buttons, Icon icon,
                   const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::optional<FontChoice> chooseFont(const FontChoice& preset) override;
    bool choosePrinter(Printer& printer) override;
    void beep() override;
    void setBusy(bool busy) override;

    // The window a box shown now belongs to.
    QWidget* owner() const;

private:
    class WindowWatch;

    int run(QDialog& box);
    // Puts the owner back in front with the keyboard once its box has closed.
    void giveBack(QWidget* owner);

    QPointer<QWidget> m_parent;
    std::function<int(QDialog&)> m_runner;
    WindowWatch* m_watch = nullptr;
    int m_busyDepth = 0;
};

}  // namespace quorvane
