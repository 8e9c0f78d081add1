#include "ui/QtPrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

namespace quorvane {

QStringList fixedPitchFamilies(const QString& face) {
    QStringList families{face};
    for (const char* fallback : {"Courier New", "Liberation Mono", "DejaVu Sans Mono"}) {
        if (!families.contains(fallback)) families << fallback;
    }
    return families;
}

QtPrinter::QtPrinter() : m_printer(QPrinter::HighResolution) {
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageMargins(QMarginsF(15, 12, 12, 12), QPageLayout::Millimeter);
}

QtPrinter::~QtPrinter() {
    if (m_painter && m_painter->isActive()) m_painter->end();
}

void QtPrinter::setPdfFile(const QString& path) {
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(path);
}

void QtPrinter::setFont(const std::string& face) { m_face = face; }

void QtPrinter::setFontSize(double points) { m_size = points > 0 ? points : 10; }

QFont QtPrinter::font() const {
    QFont f;
    f.setFamilies(fixedPitchFamilies(QString::fromStdString(m_face)));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(m_size);
    return f;
}

bool QtPrinter::begin() {
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_printer)) {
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
    QFontMetricsF metrics(m_painter->font(), &m_printer);
    double height = m_printer.pageLayout().paintRectPixels(m_printer.resolution()).height();
    if (m_y + metrics.height() > height) newPage();
    if (m_failed) return;
    m_painter->drawText(QPointF(0, m_y + metrics.ascent()), QString::fromStdString(line));
    m_y += metrics.lineSpacing();
}

void QtPrinter::newPage() {
    if (m_failed || !m_painter) return;
    if (!m_printer.newPage()) {
        m_failed = true;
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
}

}  // namespace quorvane
