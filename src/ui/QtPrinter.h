#pragma once

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>

#include "platform/FileSystem.h"
#include "platform/Printer.h"

namespace quorvane {

// Prints text lines in a fixed-pitch face on a real printer or into a PDF file: one text line
// per line, page breaks where the printout asks for them (and, should a large face overflow a
// page, where the paper ends).
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    // Prints into a PDF file written by Qt itself instead of the printer chosen in the dialog.
    void setPdfFile(const QString& path);
    // Prints into a PDF document kept in memory and, at EndDoc, replaces the file at path with
    // it through the file system (atomically); a failed write makes the printer failed.
    void setPdfTarget(FileSystem& fs, const std::string& path);

    void setFont(const std::string& face) override;
    void setFontSize(double points) override;
    bool begin() override;
    int page() const override { return m_page; }
    void printLine(const std::string& line) override;
    void newPage() override;
    void endDoc() override;
    bool failed() const override { return m_failed; }

    QPrinter& qprinter() { return m_printer; }
    // The font the lines are drawn in, as resolved from the chosen face.
    QFont font() const;

private:
    QPagedPaintDevice& device();
    double pageHeight();

    QPrinter m_printer;
    std::unique_ptr<QPdfWriter> m_pdf;
    QBuffer m_buffer;
    FileSystem* m_fs = nullptr;
    std::string m_pdfPath;
    std::unique_ptr<QPainter> m_painter;
    std::string m_face = "Courier";
    double m_size = 10;
    int m_page = 0;
    double m_y = 0;
    bool m_failed = false;
};

// Font families tried for a fixed-pitch face: the face itself, then Courier New, Liberation Mono
// and DejaVu Sans Mono.
QStringList fixedPitchFamilies(const QString& face);

}  // namespace quorvane
