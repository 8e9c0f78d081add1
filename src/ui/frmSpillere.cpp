/*
 * Runs the player register window: entry fields, a mode picked by radio button and a grid of the
 * players. A grid click, or a number typed and confirmed with Enter, copies a row into the fields.
 * Command1_Click packs the fields into a PlayerEntry, lets EnterRegister carry out m_mode and
 * turns the result into changes of grid, focus and mode. Form_Activate resets the window when it
 * is shown or comes back into use; m_handling and m_closed hold that reset off while a handler
 * runs or after the close.
 */
#include "ui/frmSpillere.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "session/Deletion.h"
#include "store/TournamentStore.h"
#include "ui/QtText.h"
#include "ui/TabOrder.h"
#include "ui/WindowKeys.h"
#include "ui/WindowPlacement.h"

namespace quorvane {

namespace {

constexpr const char* Caption =
    "Players                               Auto Save not checked = faster execution";

std::string ss(const QString& text) { return text.toStdString(); }

}  // namespace

// Marks a handler as running for as long as the object lives. It is a count, not a flag, because
// handlers nest: Command1_Click takes it to 1, modeSelected called from there to 2, and it falls
// back to 1 and then 0. While it is above 0, changeEvent ignores activation changes, so a dialog
// opened by a handler does not wipe the fields. A copy would count down without having counted up,
// hence no copying.
class frmSpillere::Handling {
public:
    explicit Handling(frmSpillere& window) : m_window(window) { ++m_window.m_handling; }
    ~Handling() { --m_window.m_handling; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

private:
    frmSpillere& m_window;
};

frmSpillere::frmSpillere(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_tournament(tournament), m_services(services) {
    setObjectName("frmSpillere");
    setWindowTitle(Caption);

    auto makeField = [this](const char* name, int maxLength) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setMaxLength(maxLength);
        return field;
    };
    auto makeLabel = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        return label;
    };
    Text1 = makeField("Text1", NumberFieldLength);
    Text2 = makeField("Text2", NameFieldLength);
    Text3 = makeField("Text3", MemberFieldLength);
    Text4 = makeField("Text4", RatingFieldLength);
    // The widths come from a sample text in the field's own font, plus 12 pixels of room for the
    // frame and margins.
    Text1->setMaximumWidth(Text1->fontMetrics().horizontalAdvance("99999") + 12);
    Text4->setMaximumWidth(Text4->fontMetrics().horizontalAdvance("999999") + 12);
    Text3->setMaximumWidth(Text3->fontMetrics().horizontalAdvance("MMMMMMMMMM") + 12);
    Text2->setMinimumWidth(Text2->fontMetrics().horizontalAdvance(QString(23, 'n')) + 12);
    Pic2 = makeLabel("Pic2");
    Pic3 = makeLabel("Pic3");
    Pic4 = makeLabel("Pic4");
    Pic5 = makeLabel("Pic5");
    Pic7 = makeLabel("Pic7");
    Label1 = makeLabel("Label1");
    Label1->setText("Click Grid  to transfer");

    // Radio buttons exclude each other among those with the same parent, so the four modes get a
    // parent of their own.
    auto* options = new QWidget(this);
    auto makeOption = [options](const char* name, const char* text) {
        auto* option = new QRadioButton(text, options);
        option->setObjectName(name);
        return option;
    };
    Option4 = makeOption("Option4", "En&rol");
    Option1 = makeOption("Option1", "&Change");
    Option2 = makeOption("Option2", "&Delete");
    Option3 = makeOption("Option3", "Re-en&try");
    Option4->setChecked(true);
    auto* optionLayout = new QVBoxLayout(options);
    optionLayout->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* option : {Option4, Option1, Option2, Option3}) {
        optionLayout->addWidget(option);
    }

    Check1 = new QCheckBox("&Auto Save", this);
    Check1->setObjectName("Check1");
    Check1->setChecked(true);
    Command1 = new QPushButton("&Enter", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("E&xit", this);
    Command2->setObjectName("Command2");
    Grid1 = new GridWidget(this);
    Grid1->setObjectName("Grid1");
    Command3 = new QPushButton("Drop out a&fter this round", this);
    Command3->setObjectName("Command3");
    // Enter on the focused button marks the player; it never falls through to "&Enter", which
    // in Delete mode would wipe the round.
    Command3->setAutoDefault(true);
    Label2 = makeLabel("Label2");
    Label2->setWordWrap(true);
    Label2->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(Pic2, 0, 0);
    fields->addWidget(Text1, 0, 1, Qt::AlignLeft);
    fields->addWidget(Pic3, 1, 0);
    fields->addWidget(Text2, 1, 1);
    fields->addWidget(Pic4, 2, 0);
    fields->addWidget(Text3, 2, 1, Qt::AlignLeft);
    fields->addWidget(Pic7, 3, 1);
    fields->addWidget(Pic5, 4, 0);
    fields->addWidget(Text4, 4, 1, Qt::AlignLeft);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addSpacing(8);
    left->addWidget(options);
    left->addWidget(Check1);
    left->addSpacing(8);
    left->addWidget(Command1);
    left->addWidget(Command2);
    left->addSpacing(8);
    left->addWidget(Command3);
    left->addWidget(Label2);
    left->addStretch();
    left->addWidget(Label1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(Grid1, 1);

    connect(Option4, &QRadioButton::clicked, this, [this] { modeSelected(RegisterMode::Enrol); });
    connect(Option1, &QRadioButton::clicked, this, [this] { modeSelected(RegisterMode::Change); });
    connect(Option2, &QRadioButton::clicked, this, [this] { modeSelected(RegisterMode::Delete); });
    connect(Option3, &QRadioButton::clicked, this, [this] { modeSelected(RegisterMode::Reentry); });
    // Focus returns to the name field, so typing can go on at once after the box is switched.
    connect(Check1, &QCheckBox::clicked, this, [this] { Text2->setFocus(); });
    connect(Command1, &QPushButton::clicked, this, &frmSpillere::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, &frmSpillere::Command3_Click);
    connect(Grid1, &GridWidget::gridCellClicked, this, &frmSpillere::Grid1_Click);
    // The Enter key carries out the mode wherever the focus is, as the default button does.
    pressOnEnter(this, {Command1});
    Text1->installEventFilter(this);
    Text3->installEventFilter(this);

    Form_Load();
    setReadingTabOrder(this);
}

void frmSpillere::Form_Load() {
    // On a low screen the window goes near the top left corner.
    placeOnLowScreen(this, 200, 1000);
    Pic2->setText("Player number");
    Pic3->setText("Name");
    Pic4->setText(qs(m_tournament.setup.numberSystemName));
    Pic5->setText("Rating");
    Pic7->setText("1 = Number forgotten\n2 = No number yet");
    // Fields the tournament does not use are hidden, not left out. The handlers test rated() and
    // sanctioned() again before they read or fill them.
    Text4->setVisible(rated());
    Pic5->setVisible(rated());
    Text3->setVisible(sanctioned());
    Pic4->setVisible(sanctioned());
    Pic7->setVisible(sanctioned());

    m_grid = registerGrid(m_tournament);
    Grid1->setMinimumHeight((Grid1->fontMetrics().height() + 6) * 14);
}

// Resets the window once per showing; hideEvent arms it again. Clearing m_leftWhileIdle keeps the
// activation that follows the showing from running Form_Activate a second time.
void frmSpillere::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_activatedSinceShow) {
        m_activatedSinceShow = true;
        m_leftWhileIdle = false;
        Form_Activate();
    }
}

void frmSpillere::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_activatedSinceShow = false;
}

// Resets the window when the user comes back from another one. Only a departure seen while no
// handler runs sets m_leftWhileIdle. When a handler's dialog takes the activation, the flag stays
// false, so even a return that is reported after the handler has ended does not clear the fields.
void frmSpillere::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || m_closed || m_handling > 0) return;
    if (!isActiveWindow()) {
        m_leftWhileIdle = true;
    } else if (m_leftWhileIdle) {
        m_leftWhileIdle = false;
        Form_Activate();
    }
}

void frmSpillere::Form_Activate() {
    if (m_closed) return;
    Handling handling(*this);
    Text1->clear();
    Text2->clear();
    Label1->hide();
    if (sanctioned()) Text3->clear();
    if (rated()) Text4->setText(QString::number(DefaultRating));
    fillGrid();
    showPendingDrops();
    // A full register still changes, deletes and re-enters its players.
    if (!enrolmentClosed(m_tournament) && !registerFull(m_tournament)) {
        // Offers the number after the last record: with 12 records, the new player gets 13.
        Text1->setText(QString::number(m_tournament.playerRecordCount() + 1));
    } else {
        selectMode(RegisterMode::Change);
        Label1->show();
    }
    Text2->setFocus();
}

// Rebuilds the whole grid from the tournament. The grid is hidden while its contents and width
// change, which spares the repaints in between, and is shown again before the scroll.
void frmSpillere::fillGrid() {
    m_services.dialogs.setBusy(true);
    Grid1->hide();
    m_grid = registerGrid(m_tournament);
    Grid1->setGrid(m_grid);
    // Every column in view, beside the scroll bar of a long list.
    Grid1->setMinimumWidth(Grid1->contentWidth() + Grid1->verticalScrollBar()->sizeHint().width());
    Grid1->show();
    scrollToLastRows();
    m_services.dialogs.setBusy(false);
}

void frmSpillere::showPendingDrops() {
    const std::string line = pendingDropsLine(m_tournament);
    Label2->setText(qs(line));
    // An empty line hides the label, so it takes no room when there is nothing to report.
    Label2->setVisible(!line.empty());
}

// Row p of m_grid belongs to player p, with the heading in row 0. Twelve players fill 13 rows, so
// writing player 13 finds 13 >= 13 and grows the grid to 14 rows. New rows start with four empty
// cells, the number of columns that Grid1_Click reads.
void frmSpillere::writeGridRow(int p) {
    if (p >= m_grid.rows()) m_grid.cells.resize(p + 1, std::vector<std::string>(4));
    m_grid.cells[p] = registerRow(m_tournament, p);
    Grid1->setGrid(m_grid);
}

void frmSpillere::scrollToLastRows() {
    const int top = registerTopRow(m_grid.rows());
    // A top row of 0 leaves the scroll position as it is.
    if (top == 0) return;
    // The rows just added must be laid out before the scroll range knows them. Grid row r is
    // body row r - 1 of the table; the heading row always stays in view.
    Grid1->doItemsLayout();
    Grid1->scrollTo(Grid1->model()->index(top - 1, 0), QAbstractItemView::PositionAtTop);
}

// The button numbers do not follow the order of the modes: Enrol is Option4. None has no button
// and gives null, so callers test the result.
QRadioButton* frmSpillere::optionOf(RegisterMode mode) const {
    switch (mode) {
        case RegisterMode::Enrol:
            return Option4;
        case RegisterMode::Change:
            return Option1;
        case RegisterMode::Delete:
            return Option2;
        case RegisterMode::Reentry:
            return Option3;
        case RegisterMode::None:
            break;
    }
    return nullptr;
}

// setChecked does not emit clicked, so modeSelected has to be called here. For the same reason it
// does not run twice.
void frmSpillere::selectMode(RegisterMode mode) {
    if (QRadioButton* option = optionOf(mode)) option->setChecked(true);
    modeSelected(mode);
}

// Prepares the fields for a mode, whether the user clicked it or selectMode chose it. Enrol may be
// refused; it then calls selectMode for Change, which comes back into this method. That ends after
// one step, because Change has no refusal of its own, and m_mode is left at Change.
void frmSpillere::modeSelected(RegisterMode mode) {
    Handling handling(*this);
    m_mode = mode;
    switch (mode) {
        case RegisterMode::Enrol:
            if (enrolmentClosed(m_tournament)) {
                showTooLateToEnrol(m_services);
                selectMode(RegisterMode::Change);
                Label1->show();
                return;
            }
            if (registerFull(m_tournament)) {
                showLimitReached(m_tournament, m_services, false);
                selectMode(RegisterMode::Change);
                Label1->show();
                return;
            }
            Label1->hide();
            Text1->setText(QString::number(m_tournament.playerRecordCount() + 1));
            Text2->clear();
            if (sanctioned()) Text3->clear();
            if (rated()) Text4->setText(QString::number(DefaultRating));
            break;
        case RegisterMode::Change:
        case RegisterMode::Delete:
            // Only the number is cleared; the other fields keep their text until a row is
            // transferred. Clearing also resets the field's modified mark, so eventFilter treats
            // Enter as a transfer only after a new number is typed.
            Text1->clear();
            Label1->show();
            break;
        case RegisterMode::Reentry:
            Text1->clear();
            Label1->show();
            // Re-entry starts in the number box, where eventFilter takes a typed number and Enter
            // as the choice of the player.
            Text1->setFocus();
            break;
        case RegisterMode::None:
            break;
    }
}

void frmSpillere::deselectMode() {
    if (QRadioButton* option = optionOf(m_mode)) {
        // A checked button in an exclusive group cannot be unchecked by itself, so the exclusion
        // is lifted for that one call and then restored.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    m_mode = RegisterMode::None;
}

// setText resets the modified mark of Text1. After a transfer, Enter in the number box therefore
// carries out the mode instead of fetching the row again.
void frmSpillere::showEntry(const PlayerEntry& entry) {
    Text1->setText(qs(entry.number));
    Text2->setText(qs(entry.name));
    if (sanctioned()) Text3->setText(qs(entry.member));
    if (rated()) Text4->setText(qs(entry.rating));
}

void frmSpillere::ResetEntryFields() {
    showEntry(resetEntry(m_tournament));
    Text2->setFocus();
}

QLineEdit* frmSpillere::fieldWidget(EntryField field) const {
    switch (field) {
        case EntryField::Number:
            return Text1;
        case EntryField::Name:
            return Text2;
        case EntryField::Member:
            return Text3;
        case EntryField::Rating:
            return Text4;
        case EntryField::None:
            break;
    }
    return nullptr;
}

// Watches Text1 for Enter, and Text1 and Text3 for mouse presses. Returning true swallows the
// event, so neither the field nor the window's default button acts on it as well.
bool frmSpillere::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        // A player number typed into the number box and Enter transfer the player's row, as a
        // click on the row does: Change then waits for the corrections, Delete and Re-entry go
        // on at once to their confirmation with the player in the fields. In Enrol mode, and on
        // a number not typed since the fields were filled, Enter carries out the mode as
        // anywhere in the window.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad modifier is masked out, so Enter on the number pad counts as well; with
        // Shift, Ctrl or Alt held the key is not taken here.
        if (enter && !(key->modifiers() & ~Qt::KeypadModifier) && Text1->isModified() &&
            m_mode != RegisterMode::Enrol && m_mode != RegisterMode::None) {
            const std::optional<int> row = numberInField(ss(Text1->text()));
            // Numbers run from 1 to the record count: with 12 players, 0, 13 and text that is no
            // number are turned down. The text is then selected, so the next digit typed replaces
            // it.
            if (!row || *row < 1 || *row > m_tournament.playerRecordCount()) {
                Text1->selectAll();
                return true;
            }
            Grid1_Click(*row, 1);
            if (m_mode == RegisterMode::Change) return true;
            Command1_Click();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // Text1 is filled from the grid or reached with the keyboard; Text3 takes a click only
        // for the change of a player in a sanctioned tournament.
        const bool keep =
            watched == Text3 && memberFieldTakesFocus(m_tournament, m_mode, ss(Text1->text()));
        if (!keep && (watched == Text1 || watched == Text3)) {
            Text2->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Copies a player's row into the fields and moves the focus to the field of the clicked column.
// Row 0, the heading, and rows past the last record are ignored. In Enrol mode nothing is copied,
// because the fields hold the new player being typed.
void frmSpillere::Grid1_Click(int row, int col) {
    Handling handling(*this);
    if (row < 1 || row > m_tournament.playerRecordCount()) return;
    if (m_mode == RegisterMode::Enrol) {
        Text2->setFocus();
        return;
    }
    std::vector<std::string> cells(4);
    for (int c = 0; c < 4; ++c) cells[c] = ss(Grid1->cellText(row, c));
    auto entry = transferRow(m_tournament, row, cells);
    if (!entry) return;
    showEntry(*entry);
    // Columns 1, 2 and 3 lead to name, rating and member number. A click in column 0, or in a
    // column whose field the tournament does not use, fills the fields but leaves the focus alone.
    if (col == 1) {
        Text2->setFocus();
    } else if (col == 2 && rated()) {
        Text4->setFocus();
    } else if (col == 3 && sanctioned()) {
        Text3->setFocus();
    }
}

// Carries out the current mode on the fields. Ignored changes nothing here, BadField sends the
// focus to the field at fault, and Stopped clears the mode or the fields as the result asks. Only
// Done goes on to update the grid and choose the next mode.
void frmSpillere::Command1_Click() {
    if (m_closed) return;
    Handling handling(*this);
    PlayerEntry entry;
    entry.number = ss(Text1->text());
    entry.name = ss(Text2->text());
    // A field the tournament does not use is not read, so its part of the entry stays as
    // PlayerEntry starts it.
    if (sanctioned()) entry.member = ss(Text3->text());
    if (rated()) entry.rating = ss(Text4->text());
    const EnterResult result =
        EnterRegister(m_tournament, m_services, m_mode, entry, Check1->isChecked());
    switch (result.status) {
        case EnterStatus::Ignored:
            return;
        case EnterStatus::BadField:
            if (QLineEdit* field = fieldWidget(result.field)) field->setFocus();
            return;
        case EnterStatus::Stopped:
            if (result.deselectMode) deselectMode();
            if (result.resetFields) ResetEntryFields();
            return;
        case EnterStatus::Done:
            break;
    }
    if (result.rowChanged) {
        // This must be worked out before writeGridRow, which enlarges m_grid. With 13 rows, player
        // 13 counts as added; after the write there are 14 rows and the test would fail.
        const bool added = result.player >= m_grid.rows();
        writeGridRow(result.player);
        if (added) scrollToLastRows();
    }
    showPendingDrops();
    // A result marked full closes the window, so the files are saved through closeEvent.
    if (result.full) {
        close();
        return;
    }
    // The fields are reset before the mode is set, because modeSelected then puts its own number,
    // or none, into Text1.
    ResetEntryFields();
    selectMode(registerFull(m_tournament) ? RegisterMode::Change : RegisterMode::Enrol);
}

void frmSpillere::Command3_Click() {
    if (m_closed) return;
    Handling handling(*this);
    auto p = numberInField(ss(Text1->text()));
    // Without the number of an existing player in Text1 there is nobody to mark, so the focus goes
    // there and nothing else changes.
    if (!p || !m_tournament.isPlayer(*p)) {
        Text1->setFocus();
        return;
    }
    const EnterResult result = DropOutAfterRound(m_tournament, m_services, *p);
    // Stopped without a reset leaves the fields as they are, so the same player can be tried
    // again. Stopped with a reset goes on below, as a completed marking does.
    if (result.status == EnterStatus::Stopped && !result.resetFields) return;
    showPendingDrops();
    // The mode stays: the director may mark the next player from the grid at once.
    ResetEntryFields();
    // In Enrol the number set by ResetEntryFields stays; in the other modes the box is emptied for
    // the next player.
    if (m_mode != RegisterMode::Enrol) Text1->clear();
}

// Saves the players and the setup when a tournament is loaded, then reports the close. m_closed is
// set before the save, so a second close event is accepted without saving again, and an activation
// change meanwhile does not refill the window.
void frmSpillere::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    m_closed = true;
    m_services.dialogs.setBusy(true);
    if (m_tournament.session.tournamentLoaded) {
        SaveFiles(m_tournament, m_services, {TournamentFile::Players, TournamentFile::Setup});
    }
    // Emitted after the save call and even when no tournament was loaded. The busy state ends only
    // after the connected slots have run, provided they are called directly.
    emit closedAfterSave();
    m_services.dialogs.setBusy(false);
    event->accept();
}

}  // namespace quorvane
