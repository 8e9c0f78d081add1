#include "ui/GridWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <unordered_map>

namespace quorvane {

namespace {

Qt::Alignment toQt(CellAlign align) {
    switch (align) {
        case CellAlign::Center:
            return Qt::AlignCenter;
        case CellAlign::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case CellAlign::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

GridWidget::GridWidget(QWidget* parent) : QTableWidget(parent) {
    // The heading row keeps the program's own colours, also in a window of another colour: the
    // header's part beyond the last column would show the window's colour otherwise.
    const QPalette own = QApplication::palette(horizontalHeader());
    QPalette heading;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            // Every role set on its own, so that none of them is taken from the window.
            heading.setBrush(g, r, own.brush(g, r));
        }
    }
    horizontalHeader()->setPalette(heading);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setWordWrap(false);
    connect(this, &QTableWidget::cellClicked, this,
            [this](int row, int col) { emit gridCellClicked(row + 1, col); });
}

int GridWidget::twipsToPixels(int twips) const { return twips * logicalDpiX() / 1440; }

int GridWidget::contentWidth() const {
    int width = 2 * frameWidth() + 4;
    for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
    return width;
}

void GridWidget::setGrid(const Grid& grid) {
    setUpdatesEnabled(false);
    setColumnCount(grid.cols());
    // The heading row stays in view while the body scrolls: it is the horizontal header's job,
    // so row 0 of the grid is shown as header cells.
    setRowCount(grid.rows() > 0 ? grid.rows() - 1 : 0);
    horizontalHeader()->setVisible(grid.rows() > 0);
    for (int c = 0; c < grid.cols(); ++c) {
        auto* heading = horizontalHeaderItem(c);
        if (!heading) {
            heading = new QTableWidgetItem;
            setHorizontalHeaderItem(c, heading);
        }
        heading->setText(grid.rows() > 0 ? QString::fromStdString(grid.cell(0, c)) : QString());
        heading->setTextAlignment(toQt(grid.columns[c].headingAlign));
    }
    const QBrush fixedBrush = palette().button();
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            auto* cell = item(r - 1, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(r - 1, c, cell);
            }
            cell->setText(QString::fromStdString(grid.cell(r, c)));
            bool fixed = grid.fixedColumn && c == 0;
            cell->setTextAlignment(
                toQt(fixed ? grid.columns[c].headingAlign : grid.columns[c].bodyAlign));
            cell->setBackground(fixed ? fixedBrush : QBrush());
        }
    }
    fitColumns(grid);
    setUpdatesEnabled(true);
}

namespace {

// The width of a text in a face, as the sum of its characters' advances (kerning is left to the
// cell's padding); each character is measured once per filling, so a grid of 998 rows is
// measured in a moment.
class TextWidths {
public:
    explicit TextWidths(const QFontMetrics& metrics) : m_metrics(metrics) {}
    int of(const QString& text) {
        int width = 0;
        for (QChar ch : text) {
            auto [it, added] = m_advances.try_emplace(ch.unicode(), 0);
            if (added) it->second = m_metrics.horizontalAdvance(ch);
            width += it->second;
        }
        return width;
    }

private:
    QFontMetrics m_metrics;
    std::unordered_map<char16_t, int> m_advances;
};

}  // namespace

void GridWidget::fitColumns(const Grid& grid) {
    // The design widths were made for a smaller screen face: a column is widened where its
    // heading or a cell would otherwise be cut, and never made narrower than its design.
    TextWidths body(fontMetrics());
    TextWidths heading(horizontalHeader()->fontMetrics());
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12;
    for (int c = 0; c < grid.cols(); ++c) {
        int needed = 0;
        for (int r = 0; r < grid.rows(); ++r) {
            const std::string& cell = grid.cell(r, c);
            if (cell.empty()) continue;
            needed = std::max(needed, (r == 0 ? heading : body).of(QString::fromStdString(cell)));
        }
        setColumnWidth(c, std::max(twipsToPixels(grid.columns[c].widthTwips), needed + padding));
    }
    // Every column stays in view beside the vertical scroll bar.
    setMinimumWidth(contentWidth() + verticalScrollBar()->sizeHint().width());
}

QString GridWidget::cellText(int row, int col) const {
    if (row == 0) {
        auto* heading = horizontalHeaderItem(col);
        return heading ? heading->text() : QString();
    }
    auto* cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

}  // namespace quorvane
