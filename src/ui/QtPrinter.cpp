#include "ui/QtPrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <algorithm>

#include "model/Constants.h"
#include "reports/Printout.h"

namespace quorvane {

namespace {

const QMarginsF PageMargins(15, 12, 12, 12);

// A full page: the page top and the most body lines a page holds (the line counter is compared
// after each line, so a page takes one line more than the limit).
constexpr int FullPageLines = PageTopLineCount + DefaultLinesPerPage + 1;

// A face is never drawn smaller than this, however many lines a page has.
constexpr double SmallestSize = 2;

}  // namespace

QStringList fixedPitchFamilies(const QString& face) {
    QStringList families{face};
    for (const char* fallback : {"Courier New", "Liberation Mono", "DejaVu Sans Mono"}) {
        if (!families.contains(fallback)) families << fallback;
    }
    return families;
}

QtPrinter::QtPrinter() : m_printer(QPrinter::HighResolution) {
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageOrientation(QPageLayout::Portrait);
    m_printer.setPageMargins(PageMargins, QPageLayout::Millimeter);
}

QtPrinter::~QtPrinter() {
    if (m_painter && m_painter->isActive()) m_painter->end();
}

void QtPrinter::setPdfFile(const QString& path) {
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(path);
}

void QtPrinter::setPdfTarget(FileSystem& fs, const std::string& path) {
    m_fs = &fs;
    m_pdfPath = path;
}

void QtPrinter::setFont(const std::string& face) { m_face = face.empty() ? "Courier" : face; }

void QtPrinter::setFontSize(double points) { m_size = points > 0 ? points : 10; }

QFont QtPrinter::font() const {
    QFont f;
    f.setFamilies(fixedPitchFamilies(QString::fromStdString(m_face)));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(m_size);
    return f;
}

QPagedPaintDevice& QtPrinter::device() {
    if (m_pdf) return *m_pdf;
    return m_printer;
}

int QtPrinter::resolution() const { return m_pdf ? m_pdf->resolution() : m_printer.resolution(); }

PageCapacity QtPrinter::capacity() {
    // A PDF kept in memory is laid out as begin() will make it: A4 with the same margins.
    const QPageLayout layout = m_fs ? QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                  PageMargins, QPageLayout::Millimeter)
                                    : m_printer.pageLayout();
    const int dpi = m_fs ? 1200 : m_printer.resolution();
    const QRect paint = layout.paintRectPixels(dpi);
    QFont measured = font();
    QFontMetricsF metrics(measured, &m_printer);
    // The metrics are those of the printer's resolution; scale them to the page's.
    const double scale = static_cast<double>(dpi) / m_printer.resolution();
    const double advance = metrics.horizontalAdvance(QLatin1Char('M')) * scale;
    const double spacing = metrics.lineSpacing() * scale;
    const double height = metrics.height() * scale;
    PageCapacity page;
    if (advance <= 0 || spacing <= 0) return page;
    page.columns = static_cast<int>(paint.width() / advance);
    // A line is drawn while it ends on the paper (see printLine).
    page.lines =
        paint.height() < height ? 0 : static_cast<int>((paint.height() - height) / spacing) + 1;
    return page;
}

bool QtPrinter::begin() {
    m_failed = false;
    m_pages.assign(1, {});
    m_drawnSize = 0;
    m_pitch = 0;
    if (m_fs) {
        m_buffer.close();
        m_buffer.setData(QByteArray());
        if (!m_buffer.open(QIODevice::WriteOnly)) {
            m_failed = true;
            return false;
        }
        m_pdf = std::make_unique<QPdfWriter>(&m_buffer);
        m_pdf->setPageSize(QPageSize(QPageSize::A4));
        m_pdf->setPageOrientation(QPageLayout::Portrait);
        m_pdf->setPageMargins(PageMargins, QPageLayout::Millimeter);
        m_pdf->setResolution(1200);
        m_pdf->setCreator("Quorvane");
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&device())) {
        m_failed = true;
        m_painter.reset();
        return false;
    }
    m_painter->setFont(font());
    m_page = 1;
    return true;
}

void QtPrinter::printLine(const std::string& line) {
    if (m_failed || !m_painter) return;
    m_pages.back().push_back(QString::fromStdString(line));
}

void QtPrinter::newPage() {
    if (m_failed || !m_painter) return;
    m_pages.emplace_back();
    ++m_page;
}

void QtPrinter::drawPages() {
    QPagedPaintDevice& target = device();
    const QRectF area = target.pageLayout().paintRectPixels(resolution());
    std::size_t rows = FullPageLines;
    for (const std::vector<QString>& page : m_pages) rows = std::max(rows, page.size());
    const double rowHeight = area.height() / static_cast<double>(rows);

    // In a fixed-pitch face the widest line at the chosen size stays the widest at any size.
    QFont face = font();
    QString widest;
    {
        QFontMetricsF metrics(face, &target);
        double widestAdvance = 0;
        for (const std::vector<QString>& page : m_pages) {
            for (const QString& line : page) {
                const double advance = metrics.horizontalAdvance(line);
                if (advance > widestAdvance) {
                    widestAdvance = advance;
                    widest = line;
                }
            }
        }
    }

    // The face's own line spacing where the page has room for it; otherwise the lines move
    // closer, but never closer than the face is high, and the face shrinks where even that does
    // not fit the page or where the widest line does not fit across it.
    double size = m_size;
    double pitch = 0;
    double ascent = 0;
    for (int attempt = 0;; ++attempt) {
        face.setPointSizeF(size);
        QFontMetricsF metrics(face, &target);
        pitch = std::min(metrics.lineSpacing(), rowHeight);
        ascent = metrics.ascent();
        const double width = metrics.horizontalAdvance(widest);
        double scale = 1;
        if (metrics.height() > pitch) scale = pitch / metrics.height();
        if (width > area.width()) scale = std::min(scale, area.width() / width);
        if (scale >= 1 || size <= SmallestSize || attempt == 20) break;
        // Sizes do not scale the face's metrics exactly: aim a little below.
        size = std::max(SmallestSize, size * scale * 0.995);
    }
    m_drawnSize = size;
    m_pitch = pitch * 72.0 / resolution();
    m_painter->setFont(face);

    for (std::size_t p = 0; p < m_pages.size(); ++p) {
        if (p > 0 && !target.newPage()) {
            m_failed = true;
            // A printout that failed half-way is not sent to the printer at all.
            if (!m_pdf) m_printer.abort();
            return;
        }
        for (std::size_t i = 0; i < m_pages[p].size(); ++i) {
            m_painter->drawText(QPointF(0, static_cast<double>(i) * pitch + ascent), m_pages[p][i]);
        }
    }
}

void QtPrinter::endDoc() {
    if (m_painter && m_painter->isActive()) {
        if (!m_failed) drawPages();
        if (m_painter->isActive() && !m_painter->end()) m_failed = true;
    }
    m_painter.reset();
    m_pages.clear();
    if (m_pdf) {
        m_pdf.reset();
        m_buffer.close();
        if (!m_failed && !replaceFileAtomically(*m_fs, m_pdfPath, m_buffer.data().toStdString())) {
            m_failed = true;
        }
    }
}

}  // namespace quorvane
