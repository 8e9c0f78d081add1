/*
 * Shows the program's questions as Qt dialogs and turns their results into the program's own
 * answer types. An event filter on the application notes the work window shown or activated last;
 * each box takes its owner from there, and that window is raised and activated again after the box
 * closes. Message and input boxes pass through one replaceable runner, while the font and print
 * dialogs run directly. A depth counter keeps the wait cursor in step with nested busy calls.
 */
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
#include "ui/QtText.h"

namespace quorvane {

namespace {

// A window the director works in: not a box, a menu or a tip of its own.
bool isWorkWindow(QWidget* widget) {
    // Dialogs are left out so that a box is not noted as the owner of the next one. Null is
    // allowed, because the filter also sees events of objects that are not widgets.
    if (!widget || !widget->isWindow() || qobject_cast<QDialog*>(widget)) return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           type != Qt::Desktop;
}

}  // namespace

// Notes the window of the program that was shown or activated last: the window a command is
// working in, also while it is being opened and has not been activated yet.
class QtDialogs::WindowWatch : public QObject {
public:
    WindowWatch() {
        // Installed on the application object, the filter sees the events of all its windows, so
        // no window has to register itself. Without an application nothing is noted.
        if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (isWorkWindow(widget)) m_last = widget;
        }
        // False lets the event go on to its receiver; the watch only looks.
        return false;
    }

    // A hidden window cannot own a box, and the QPointer turns null when the window is destroyed,
    // so both cases give nullptr.
    QWidget* last() const { return m_last && m_last->isVisible() ? m_last.data() : nullptr; }

private:
    QPointer<QWidget> m_last;
};

QtDialogs::QtDialogs(QWidget* parent) : m_parent(parent), m_watch(new WindowWatch) {}

// Destroying the watch also removes it from the application's event filters.
QtDialogs::~QtDialogs() { delete m_watch; }

QWidget* QtDialogs::owner() const {
    // The noted window comes before the active one, since a window still being opened is shown but
    // not yet active. The parent is the last resort and may be null, which leaves the box without
    // an owner.
    if (QWidget* last = m_watch->last()) return last;
    QWidget* active = QApplication::activeWindow();
    if (isWorkWindow(active)) return active;
    return m_parent;
}

int QtDialogs::run(QDialog& box) {
    // The box runs its own event loop, in which the owner may be destroyed. The QPointer is then
    // null and giveBack does nothing.
    QPointer<QWidget> window = box.parentWidget();
    const int result = m_runner ? m_runner(box) : box.exec();
    giveBack(window);
    return result;
}

void QtDialogs::giveBack(QWidget* owner) {
    if (!owner || !owner->isVisible()) return;
    owner->raise();
    owner->activateWindow();
}

Button QtDialogs::message(const std::string& text, Buttons buttons, Icon icon,
                          const std::string& title) {
    QMessageBox box(owner());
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
    int result = run(box);
    // This puts back the cursor taken off before the box, so the cursor stack again matches
    // m_busyDepth, which stays unchanged throughout.
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (result) {
        case QMessageBox::Ok:
            return Button::Ok;
        case QMessageBox::Yes:
            return Button::Yes;
        case QMessageBox::No:
            return Button::No;
        default:
            // Any other result, such as 0 from a runner, counts as declining: No for a Yes/No box,
            // which has no Cancel, and Cancel for the other kinds.
            return buttons == Buttons::YesNo ? Button::No : Button::Cancel;
    }
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
    QInputDialog box(owner());
    box.setWindowTitle(title.empty() ? QString(ProgramTitle) : qs(title));
    box.setLabelText(qs(prompt));
    box.setTextEchoMode(QLineEdit::Normal);
    box.setTextValue(qs(defaultText));
    // Only a cancelled box gives nullopt; accepting an empty field gives an empty string.
    if (run(box) != QDialog::Accepted) return std::nullopt;
    return box.textValue().toStdString();
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice& preset) {
    QFont font;
    font.setFamilies(fixedPitchFamilies(qs(preset.face)));
    font.setPointSizeF(preset.size);
    // QFontInfo tells which family the fallback list really resolved to, so the dialog opens on
    // that one even when the preset face is not installed.
    QFontInfo info(font);
    QFont shown(info.family(), static_cast<int>(preset.size));
    shown.setStyleName(info.styleName());
    QPointer<QWidget> window = owner();
    bool ok = false;
    QFont chosen =
        QFontDialog::getFont(&ok, shown, window, QString(), QFontDialog::MonospacedFonts);
    giveBack(window);
    if (!ok) return std::nullopt;
    return FontChoice{chosen.family().toStdString(), chosen.pointSizeF()};
}

bool QtDialogs::choosePrinter(Printer& printer) {
    auto* qt = dynamic_cast<QtPrinter*>(&printer);
    // A printer of another kind has nothing to choose here and counts as accepted without a
    // dialog.
    if (!qt) return true;
    QPointer<QWidget> window = owner();
    QPrintDialog dialog(&qt->qprinter(), window);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    giveBack(window);
    return accepted;
}

void QtDialogs::beep() { QApplication::beep(); }

void QtDialogs::setBusy(bool busy) {
    if (busy) {
        // Calls nest: after two calls with true, the wait cursor goes only with the second false.
        // A false without a matching true is ignored, so cursors set elsewhere stay.
        ++m_busyDepth;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busyDepth > 0) {
        --m_busyDepth;
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace quorvane
