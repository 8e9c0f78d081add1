#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>

#include "model/Constants.h"
#include "ui/QtPrinter.h"

namespace quorvane {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

Button QtDialogs::message(const std::string& text, Buttons buttons, Icon icon,
                          const std::string& title) {
    QMessageBox box(m_parent);
    box.setWindowTitle(title.empty() ? QString(ProgramTitle) : qs(title));
    box.setText(qs(text));
    switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            break;
    }
    // A message box answers with the normal pointer even while a command is busy.
    bool busy = m_busyDepth > 0;
    if (busy) QApplication::restoreOverrideCursor();
    int result = box.exec();
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (result) {
        case QMessageBox::Ok:
            return Button::Ok;
        case QMessageBox::Yes:
            return Button::Yes;
        case QMessageBox::No:
            return Button::No;
        default:
            return buttons == Buttons::YesNo ? Button::No : Button::Cancel;
    }
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
    bool ok = false;
    QString text =
        QInputDialog::getText(m_parent, title.empty() ? QString(ProgramTitle) : qs(title),
                              qs(prompt), QLineEdit::Normal, qs(defaultText), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice& preset) {
    QFont font;
    font.setFamilies(fixedPitchFamilies(qs(preset.face)));
    font.setPointSizeF(preset.size);
    QFontInfo info(font);
    QFont shown(info.family(), static_cast<int>(preset.size));
    shown.setStyleName(info.styleName());
    bool ok = false;
    QFont chosen =
        QFontDialog::getFont(&ok, shown, m_parent, QString(), QFontDialog::MonospacedFonts);
    if (!ok) return std::nullopt;
    return FontChoice{chosen.family().toStdString(), chosen.pointSizeF()};
}

bool QtDialogs::choosePrinter(Printer& printer) {
    auto* qt = dynamic_cast<QtPrinter*>(&printer);
    if (!qt) return true;
    QPrintDialog dialog(&qt->qprinter(), m_parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::beep() { QApplication::beep(); }

void QtDialogs::setBusy(bool busy) {
    if (busy) {
        ++m_busyDepth;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0) {
        --m_busyDepth;
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace quorvane
