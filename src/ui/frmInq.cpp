/*
 * Answers four inquiries about a tournament in one text box, and prints what the box shows. Byes
 * and drop-outs are answered as soon as their option is clicked; the other two options empty the
 * box, open the number fields and wait for Command1 or Enter. The option handlers each set the
 * fields, the prompt and Command1 anew, so nothing typed for one inquiry carries over to the next.
 * The tournament is held as a const reference and must outlive the window.
 */
#include "ui/frmInq.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "reports/Inquiry.h"
#include "reports/StandingsExplanation.h"
#include "ui/PictureBox.h"
#include "ui/Printing.h"
#include "ui/TabOrder.h"
#include "ui/WindowPlacement.h"

namespace quorvane {

namespace {

QFont sansSerif(double points) {
    QFont font;
    // Qt takes the first of these families that is installed, so the later names serve systems
    // without the earlier ones.
    font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"});
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

}  // namespace

frmInq::frmInq(const Tournament& tournament, QWidget* parent, Dialogs* dialogs)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint),
      m_tournament(tournament),
      m_dialogs(dialogs) {
    setObjectName("frmInq");
    setWindowTitle("Inquiries");
    setAutoFillBackground(true);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 128));
    blue.setColor(QPalette::WindowText, Qt::white);
    setPalette(blue);

    Pic1 = makePictureBox(this, "Pic1", "Courier");
    QPalette grey = Pic1->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    grey.setColor(QPalette::Text, Qt::black);
    Pic1->setPalette(grey);

    Pic2 = new QLabel(this);
    Pic2->setObjectName("Pic2");
    Pic2->setFont(sansSerif(8.25));
    // A label does not paint its own background unless told to; without this the dark blue of the
    // window would show behind the black text.
    Pic2->setAutoFillBackground(true);
    QPalette prompt = Pic2->palette();
    prompt.setColor(QPalette::Window, QColor(192, 192, 192));
    prompt.setColor(QPalette::WindowText, Qt::black);
    Pic2->setPalette(prompt);
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setFont(sansSerif(9.75));

    Option2 = new QRadioButton("&Byes up to now", this);
    Option2->setObjectName("Option2");
    Option2->setChecked(true);
    Option3 = new QRadioButton("&Who met who", this);
    Option3->setObjectName("Option3");
    Option4 = new QRadioButton("&Drop-outs ", this);
    Option4->setObjectName("Option4");
    Option5 = new QRadioButton("&Explain standings", this);
    Option5->setObjectName("Option5");
    Label2 = new QLabel(" Compare with no.", this);
    Label2->setObjectName("Label2");
    Label2->setFont(sansSerif(8.25));
    Label2->setAutoFillBackground(true);
    Label2->setPalette(prompt);
    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    Text2->setFont(sansSerif(9.75));
    Text2->setEnabled(false);
    Command1 = new QPushButton("&Show", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command1->setEnabled(false);
    Command2 = new QPushButton("E&xit", this);
    Command2->setObjectName("Command2");
    Command3 = new QPushButton("&Print", this);
    Command3->setObjectName("Command3");
    // Printing needs the dialogs, so a window made without them keeps this button disabled.
    Command3->setEnabled(m_dialogs != nullptr);
    Label1 = new QLabel("All match results for a completed round: See the match program by table.",
                        this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);

    // These follow clicked, which setChecked does not emit. Option2_Click can therefore check its
    // own button without being called again.
    connect(Option2, &QRadioButton::clicked, this, &frmInq::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &frmInq::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &frmInq::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &frmInq::Option5_Click);
    connect(Command1, &QPushButton::clicked, this, &frmInq::Command1_Click);
    // A default button answers Enter only in a QDialog, and this is a plain QWidget, so both
    // fields pass Enter on themselves.
    connect(Text1, &QLineEdit::returnPressed, this, &frmInq::Command1_Click);
    connect(Text2, &QLineEdit::returnPressed, this, &frmInq::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, &frmInq::Command3_Click);

    auto* side = new QVBoxLayout;
    auto* entry = new QHBoxLayout;
    entry->addWidget(Pic2);
    entry->addWidget(Text1);
    side->addLayout(entry);
    side->addWidget(Option2);
    side->addWidget(Option3);
    side->addWidget(Option4);
    side->addWidget(Option5);
    auto* compare = new QHBoxLayout;
    compare->addWidget(Label2);
    compare->addWidget(Text2);
    side->addLayout(compare);
    side->addStretch();
    side->addWidget(Command1);
    side->addWidget(Command2);
    side->addWidget(Command3);
    auto* top = new QHBoxLayout;
    top->addWidget(Pic1, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label1);

    QFontMetrics metrics(Pic1->font());
    // Room for 42 letters M across and 22 lines down in the font of the box.
    Pic1->setMinimumSize(metrics.horizontalAdvance(QString(42, 'M')), metrics.lineSpacing() * 22);
    Pic2->setContentsMargins(4, 3, 6, 3);
    Pic2->setMinimumWidth(QFontMetrics(Pic2->font()).horizontalAdvance(" Enter player no. ") + 20);
    Text1->setFixedWidth(QFontMetrics(Text1->font()).horizontalAdvance("00000") + 12);
    // setFixedWidth sets the minimum and the maximum alike, so the maximum width of Text1 is the
    // width just given to it.
    Text2->setFixedWidth(Text1->maximumWidth());
    setFixedSize(sizeHint());

    placeOnLowScreen(this, 500, 800);
    // Fills the box now, so the window has an answer in it before its first activation.
    Form_Activate();
    setReadingTabOrder(this);
}

void frmInq::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event comes when the window gains activation and also when it loses it; isActiveWindow
    // lets only the gain through. Coming back from another window thus returns to the byes and
    // clears the typed numbers.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmInq::Form_Activate() { Option2_Click(); }

void frmInq::Option2_Click() {
    // Form_Activate gets here without a click, perhaps with another option chosen, so the button
    // is checked in code. The radio buttons share a parent, and checking one unchecks the others.
    Option2->setChecked(true);
    Text1->clear();
    Text1->setEnabled(false);
    Text2->clear();
    Text2->setEnabled(false);
    Command1->setEnabled(false);
    Pic2->clear();
    showLines(Pic1, ByesUpToNow(m_tournament));
}

void frmInq::Option3_Click() {
    Pic1->clear();
    Text2->clear();
    Text2->setEnabled(false);
    Text1->clear();
    Text1->setEnabled(true);
    // The focus is set after enabling, because a disabled field cannot take it.
    Text1->setFocus();
    Pic2->setText(" Enter player no.");
    Command1->setEnabled(true);
}

void frmInq::Option4_Click() {
    Command1->setEnabled(false);
    Pic2->clear();
    Text1->clear();
    Text1->setEnabled(false);
    Text2->clear();
    Text2->setEnabled(false);
    showLines(Pic1, DropOuts(m_tournament));
}

void frmInq::Option5_Click() {
    Pic1->clear();
    Text1->clear();
    Text1->setEnabled(true);
    Text2->clear();
    // Both fields open here, but only Text1 has to be filled: an empty Text2 means no comparison.
    Text2->setEnabled(true);
    Text1->setFocus();
    Pic2->setText(" Enter player no.");
    Command1->setEnabled(true);
}

void frmInq::Command1_Click() {
    if (Option5->isChecked()) {
        explainStandings();
        return;
    }
    // With byes or drop-outs chosen there is nothing to look up, and the answer already in the box
    // stays.
    if (!Option3->isChecked()) return;
    Pic1->clear();
    auto lines = WhoMetWho(m_tournament, Text1->text().toStdString());
    // No value means no answer for the text typed: the box stays empty and the cursor goes back to
    // the number.
    if (!lines) {
        Text1->setFocus();
        return;
    }
    showLines(Pic1, *lines);
}

void frmInq::explainStandings() {
    Pic1->clear();
    const std::string first = Text1->text().toStdString();
    const std::string second = Text2->text().trimmed().toStdString();
    // The first number is tried alone even when a comparison is wanted, so a failure here points
    // to Text1 and a later one to Text2. With 7 and an empty Text2 the explanation of 7 is shown;
    // with 7 and 12 the comparison replaces it. Text2 is trimmed, so blanks alone count as empty.
    auto lines = ExplainStandings(m_tournament, first);
    if (!lines) {
        Text1->setFocus();
        return;
    }
    if (!second.empty()) {
        lines = CompareStandings(m_tournament, first, second);
        if (!lines) {
            Text2->setFocus();
            return;
        }
    }
    showLines(Pic1, *lines);
}

void frmInq::Command3_Click() {
    // The method is public and can be called although the button is disabled, so the pointer is
    // tested here too.
    if (!m_dialogs) return;
    std::vector<std::string> lines;
    const QStringList shown = Pic1->toPlainText().split('\n');
    // The split keeps empty lines, so the spacing of the answer is kept: "a", a blank line and "b"
    // give three entries.
    for (const QString& line : shown) lines.push_back(line.toStdString());
    printOnPrinter(InquiryPrintout(m_tournament, lines), *m_dialogs);
}

}  // namespace quorvane
