/*
 * Shows one manual page at a time in a fixed-size window. showPage looks up an index and hands the
 * page to printPage, which stores the lines, sets the page button and asks for a repaint.
 * paintEvent draws from the stored lines alone, so it can run again whenever the window needs it.
 * Sizes are given in twips and converted for the primary screen.
 */
#include "ui/rm.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "ui/QtPrinter.h"
#include "ui/TabOrder.h"

namespace quorvane {

namespace {

constexpr int TwipsPerInch = 1440;

QFont pageFont(PageLineStyle style) {
    QFont font;
    if (style == PageLineStyle::FixedPitch) {
        font.setFamilies(fixedPitchFamilies("Courier"));
        font.setStyleHint(QFont::TypeWriter);
    } else {
        font.setFamilies({"Arial", "Liberation Sans", "DejaVu Sans"});
    }
    font.setPointSizeF(9.75);
    font.setUnderline(style == PageLineStyle::Title);
    return font;
}

}  // namespace

int twipsToPixels(int twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // The cast cuts off decimals, so 0.5 is added to round to the nearest pixel: 975 twips at 96
    // dots an inch give 65.
    return static_cast<int>(twips * dpi / TwipsPerInch + 0.5);
}

rm::rm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("rm");
    setWindowTitle("ReadMe");
    setFixedSize(twipsToPixels(8085), twipsToPixels(6735));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(pageFont(PageLineStyle::Text));

    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    const int width = twipsToPixels(975);
    const int height = twipsToPixels(495);
    // The lengths 6960 and 6240 mark the lower right corner, so the size is taken off: at 96 dots
    // an inch the button starts at 464 - 65 = 399 and 416 - 33 = 383.
    Command1->setGeometry(twipsToPixels(6960) - width, twipsToPixels(6240) - height, width, height);
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &rm::Command1_Click);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 768;
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // The reverse of twipsToPixels: 768 pixels at 96 dots an inch are 11520 twips.
    placeForScreen(static_cast<int>(screenHeight * TwipsPerInch / dpi));
    setReadingTabOrder(this);
}

void rm::placeForScreen(int screenHeightTwips) {
    const TwipsPlace place = readMeWindowPlace(screenHeightTwips);
    move(twipsToPixels(place.left), twipsToPixels(place.top));
}

void rm::showPage(int index) {
    // An index without a page leaves the page on view untouched.
    if (std::optional<ReadMePage> page = readMePage(index)) printPage(*page);
}

void rm::printPage(const ReadMePage& page) {
    // Hidden first, so a page without a button does not keep the previous one's.
    Command1->hide();
    m_lines = printedLines(page);
    if (page.button != PageButton::None) {
        Command1->setText(page.button == PageButton::Next ? "Next" : "Back");
        Command1->show();
    }
    update();
}

QString rm::pageText() const {
    QString text;
    for (const PageLine& line : m_lines) text += QString::fromStdString(line.text) + '\n';
    return text;
}

void rm::Command1_Click() {
    // The caption is the only record of which organizing page is on view.
    printPage(Command1->text() == "Next" ? organizingPage2() : organizingPage1());
}

void rm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    int y = 0;
    for (const PageLine& line : m_lines) {
        const QFont font = pageFont(line.style);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        y += metrics.height();
        // drawText wants the baseline, while y is already the bottom of the line, so the descent
        // is taken off.
        painter.drawText(0, y - metrics.descent(), QString::fromStdString(line.text));
    }
}

void rm::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    hide();
    if (m_reopenMenu) m_reopenMenu();
}

}  // namespace quorvane
