#include "ui/QtPrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

namespace quorvane {

namespace {

const QMarginsF PageMargins(15, 12, 12, 12);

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

double QtPrinter::pageHeight() {
    QPagedPaintDevice& target = device();
    const int dpi = m_pdf ? m_pdf->resolution() : m_printer.resolution();
    return target.pageLayout().paintRectPixels(dpi).height();
}

bool QtPrinter::begin() {
    m_failed = false;
    if (m_fs) {
        m_buffer.close();
        m_buffer.setData(QByteArray());
        if (!m_buffer.open(QIODevice::WriteOnly)) {
            m_failed = true;
            return false;
        }
        m_pdf = std::make_unique<QPdfWriter>(&m_buffer);
        m_pdf->setPageSize(QPageSize(QPageSize::A4));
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
    m_y = 0;
    return true;
}

void QtPrinter::printLine(const std::string& line) {
    if (m_failed || !m_painter) return;
    QFontMetricsF metrics(m_painter->font(), &device());
    if (m_y > 0 && m_y + metrics.height() > pageHeight()) newPage();
    if (m_failed) return;
    m_painter->drawText(QPointF(0, m_y + metrics.ascent()), QString::fromStdString(line));
    m_y += metrics.lineSpacing();
}

void QtPrinter::newPage() {
    if (m_failed || !m_painter) return;
    if (!device().newPage()) {
        m_failed = true;
        // A printout that failed half-way is not sent to the printer at all.
        if (!m_pdf) m_printer.abort();
        return;
    }
    ++m_page;
    m_y = 0;
}

void QtPrinter::endDoc() {
    if (m_painter && m_painter->isActive()) {
        if (!m_painter->end()) m_failed = true;
    }
    m_painter.reset();
    if (m_pdf) {
        m_pdf.reset();
        m_buffer.close();
        if (!m_failed && !replaceFileAtomically(*m_fs, m_pdfPath, m_buffer.data().toStdString())) {
            m_failed = true;
        }
    }
}

}  // namespace quorvane
