/*
 * Shows the import help in a read-only panel and, on the read button, runs the player import in
 * the chosen layout. Both the help and the lines of a finished import go through showLines, which
 * replaces the whole panel and sets the font line by line.
 */
#include "ui/frmSpildisk.h"

#include <QHBoxLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "session/DriveImports.h"
#include "ui/QtPrinter.h"
#include "ui/TabOrder.h"
#include "ui/WindowPlacement.h"

namespace quorvane {

namespace {

QFont panelFont(bool fixedPitch) {
    QFont font;
    if (fixedPitch) {
        font.setFamilies(fixedPitchFamilies("Courier"));
    } else {
        // Qt tries the families in this order and uses the first one it finds.
        font.setFamilies(
            {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"});
    }
    font.setPointSizeF(8.25);
    return font;
}

}  // namespace

frmSpildisk::frmSpildisk(Tournament& tournament, Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint),
      m_tournament(tournament),
      m_services(services) {
    setObjectName("frmSpildisk");
    setWindowTitle("Entry of new players from diskette");

    Pic1 = new QTextEdit(this);
    Pic1->setObjectName("Pic1");
    Pic1->setReadOnly(true);
    Pic1->setFocusPolicy(Qt::NoFocus);
    Pic1->setLineWrapMode(QTextEdit::NoWrap);
    Option1 = new QRadioButton("&Just name", this);
    Option1->setObjectName("Option1");
    Option1->setChecked(true);
    Option2 = new QRadioButton("Name and &Sanct No.", this);
    Option2->setObjectName("Option2");
    Command1 = new QPushButton("&Read diskette", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("E&xit", this);
    Command2->setObjectName("Command2");
    connect(Command1, &QPushButton::clicked, this, &frmSpildisk::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    auto* controls = new QHBoxLayout;
    controls->addWidget(Option1);
    controls->addWidget(Option2);
    controls->addStretch();
    controls->addWidget(Command1);
    controls->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pic1);
    layout->addLayout(controls);

    showLines(importHelpText());
    // The panel is sized for 84 characters by 17 lines of the fixed-pitch font, as its lines do
    // not wrap. This must precede setFixedSize, which freezes the window at the size the layout
    // then asks for.
    QFontMetrics metrics(panelFont(true));
    Pic1->setMinimumSize(metrics.horizontalAdvance(QString(84, 'n')), metrics.lineSpacing() * 17);
    setFixedSize(sizeHint());

    placeOnLowScreen(this, 600, 1000);
    setReadingTabOrder(this);
}

void frmSpildisk::showLines(const std::vector<PanelLine>& lines) {
    Pic1->clear();
    QTextCursor cursor(Pic1->document());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QTextCharFormat format;
        format.setFont(panelFont(lines[i].fixedPitch));
        // A cleared document still has one empty block. The first line goes into it; insertBlock
        // there would leave a blank line on top. Three lines thus need two insertBlock calls.
        if (i == 0) {
            cursor.setBlockCharFormat(format);
        } else {
            cursor.insertBlock(QTextBlockFormat(), format);
        }
        cursor.insertText(QString::fromStdString(lines[i].text), format);
    }
}

void frmSpildisk::Command1_Click() {
    const ImportLayout layout =
        Option2->isChecked() ? ImportLayout::NameAndMemberNumber : ImportLayout::JustName;
    ImportOutcome outcome = ImportPlayers(m_tournament, m_services, layout);
    // With any other status the panel keeps the text it had.
    if (outcome.status == ImportStatus::Imported) {
        std::vector<PanelLine> lines;
        for (const std::string& line : outcome.lines) lines.push_back({line, false});
        showLines(lines);
    }
    // The test names the outcomes that stay silent, so any other status emits the signal, even one
    // that left the panel as it was. A status added later would emit too unless it is listed here.
    if (outcome.status != ImportStatus::Refused && outcome.status != ImportStatus::NotFound &&
        outcome.status != ImportStatus::WrongCode) {
        emit playersImported();
    }
}

}  // namespace quorvane
