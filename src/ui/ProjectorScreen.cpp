/*
 * Shows one view of a tournament on a frameless window, page by page, with the round's clock and,
 * when an address is set, its QR code. Data runs one way: refresh() fetches the content and clock,
 * rebuild() measures and splits them into pages, placeTexts() turns the current page into
 * positioned texts, and paintEvent() draws those. A change therefore enters at the earliest step
 * it affects, and the later steps follow. One timer turns the pages; the other keeps the clock's
 * text current and repaints its cell.
 */
#include "ui/ProjectorScreen.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <map>

#include "session/ProjectorContent.h"
#include "ui/QrCode.h"

namespace quorvane {

namespace {

const QColor Background(16, 20, 28);
const QColor BodyText(240, 240, 240);
const QColor HeadingText(150, 200, 255);
const QColor StripeColor(30, 36, 48);
const QColor RunningClock(120, 230, 140);
const QColor WarningClock(255, 191, 0);
const QColor TimeUpClock(255, 60, 60);
const QColor PausedClock(150, 150, 150);
// The widest text the clock shows in a round of up to 99 minutes.
const char* const WidestClock = "Time +00:00";

int advance(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

}  // namespace

QFont ProjectorScreen::bodyFont(int textPixels) {
    QFont font;
    font.setFamilies({"Liberation Mono", "DejaVu Sans Mono"});
    font.setStyleHint(QFont::Monospace);
    // Pixels, not points, tie the type to the layout's measures whatever the screen's resolution.
    // QFont refuses a pixel size of zero or less, hence the floor of 1.
    font.setPixelSize(std::max(1, textPixels));
    return font;
}

ProjectorScreen::ProjectorScreen(const Tournament& tournament, Services& services, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint),
      m_tournament(tournament),
      m_services(services),
      m_view(&projectorViews().front()) {
    setObjectName("ProjectorScreen");
    setWindowTitle("Projector");
    // The director keeps typing in the main window; a click gives the projector its keys.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt does not clear the window before painting, so paintEvent() has to fill the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);
    // The size has to be set before the refresh() below, which lays the view out by width() and
    // height().
    resize(StandardScreenWidth, StandardScreenHeight);
    m_pageTimer.setInterval(15 * 1000);
    connect(&m_pageTimer, &QTimer::timeout, this, &ProjectorScreen::nextPage);
    // Four looks a second show a new second at most about a quarter late; clockTick() asks for a
    // repaint only when the text differs.
    m_clockTimer.setInterval(250);
    connect(&m_clockTimer, &QTimer::timeout, this, &ProjectorScreen::clockTick);
    m_clockTimer.start();
    m_pageTimer.start();
    refresh();
}

void ProjectorScreen::showOn(QScreen* screen) {
    if (screen) {
        setScreen(screen);
        // The window is moved onto the screen before it goes full screen, so that it fills that
        // one. Without a screen it stays where it is.
        setGeometry(screen->geometry());
    }
    // closeEvent() stops both timers, so a screen shown again needs them started; paging stays off
    // if it was paused.
    m_clockTimer.start();
    restartPaging();
    showFullScreen();
}

void ProjectorScreen::setView(const ProjectorView& view) {
    const bool changed = m_view != &view;
    // Only the address is kept, so the view must outlive this window. The test for a change
    // compares addresses too.
    m_view = &view;
    // The page is reset before refresh(), which places the texts of whatever page is current.
    m_page = 1;
    refresh();
    restartPaging();
    if (changed) emit viewChanged();
}

void ProjectorScreen::setRound(int round) {
    m_round = round;
    refresh();
}

void ProjectorScreen::setSecondsPerPage(int seconds) {
    // An interval of 0 would fire on every pass of the event loop, so a page stays at least one
    // second.
    m_pageTimer.setInterval(std::max(1, seconds) * 1000);
    restartPaging();
}

void ProjectorScreen::refresh() {
    // A round of 0 or less follows the tournament's current round as it stands at each refresh.
    m_content = projectorContent(*m_view, m_tournament, m_services,
                                 m_round > 0 ? m_round : m_tournament.roundState.currentRound);
    m_clock = CurrentRoundClock(m_tournament, m_services);
    rebuild();
}

void ProjectorScreen::setVenueAddress(const QString& address) {
    if (address == m_venueAddress) return;
    m_venueAddress = address;
    rebuild();
}

void ProjectorScreen::setClock(const RoundClock& clock) {
    // A clock that belongs to another round is replaced by a default one.
    m_clock = clock.round == m_tournament.roundState.currentRound ? clock : RoundClock{};
    clockTick();
    // Asked for even when the text is unchanged, since pausing can alter the colour alone.
    update(m_clockCell);
}

void ProjectorScreen::rebuild() {
    // Every text of the view measured in the face drawn, and never narrower than the command
    // line's fixed-pitch model, so both lay a view out in the same pages; a glyph wider than
    // the model (a character from another face) widens its field instead of being cut.
    std::map<int, QFontMetrics> metrics;
    const TextMeasure model = fixedPitchMeasure();
    // The font metrics are made once for each type size and reused for the other texts of this
    // layout.
    const TextMeasure measure = [&metrics, &model](std::string_view text, int textPixels) {
        auto it = metrics.find(textPixels);
        if (it == metrics.end()) it = metrics.emplace(textPixels, bodyFont(textPixels)).first;
        const int drawn = it->second.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return std::max(drawn, model(text, textPixels));
    };
    // The venue's address takes a strip on the right, a quarter of the height wide: the code is
    // read by phone cameras from a few metres.
    const int strip = m_venueAddress.isEmpty() ? 0 : height() / 4;
    m_layout = layoutProjector(m_content, width() - strip, height(), measure);
    // The layout saw the narrowed width; putting the full one back lets the header, footer and
    // bands span the whole window while the columns stay left of the strip.
    m_layout.metrics.width = width();
    m_qrCell = QRect();
    if (strip > 0) {
        const ProjectorMetrics& m = m_layout.metrics;
        const int side = strip - m.margin;
        // The square ends one line above the footer, which leaves that line for the address.
        m_qrCell = QRect(width() - m.margin - side,
                         height() - m.margin - m.footerHeight - m.lineHeight - side, side, side);
    }
    // A new layout may have fewer pages: page 5 of a view now 3 pages long becomes page 3. The
    // clamp relies on there being at least one page.
    m_page = std::clamp(m_page, 1, m_layout.pages);
    placeTexts();
    update();
}

// Rebuilds the whole list of texts from the present layout, so it must run after layoutProjector()
// and again whenever the page or the pause changes. The clock is kept out of the list because it
// changes on its own.
void ProjectorScreen::placeTexts() {
    const ProjectorMetrics& m = m_layout.metrics;
    m_texts.clear();
    const QFont body = bodyFont(m.textPixels);
    QFont headings = body;
    headings.setBold(true);

    // The header: the heading on the left and the clock on the right, in type that fits both.
    const QString heading = QString::fromStdString(projectorHeading(m_tournament, m_content));
    // Starts at three quarters of the header's height, 60 pixels for 80, and shrinks a pixel at a
    // time until heading, widest clock and gap fit, or the body's size is reached.
    int headerPixels = m.headerHeight * 3 / 4;
    auto headerFont = [](int pixels) {
        QFont font = bodyFont(pixels);
        font.setBold(true);
        return font;
    };
    const int headerWidth = m.width - 2 * m.margin;
    while (headerPixels > m.textPixels && advance(headerFont(headerPixels), heading) +
                                                  advance(headerFont(headerPixels), WidestClock) +
                                                  m.blockGap >
                                              headerWidth) {
        --headerPixels;
    }
    m_headerFont = headerFont(headerPixels);
    // Sized for the widest text, the cell stays put while the digits change and can be repainted
    // alone.
    const int clockWidth = advance(m_headerFont, WidestClock);
    m_clockCell = QRect(m.width - m.margin - clockWidth, m.margin, clockWidth, m.headerHeight);
    // The cell is at least as wide as the heading, since drawText() clips to it.
    m_texts.push_back(
        {heading,
         QRect(m.margin, m.margin,
               std::max(advance(m_headerFont, heading), headerWidth - clockWidth - m.blockGap),
               m.headerHeight),
         m_headerFont, Qt::AlignLeft | Qt::AlignVCenter});

    const int top = m.margin + m.headerHeight;
    if (!m_content.unavailable.empty()) {
        m_texts.push_back({QString::fromStdString(m_content.unavailable),
                           QRect(m.margin, top, headerWidth, m.lineHeight * 3), headings,
                           Qt::AlignLeft | Qt::AlignVCenter});
    } else {
        const std::vector<std::vector<int>> blocks = projectorPageRows(m_layout, m_page);
        // At least one pass is made, so the column headings show even on a page without rows.
        for (std::size_t b = 0; b < std::max<std::size_t>(1, blocks.size()); ++b) {
            // With a margin of 20, blocks 600 wide and a gap of 40, the second block starts at
            // 660.
            int x = m.margin + static_cast<int>(b) * (m_layout.blockWidth + m.blockGap);
            for (std::size_t field = 0; field < m_content.columns.size(); ++field) {
                const ProjectorColumn& column = m_content.columns[field];
                // Anything but Left is set to the right, Center included.
                const int flags =
                    (column.align == CellAlign::Left ? Qt::AlignLeft : Qt::AlignRight) |
                    Qt::AlignVCenter;
                const int w = m_layout.fieldWidths[field];
                m_texts.push_back({QString::fromStdString(column.heading),
                                   QRect(x, top, w, m.lineHeight), headings, flags});
                if (b < blocks.size()) {
                    int y = top + m.lineHeight;
                    for (int row : blocks[b]) {
                        m_texts.push_back({QString::fromStdString(m_content.rows[row][field]),
                                           QRect(x, y, w, m.lineHeight), body, flags});
                        y += m.lineHeight;
                    }
                }
                x += w + m.fieldGap;
            }
        }
    }
    if (!m_qrCell.isEmpty()) {
        // The address under its code, in type that fits the code's width.
        QFont small = body;
        // Tries each size down to 9 pixels and keeps the last one tried, even if the address is
        // still too wide.
        for (int pixels = m.textPixels; pixels > 8; --pixels) {
            small = bodyFont(pixels);
            if (advance(small, m_venueAddress) <= m_qrCell.width()) break;
        }
        // QRect::bottom() is the last pixel row inside the code, so one more is the first row
        // beneath it.
        m_texts.push_back(
            {m_venueAddress,
             QRect(m_qrCell.left(), m_qrCell.bottom() + 1, m_qrCell.width(), m.lineHeight), small,
             Qt::AlignHCenter | Qt::AlignVCenter});
    }
    const QString label = QString::fromStdString(projectorPageLabel(m_page, m_layout.pages)) +
                          (m_paused ? "  (paused)" : "");
    const int labelWidth = advance(body, label);
    m_texts.push_back({label,
                       QRect(m.width - m.margin - labelWidth, m.height - m.margin - m.footerHeight,
                             labelWidth, m.footerHeight),
                       body, Qt::AlignRight | Qt::AlignVCenter});
    // Brings the shown text up to date with m_clock; a moved clock cell is redrawn by the update()
    // that callers make afterwards.
    clockTick();
}

ProjectorScreen::PaintedText ProjectorScreen::clockText() const {
    return {m_shownClock, m_clockCell, m_headerFont, Qt::AlignRight | Qt::AlignVCenter};
}

void ProjectorScreen::clockTick() {
    // The namespace is spelled out because the member clockText() hides the free function here.
    const QString shown =
        m_clock.exists()
            ? QString::fromStdString(quorvane::clockText(m_clock, m_services.clock.reading()))
            : QString();
    if (shown == m_shownClock) return;
    m_shownClock = shown;
    update(m_clockCell);
}

void ProjectorScreen::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Background);
    const ProjectorMetrics& m = m_layout.metrics;
    // Every other line on a lighter band, so the eye follows a line across the columns.
    const int top = m.margin + m.headerHeight + m.lineHeight;
    // Lines count from 0 below the column headings, so the second, fourth and following rows get a
    // band.
    for (int line = 1; line < m_layout.rowsPerBlock; line += 2) {
        const QRect band(m.margin / 2, top + line * m.lineHeight, m.width - m.margin, m.lineHeight);
        if (band.intersects(event->rect()) && m_content.unavailable.empty()) {
            painter.fillRect(band, StripeColor);
        }
    }
    for (const PaintedText& text : m_texts) {
        if (!text.cell.intersects(event->rect())) continue;
        painter.setFont(text.font);
        // Bold type is what marks a heading here, so a body text made bold would change colour as
        // well.
        painter.setPen(text.font.bold() ? HeadingText : BodyText);
        painter.drawText(text.cell, text.flags, text.text);
    }
    if (!m_qrCell.isEmpty() && m_qrCell.intersects(event->rect())) {
        paintQrCode(painter, QRectF(m_qrCell), m_venueAddress);
    }
    if (!m_shownClock.isEmpty() && m_clockCell.intersects(event->rect())) {
        QColor colour = RunningClock;
        switch (clockPhase(m_clock, m_services.clock.reading())) {
            case ClockPhase::Running:
                colour = RunningClock;
                break;
            case ClockPhase::Warning:
                colour = WarningClock;
                break;
            case ClockPhase::TimeUp:
                colour = TimeUpClock;
                break;
        }
        // Comes after the switch so that a stopped clock is grey in any phase.
        if (!m_clock.running) colour = PausedClock;
        painter.setFont(m_headerFont);
        painter.setPen(colour);
        painter.drawText(m_clockCell, Qt::AlignRight | Qt::AlignVCenter, m_shownClock);
    }
}

void ProjectorScreen::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
            togglePaging();
            return;
        case Qt::Key_Right:
            nextPage();
            // Restarting the timer gives a page chosen by hand its full time before the next turn.
            restartPaging();
            return;
        case Qt::Key_Left:
            previousPage();
            restartPaging();
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            break;
    }
    const QString typed = event->text();
    // Keys that produce a single character may pick a view; whatever matches none goes on to
    // QWidget.
    if (typed.size() == 1) {
        if (const ProjectorView* view = projectorViewByKey(typed.at(0).toLatin1())) {
            setView(*view);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void ProjectorScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The content is unaffected by the size, so only the layout is redone.
    rebuild();
}

void ProjectorScreen::closeEvent(QCloseEvent* event) {
    m_pageTimer.stop();
    m_clockTimer.stop();
    QWidget::closeEvent(event);
    emit closed();
}

void ProjectorScreen::nextPage() {
    // Wraps round: page 3 of 3 is followed by page 1.
    m_page = m_page >= m_layout.pages ? 1 : m_page + 1;
    placeTexts();
    update();
}

void ProjectorScreen::previousPage() {
    m_page = m_page <= 1 ? m_layout.pages : m_page - 1;
    placeTexts();
    update();
}

void ProjectorScreen::togglePaging() {
    m_paused = !m_paused;
    restartPaging();
    // The page label carries the pause mark, so the texts are placed again although the page is
    // the same.
    placeTexts();
    update();
}

void ProjectorScreen::restartPaging() {
    if (m_paused) {
        m_pageTimer.stop();
    } else {
        // Starting a QTimer that already runs begins its interval anew.
        m_pageTimer.start();
    }
}

}  // namespace quorvane
