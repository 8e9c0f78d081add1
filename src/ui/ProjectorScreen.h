#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "model/Tournament.h"
#include "platform/Services.h"
#include "reports/Projector.h"
#include "store/RoundClock.h"

class QScreen;

namespace quorvane {

// The projector: a frameless full-screen window on the screen the director picks, showing one
// view of the open tournament in large type, page after page, with the round clock in its
// header. It is not modal and does not take the focus when shown; once clicked, Space pauses
// and resumes the paging, Left and Right turn the page, the views' keys (1, 2, 3) switch the
// view and Esc closes it.
class ProjectorScreen : public QWidget {
    Q_OBJECT
public:
    // One text as the window draws it: the text, its cell and its font.
    struct PaintedText {
        QString text;
        QRect cell;
        QFont font;
        int flags = 0;  // Qt alignment flags
    };

    ProjectorScreen(const Tournament& tournament, Services& services, QWidget* owner = nullptr);

    // Full screen on the screen (the window keeps its size when there is none).
    void showOn(QScreen* screen);
    void setView(const ProjectorView& view);
    const ProjectorView& view() const { return *m_view; }
    // The round of the players view (0: the current round, whichever round that is).
    void setRound(int round);
    int round() const { return m_round; }
    // The seconds each page stays (at least 1).
    void setSecondsPerPage(int seconds);
    // Reads the tournament and the round clock again, keeping the page (or the last page when
    // there are fewer now), and repaints once.
    void refresh();
    // The clock as the director has just set it.
    void setClock(const RoundClock& clock);
    // The players' address of the venue's web server (empty: none runs). While there is one, the
    // lower right corner shows it as a QR code with the address under it, and the lines of the
    // view keep to the left of them.
    void setVenueAddress(const QString& address);
    const QString& venueAddress() const { return m_venueAddress; }
    // Where the QR code and the address are drawn (empty rectangles while there is none).
    QRect qrCell() const { return m_qrCell; }

    void nextPage();
    void previousPage();
    void togglePaging();
    bool pagingPaused() const { return m_paused; }
    int page() const { return m_page; }
    int pages() const { return m_layout.pages; }
    const ProjectorLayout& layout() const { return m_layout; }
    // Everything the page draws but the clock, in drawing order; and the clock.
    const std::vector<PaintedText>& paintedTexts() const { return m_texts; }
    PaintedText clockText() const;

    // Shows the clock's time left anew when it changed (four times a second by itself).
    void clockTick();

    // The body type of the given size.
    static QFont bodyFont(int textPixels);

signals:
    // The window was closed (Esc or its owner closing it).
    void closed();
    // Another view is shown (by its key on the projector, or setView).
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void rebuild();
    void placeTexts();
    void restartPaging();

    const Tournament& m_tournament;
    Services& m_services;
    const ProjectorView* m_view;
    int m_round = 0;
    int m_page = 1;
    bool m_paused = false;
    ProjectorContent m_content;
    ProjectorLayout m_layout;
    RoundClock m_clock;
    QString m_shownClock;
    QRect m_clockCell;
    QFont m_headerFont;
    std::vector<PaintedText> m_texts;
    QString m_venueAddress;
    QRect m_qrCell;
    QTimer m_pageTimer;
    QTimer m_clockTimer;
};

}  // namespace quorvane
