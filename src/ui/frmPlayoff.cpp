/*
 * Draws up a single-elimination bracket, shows it as lines of text and takes in the winners match
 * by match. Command1_Click makes the bracket; a click on a line or a number typed in Text2 then
 * leads to recordWinner, which stores the win and redraws. Two members carry the state: m_results
 * holds the bracket, and m_view maps each displayed line to its player. Whenever the text in Pic3
 * changes, m_view must change with it, or a click would count for the wrong player. A bracket kept
 * from earlier is restored when the window is built.
 */
#include "ui/frmPlayoff.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "exchange/PlayoffFile.h"
#include "platform/TextFile.h"
#include "reports/Playoff.h"
#include "session/PlayoffResults.h"
#include "ui/PictureBox.h"
#include "ui/Printing.h"
#include "ui/QtPrinter.h"
#include "ui/TabOrder.h"
#include "ui/WindowPlacement.h"

namespace quorvane {

frmPlayoff::frmPlayoff(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint),
      m_tournament(tournament),
      m_services(services) {
    setObjectName("frmPlayoff");
    setWindowTitle("Playoff");
    setAutoFillBackground(true);
    QPalette green = palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    green.setColor(QPalette::WindowText, Qt::white);
    setPalette(green);

    Pic1 = new QLabel(" Single Elimination Playoff", this);
    Pic1->setObjectName("Pic1");
    QFont title = Pic1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.5);
    Pic1->setFont(title);
    Pic2 = new QLabel(" Number of players\n     ( 4, 8 or 16 )", this);
    Pic2->setObjectName("Pic2");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setMaxLength(2);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFixedWidth(QFontMetrics(Text1->font()).horizontalAdvance("0000") + 12);
    Option1 = new QRadioButton("By &Ranking", this);
    Option1->setObjectName("Option1");
    Option1->setChecked(true);
    Option2 = new QRadioButton("Random  &Draw", this);
    Option2->setObjectName("Option2");
    Command1 = new QPushButton("&Show", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("&Print", this);
    Command2->setObjectName("Command2");
    // Print stays off until a kept bracket is restored, Show is pressed or a win is recorded.
    Command2->setEnabled(false);
    Command3 = new QPushButton("E&xit", this);
    Command3->setObjectName("Command3");

    Pic3 = makePictureBox(this, "Pic3", "Courier");
    QPalette blue = Pic3->palette();
    blue.setColor(QPalette::Base, QColor(0, 0, 128));
    blue.setColor(QPalette::Text, QColor(192, 192, 192));
    Pic3->setPalette(blue);

    Label1 = new QLabel("Winner (number)", this);
    Label1->setObjectName("Label1");
    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    Text2->setMaxLength(3);
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFixedWidth(QFontMetrics(Text2->font()).horizontalAdvance("00000") + 12);
    Command4 = new QPushButton("&Winner", this);
    Command4->setObjectName("Command4");
    // A text edit receives its mouse events on its viewport, so the filter goes there; on Pic3
    // itself it would miss the clicks.
    Pic3->viewport()->installEventFilter(this);

    // The clicked signal comes from the user only, so checking an option in code does not move the
    // focus.
    connect(Option1, &QRadioButton::clicked, this, [this] { Text1->setFocus(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Text1->setFocus(); });
    connect(Command1, &QPushButton::clicked, this, &frmPlayoff::Command1_Click);
    // Default buttons answer Enter only inside a QDialog. This window is a plain QWidget, so Enter
    // in the boxes is connected by hand.
    connect(Text1, &QLineEdit::returnPressed, this, &frmPlayoff::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPlayoff::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Command4, &QPushButton::clicked, this, &frmPlayoff::Command4_Click);
    connect(Text2, &QLineEdit::returnPressed, this, &frmPlayoff::Command4_Click);

    auto* side = new QVBoxLayout;
    side->addWidget(Pic1);
    auto* count = new QHBoxLayout;
    count->addWidget(Pic2);
    count->addWidget(Text1);
    side->addLayout(count);
    side->addWidget(Option1);
    side->addWidget(Option2);
    side->addStretch();
    side->addWidget(Command1);
    side->addWidget(Command2);
    side->addWidget(Command3);
    side->addSpacing(12);
    auto* winner = new QHBoxLayout;
    winner->addWidget(Label1);
    winner->addWidget(Text2);
    side->addLayout(winner);
    side->addWidget(Command4);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(Pic3, 1);

    QFontMetrics metrics(Pic3->font());
    // Room for 36 wide characters and 26 lines. It must be set before setFixedSize, which freezes
    // the window at the size hint worked out from it.
    Pic3->setMinimumSize(metrics.horizontalAdvance(QString(36, 'M')), metrics.lineSpacing() * 26);
    setFixedSize(sizeHint());

    placeOnLowScreen(this, 500, 600);
    // The bracket in progress, as it was left.
    m_results = OpenPlayoffResults(m_tournament, m_services);
    if (m_results) {
        showBracket();
        Command2->setEnabled(true);
    }
    Text1->setFocus();
    setReadingTabOrder(this);
}

// ActivationChange comes both when the window gains and when it loses activation; the
// isActiveWindow test keeps only the gain, so coming back to the window puts the cursor in Text1.
void frmPlayoff::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Text1->setFocus();
}

bool frmPlayoff::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched == Pic3->viewport() && (press || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The block number counts from 0, as the indexes of m_view do.
        const int line = Pic3->cursorForPosition(mouse->position().toPoint()).blockNumber();
        if (press) {
            m_pressedLine = line;
        } else if (mouse->button() == Qt::LeftButton && line == m_pressedLine &&
                   !Pic3->textCursor().hasSelection()) {
            // A click, not the end of a selection dragged over the lines.
            Pic3_Click(line);
        }
    }
    // The base filter returns false, so the text edit still gets the event and selecting text goes
    // on working.
    return QWidget::eventFilter(watched, event);
}

// Shown takes over the new bracket with its view, and Failed shows the lines only. With any other
// status the old text, results and view stay together as they were.
void frmPlayoff::Command1_Click() {
    const PlayoffMethod method =
        Option2->isChecked() ? PlayoffMethod::RandomDraw : PlayoffMethod::ByRanking;
    PlayoffShow show = ShowPlayoff(m_tournament, m_services, Text1->text().toStdString(), method);
    Command2->setEnabled(true);
    if (show.status == PlayoffShowStatus::Shown) {
        m_results = std::move(show.results);
        showLines(Pic3, show.lines);
        // The view is worked out from the stored results while the text comes from show.lines, so
        // the two must agree line for line for clicks to find the right player.
        m_view = playoffView(*m_results);
    } else if (show.status == PlayoffShowStatus::Failed) {
        // The bracket is shown though it could not be kept; its lines take no clicks.
        showLines(Pic3, show.lines);
        // An empty view has no lines, so the range check in Pic3_Click turns each click away.
        m_view = PlayoffView{};
    }
    Text1->setFocus();
}

// Prints nothing when PlayoffPrintout yields no printout. A printer given through setPrinter takes
// precedence; otherwise one is made for this job alone.
void frmPlayoff::Command2_Click() {
    if (auto printout = PlayoffPrintout(m_tournament, m_services, m_results)) {
        if (m_printer) {
            PrintReport(*printout, *m_printer, m_services.dialogs);
        } else {
            QtPrinter printer;
            // The file name has to be suggested before PrintReport starts using the printer.
            suggestPrintFile(printer, printFileName(m_tournament, m_services, "playoff"));
            PrintReport(*printout, printer, m_services.dialogs);
        }
    }
    Text1->setFocus();
}

void frmPlayoff::Command4_Click() {
    auto player = parseInteger(Text2->text().toStdString(), 1, ProgramCapacity);
    if (!player) {
        Text2->setFocus();
        Text2->selectAll();
        return;
    }
    recordWinner(*player);
}

void frmPlayoff::Pic3_Click(int line) {
    if (line < 0 || line >= static_cast<int>(m_view.lines.size())) return;
    const auto at = static_cast<std::size_t>(line);
    if (m_view.players[at] != 0 && !m_view.won[at]) recordWinner(m_view.players[at]);
}

// Clicks and typed numbers meet here. Without a bracket there is nothing to record into, and the
// optional must not be dereferenced, so the director is sent to Text1 instead.
void frmPlayoff::recordWinner(int player) {
    if (!m_results) {
        m_services.dialogs.message("Show the playoff bracket first.");
        Text1->setFocus();
        return;
    }
    PlayoffWin win = RecordPlayoffWinner(m_tournament, m_services, *m_results, player);
    // The message and the redraw are decided separately: a refusal is reported whenever there is
    // one, and the typed number is cleared only when the win was recorded, so a refused one can be
    // corrected.
    if (!win.refusal.empty()) m_services.dialogs.message(win.refusal);
    if (win.recorded) {
        showBracket();
        Command2->setEnabled(true);
        Text2->clear();
    }
    Text2->setFocus();
}

// Needs m_results to hold a bracket; both callers make sure of that first.
void frmPlayoff::showBracket() {
    // The director goes on where he clicked: the bracket grows below, it does not jump back.
    const int scrolled = Pic3->verticalScrollBar()->value();
    m_view = playoffView(*m_results);
    showLines(Pic3, m_view.lines);
    // Restored only after the new text is in, since the scroll bar limits the value to the range
    // of its present contents.
    Pic3->verticalScrollBar()->setValue(scrolled);
}

}  // namespace quorvane
