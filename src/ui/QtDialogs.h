#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Dialogs.h"

namespace quorvane {

// The Dialogs of the desktop program: real message boxes, input boxes, font and print dialogs.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    Button message(const std::string& text, Buttons buttons, Icon icon,
                   const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::optional<FontChoice> chooseFont(const FontChoice& preset) override;
    bool choosePrinter(Printer& printer) override;
    void beep() override;
    void setBusy(bool busy) override;

private:
    QPointer<QWidget> m_parent;
    int m_busyDepth = 0;
};

}  // namespace quorvane
