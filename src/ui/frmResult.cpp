/*
 * Takes match results typed by table number and records them in the tournament. Typing a table
 * shows its two players, the two digits are echoed and checked as a pair, and Enter passes a
 * snapshot from fields() to decideEnter, whose decision either records the result or sends the
 * user back. Afterwards the lists are refilled and the boxes emptied for the next table. A second
 * list offers reported results for acceptance. Each real activation starts the window afresh
 * through Form_Activate, and closing it recounts and saves a loaded tournament.
 */
#include "ui/frmResult.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "results/Results.h"
#include "session/ResultJournal.h"
#include "session/TableReports.h"
#include "store/TournamentStore.h"
#include "ui/QtPrinter.h"
#include "ui/QtText.h"
#include "ui/TabOrder.h"
#include "ui/WindowKeys.h"
#include "ui/WindowPlacement.h"

namespace quorvane {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps Qt from reading a player's name that contains angle brackets as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

}  // namespace

frmResult::frmResult(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_tournament(tournament), m_services(services) {
    setObjectName("frmResult");
    setWindowTitle("Data Entry of Match Results");
    setAttribute(Qt::WA_DeleteOnClose);

    // Both lists and their headings share this fixed-pitch font, because their columns are lined
    // up with spaces.
    QFont fixed;
    fixed.setFamilies(fixedPitchFamilies("Courier New"));
    fixed.setPointSizeF(9.75);

    Check2 = new QCheckBox("&Auto Save", this);
    Check2->setObjectName("Check2");
    Check1 = new QCheckBox("&Remaining results", this);
    Check1->setObjectName("Check1");
    Picture1 = makeLabel(this, "Picture1");
    Option1 = new QRadioButton("&Current round", this);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("&Previous round", this);
    Option2->setObjectName("Option2");
    Text1 = makeBox(this, "Text1", 2);
    Pic1 = makeLabel(this, "Pic1");
    Pic1->setMinimumWidth(40);
    Pic2 = makeLabel(this, "Pic2");
    Pic3 = makeLabel(this, "Pic3");
    Text2 = makeBox(this, "Text2", 3);
    Text3 = makeBox(this, "Text3", 1);
    Text4 = makeBox(this, "Text4", 1);
    for (QLineEdit* digit : {Text3, Text4}) {
        digit->setAlignment(Qt::AlignCenter);
        digit->setMaximumWidth(40);
    }
    Text1->setMaximumWidth(40);
    Text2->setMaximumWidth(60);
    Pic4 = makeLabel(this, "Pic4");
    Pic5 = makeLabel(this, "Pic5");
    Pic6 = makeLabel(this, "Pic6");
    Pic7 = makeLabel(this, "Pic7");
    for (QLabel* name : {Pic4, Pic5}) name->setMinimumWidth(200);
    Pic8 = makeLabel(this, "Pic8");
    Pic8->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    // Whether this warning sign is hidden is also state: fields() passes it on as
    // refusedPairShown.
    Pic8->hide();
    Command1 = new QPushButton("&Enter", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command2 = new QPushButton("Save and E&xit", this);
    Command2->setObjectName("Command2");
    Label1 = makeLabel(this, "Label1");
    Label1->setFont(fixed);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setFont(fixed);
    QFontMetrics metrics(fixed);
    List1->setMinimumSize(metrics.horizontalAdvance(QString(62, 'M')), metrics.lineSpacing() * 24);

    auto* left = new QGridLayout;
    left->addWidget(Check2, 0, 0, 1, 3);
    left->addWidget(Check1, 1, 0, 1, 3);
    left->addWidget(Picture1, 2, 0, 1, 3);
    left->addWidget(Option1, 3, 0);
    left->addWidget(Pic1, 3, 1);
    left->addWidget(Option2, 4, 0);
    left->addWidget(Text1, 4, 1);
    left->addWidget(Pic2, 5, 0);
    left->addWidget(Text2, 5, 1);
    left->addWidget(Pic3, 6, 0);
    left->addWidget(Text3, 7, 0);
    left->addWidget(Pic4, 7, 1);
    left->addWidget(Pic6, 7, 2);
    left->addWidget(Text4, 8, 0);
    left->addWidget(Pic5, 8, 1);
    left->addWidget(Pic7, 8, 2);
    left->addWidget(Pic8, 9, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    left->addLayout(buttons, 10, 0, 1, 3);
    left->setRowStretch(11, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label1);
    right->addWidget(List1);
    // The results the scoring takes, on a line of their own below the entry fields and the list.
    Label2 = makeLabel(this, "Label2");
    Label2->setWordWrap(true);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    // Room between the echoed digits and the list.
    columns->addSpacing(16);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(Label2);
    Label3 = makeLabel(this, "Label3");
    Label3->setFont(fixed);
    List2 = new QListWidget(this);
    List2->setObjectName("List2");
    List2->setFont(fixed);
    List2->setMinimumHeight(metrics.lineSpacing() * 6);
    Command3 = new QPushButton("Accep&t", this);
    Command3->setObjectName("Command3");
    Command4 = new QPushButton("Accept a&ll", this);
    Command4->setObjectName("Command4");
    auto* reportedButtons = new QHBoxLayout;
    reportedButtons->addWidget(Command3);
    reportedButtons->addWidget(Command4);
    reportedButtons->addStretch(1);
    layout->addWidget(Label3);
    layout->addWidget(List2);
    layout->addLayout(reportedButtons);
    connect(Command3, &QPushButton::clicked, this, &frmResult::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmResult::Command4_Click);
    connect(List2, &QListWidget::itemActivated, this, &frmResult::Command3_Click);

    // Toggled fires for both radio buttons when the choice changes, so each handler acts only for
    // the button that was switched on.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    // The signal textEdited fires for typing but not for clear() or setText(), so emptying the
    // boxes in code does not run these handlers or move the focus.
    connect(Text2, &QLineEdit::textEdited, this, &frmResult::Text2_Change);
    connect(Text3, &QLineEdit::textEdited, this, &frmResult::Text3_Change);
    connect(Text4, &QLineEdit::textEdited, this, &frmResult::Text4_Change);
    // Unlike textEdited, toggled also fires when code changes the box, which is why Form_Activate
    // blocks it.
    connect(Check1, &QCheckBox::toggled, this, &frmResult::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmResult::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // "&Enter" is the default button: the Enter key anywhere in the window presses it.
    pressOnEnter(this, {Command1});
    // Labels have no click signal, and the digit boxes need their focus events checked, so all of
    // these go through eventFilter.
    for (QObject* watched :
         {static_cast<QObject*>(Pic1), static_cast<QObject*>(Pic4), static_cast<QObject*>(Pic5),
          static_cast<QObject*>(Pic6), static_cast<QObject*>(Pic7), static_cast<QObject*>(Text1),
          static_cast<QObject*>(Text3), static_cast<QObject*>(Text4)}) {
        watched->installEventFilter(this);
    }

    // On a low screen the window goes to the top left.
    placeOnLowScreen(this, 100, 600);
    Form_Activate();
    setReadingTabOrder(this);
}

ResultEntryFields frmResult::fields() const {
    ResultEntryFields f;
    f.previousRound = Option2->isChecked();
    f.round = Text1->text().toStdString();
    f.table = Text2->text().toStdString();
    f.first = Text3->text().toStdString();
    f.second = Text4->text().toStdString();
    // Asks for the hidden flag rather than isVisible(), which would also be false while the window
    // itself is not shown.
    f.refusedPairShown = !Pic8->isHidden();
    return f;
}

void frmResult::focusBox(EntryBox box) {
    switch (box) {
        case EntryBox::Round:
            Text1->setFocus();
            break;
        case EntryBox::Table:
            Text2->setFocus();
            break;
        case EntryBox::First:
            Text3->setFocus();
            break;
        case EntryBox::Second:
            Text4->setFocus();
            break;
        // None leaves the focus where it is.
        case EntryBox::None:
            break;
    }
}

// Empties the echoed digits along with the two player names.
void frmResult::emptyNames() {
    for (QLabel* pic : {Pic4, Pic5, Pic6, Pic7}) pic->clear();
}

// Hiding the warning belongs to emptying the digits, since a sign left over would make the next
// Enter report a refused pair that is gone.
void frmResult::emptyBoxes(bool withRound) {
    if (withRound) Text1->clear();
    Text2->clear();
    Text3->clear();
    Text4->clear();
    Pic8->hide();
}

void frmResult::Form_Activate() {
    QStringList hints;
    for (const std::string& hint : resultEntryHints(m_tournament)) hints << qs(hint);
    Picture1->setText(hints.join('\n'));
    Label2->setText(qs(acceptedResultsText(m_tournament)));
    Pic1->setText(QString::number(m_tournament.roundState.currentRound));
    Pic2->setText("   Table");
    Pic3->setText("   Result");
    // If the previous round was chosen, this runs Option1_Click through the signal; if not, no
    // signal fires. The boxes and names are therefore emptied explicitly further down.
    Option1->setChecked(true);
    Check2->setChecked(false);
    {
        // The list is refilled below even when the box was checked already, so it always shows
        // the results in memory (the diskette window may have added some).
        QSignalBlocker block(Check1);
        Check1->setChecked(true);
    }
    Check1_Click();
    emptyBoxes(true);
    emptyNames();
    Label1->setText(ResultListHeading);
    refreshReported();
    Text2->setFocus();
}

// Rebuilds the list of reports and keeps the selection by row number, not by table.
void frmResult::refreshReported() {
    const int selected = List2->currentRow();
    List2->clear();
    const int round = m_tournament.roundState.currentRound;
    // A table side without a valid player number gives an empty name, so player() is not called
    // for it.
    auto nameOf = [&](int p) {
        return m_tournament.isPlayer(p) ? m_tournament.player(p).name : std::string();
    };
    for (const ReportedLine& line : reportedLines(m_tournament)) {
        const std::string players =
            nameOf(m_tournament.matchTable.get(round, PlayerA, line.table)) + " - " +
            nameOf(m_tournament.matchTable.get(round, PlayerB, line.table));
        // Positive widths align right and negative ones left, to fit under the heading in Label3:
        // table 7 is printed with two spaces before it, and a state is filled up to 8 characters.
        QString text = QString("%1  %2-%3  %4  %5  %6  %7")
                           .arg(line.table, 3)
                           .arg(line.first)
                           .arg(line.second)
                           .arg(QString(reportStateName(line.state)), -8)
                           .arg(qs(line.when))
                           .arg(qs(line.from), -15)
                           .arg(qs(players));
        auto* item = new QListWidgetItem(text, List2);
        // The table number travels with the item, so accepting does not have to parse the
        // displayed text.
        item->setData(Qt::UserRole, line.table);
    }
    const bool any = List2->count() > 0;
    Label3->setText("Table Result State     When                 From             Players");
    for (QWidget* part : std::initializer_list<QWidget*>{Label3, List2, Command3, Command4}) {
        part->setVisible(any);
    }
    // The old row is limited to the new list: with the last of five reports selected (row 4) and
    // one gone, row 3 is selected. No earlier selection is -1 and becomes row 0. The list must not
    // be empty here, as the upper limit would be below the lower one.
    if (any) List2->setCurrentRow(std::clamp(selected, 0, List2->count() - 1));
}

void frmResult::refreshLists() {
    Check1_Click();
    refreshReported();
}

void frmResult::Command3_Click() {
    QListWidgetItem* item = List2->currentItem();
    // Nothing is selected when the list is empty.
    if (!item) return;
    acceptReported(item->data(Qt::UserRole).toInt());
}

// No table number stands for all reported results.
void frmResult::Command4_Click() { acceptReported(std::nullopt); }

// Accepts one reported table, or all of them without a number, then refills both lists whatever
// the outcome. The signal goes out only if at least one result was recorded.
void frmResult::acceptReported(std::optional<int> table) {
    const AcceptOutcome outcome = AcceptReported(m_tournament, m_services, table);
    // What could not be recorded is told; what was recorded shows in the list.
    std::string refused;
    for (const std::string& line : outcome.lines) {
        // The outcome is told apart by its wording: a line without " recorded" in it goes into the
        // message, so this text must match the lines that AcceptReported returns.
        if (line.find(" recorded") == std::string::npos) refused += line + "\n";
    }
    if (!refused.empty()) {
        m_services.dialogs.message(refused, Buttons::Ok, Icon::Information, "Reported results");
    }
    Check1_Click();
    refreshReported();
    if (outcome.recorded > 0) emit resultStored();
}

void frmResult::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        // A message box of this window hands the activation back: that is no new activation.
        if (!m_deactivatedByModal && !m_closing) Form_Activate();
        m_deactivatedByModal = false;
    } else {
        m_deactivatedByModal = QApplication::activeModalWidget() != nullptr;
    }
}

void frmResult::Option1_Click() {
    Pic1->setText(QString::number(m_tournament.roundState.currentRound));
    emptyBoxes(true);
    emptyNames();
    Text2->setFocus();
}

// The current round's number disappears from Pic1, and the focus waits in the box for the earlier
// round.
void frmResult::Option2_Click() {
    Pic1->clear();
    emptyBoxes(true);
    emptyNames();
    Text1->setFocus();
}

void frmResult::Pic1_Click() {
    Text1->clear();
    if (Option1->isChecked()) {
        Pic1->setText(QString::number(m_tournament.roundState.currentRound));
    } else {
        // Switching the button runs Option1_Click, which writes the round number into Pic1, so
        // only the other branch has to do it.
        Option1->setChecked(true);
    }
    Text2->setFocus();
}

// The names are cleared before the lookup, so a number that matches no table does not keep the
// players of the previous one. The lookup also decides which box gets the focus next.
void frmResult::Text2_Change() {
    Pic4->clear();
    Pic5->clear();
    TableNames names = tableNamesFor(m_tournament, fields());
    if (names.shown) {
        Pic4->setText(qs(names.first));
        Pic5->setText(qs(names.second));
    }
    focusBox(names.focus);
}

// Only raises the warning and never takes it down; the two digit handlers hide it before they call
// this.
void frmResult::checkTypedPair() {
    if (refusedPair(m_tournament, Text3->text().toStdString(), Text4->text().toStdString())) {
        Pic8->show();
        m_services.dialogs.beep();
    }
}

// A valid digit is echoed and withdraws the old warning before the pair is checked again; an
// emptied box clears its echo. The focus then moves on to the second digit.
void frmResult::Text3_Change() {
    const std::string text = Text3->text().toStdString();
    if (boxDigit(text)) {
        Pic6->setText(Text3->text());
        Pic8->hide();
    } else if (text.empty()) {
        Pic6->clear();
    }
    checkTypedPair();
    Text4->setFocus();
}

// Works as Text3_Change does, but the focus stays, since the next step is Enter.
void frmResult::Text4_Change() {
    const std::string text = Text4->text().toStdString();
    if (boxDigit(text)) {
        Pic7->setText(Text4->text());
        Pic8->hide();
    } else if (text.empty()) {
        Pic7->clear();
    }
    checkTypedPair();
}

bool frmResult::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (press && watched == Pic1) {
        Pic1_Click();
    } else if (press && (watched == Pic4 || watched == Pic5)) {
        Text2->setFocus();
    } else if (press && watched == Pic6) {
        Text3->setFocus();
    } else if (press && watched == Pic7) {
        Text4->setFocus();
    } else if (press && watched == Text1) {
        // Clicking the round box chooses the previous round by itself; the signal runs
        // Option2_Click, which empties the boxes. The click then goes on to the box as usual.
        if (!Option2->isChecked()) Option2->setChecked(true);
    } else if ((press || event->type() == QEvent::FocusIn) &&
               (watched == Text3 || watched == Text4)) {
        // The digits belong to a table: without one the focus goes back to the table box.
        if (!boxNumber(Text2->text().toStdString())) {
            Text2->setFocus();
            // A mouse press is swallowed so that it cannot pull the focus back into the digit box.
            // A focus event is passed on, because the box must still see it.
            return press;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int frmResult::fillList(int round, ListRefill refill, int table) {
    List1->clear();
    int row = -1;
    for (const ResultListLine& line :
         resultListLines(m_tournament, round, Check1->isChecked(), refill)) {
        // The count is taken before the line is added, so it equals the row the line will get:
        // with two lines in the list, the next one is row 2.
        if (line.table == table) row = List1->count();
        List1->addItem(qs(line.text));
    }
    return row;
}

// Shows the current round from the top. It also moves the focus to the table box, so callers that
// want it elsewhere must set it afterwards.
void frmResult::Check1_Click() {
    fillList(m_tournament.roundState.currentRound, ListRefill::CheckBoxChange);
    if (List1->count() > 0) List1->setCurrentRow(0);
    Text2->setFocus();
}

// The decision is made from one snapshot of the boxes before anything changes. Every action except
// Record returns from within the switch, so the code below it runs only for a result to be stored.
void frmResult::Command1_Click() {
    const EnterDecision decision = decideEnter(m_tournament, fields());
    switch (decision.action) {
        // Only the digits and the warning go; round and table stay, so the pair can be typed again
        // for the same table.
        case EnterDecision::DiscardRefusedPair:
            Pic8->hide();
            Text3->clear();
            Text4->clear();
            Pic6->clear();
            Pic7->clear();
            Text3->setFocus();
            return;
        case EnterDecision::Refocus:
            focusBox(decision.focus);
            return;
        case EnterDecision::InvalidSetup:
            m_services.dialogs.beep();
            m_services.dialogs.message(invalidSetupText(m_tournament), Buttons::Ok, Icon::Critical,
                                       InvalidSetupTitle);
            // Closing goes through closeEvent, so a loaded tournament is still recounted and
            // saved.
            close();
            return;
        case EnterDecision::InvalidTable:
            m_services.dialogs.beep();
            m_services.dialogs.message(InvalidTableText, Buttons::Ok, Icon::Exclamation,
                                       InvalidTableTitle);
            Text1->setFocus();
            return;
        case EnterDecision::Record:
            break;
    }
    // Without Auto Save the result also goes to the journal, so a crash before the window
    // closes loses nothing.
    const IoResult kept =
        RecordEnteredResult(m_tournament, m_services, decision, Check2->isChecked());
    // The message appears once for this window, and the entry then continues with the lists and
    // boxes as after a successful write.
    if (!kept && !m_journalFailureShown) {
        m_journalFailureShown = true;
        m_services.dialogs.message(journalFailureText(kept), Buttons::Ok, Icon::Exclamation,
                                   JournalFailureTitle);
    }
    // Shows the round the result belongs to, which after a correction is the earlier round and not
    // the current one.
    const int row = fillList(decision.round, ListRefill::AfterEnter, decision.table);
    if (!Check1->isChecked() && row >= 0) {
        // The table just entered is selected, with up to 20 lines above it in view.
        List1->scrollToItem(List1->item(std::max(row - 20, 0)), QAbstractItemView::PositionAtTop);
        List1->setCurrentRow(row);
    }
    emptyNames();
    emptyBoxes(true);
    if (Option1->isChecked()) {
        Pic1->setText(QString::number(m_tournament.roundState.currentRound));
    } else {
        // After a correction the window returns to the current round, and Option1_Click fills Pic1
        // through the signal.
        Option1->setChecked(true);
    }
    refreshReported();
    Text2->setFocus();
    emit resultStored();
}

// The flag is set first so that activation changes during the save do not run Form_Activate.
// Without a loaded tournament the save is skipped, but closedAfterSave is still emitted.
void frmResult::closeEvent(QCloseEvent* event) {
    m_closing = true;
    if (m_tournament.session.tournamentLoaded) {
        m_services.dialogs.setBusy(true);
        RecountAndSave(m_tournament, m_services);
        m_services.dialogs.setBusy(false);
    }
    event->accept();
    emit closedAfterSave();
}

}  // namespace quorvane
