#pragma once

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Printer.h"

namespace quorvane {

// Prints text lines in a fixed-pitch face on a real printer or into a PDF file: one text line
// per line, and page breaks only where the printout asks for them. The lines are kept until
// EndDoc and then laid out so that every page fits its sheet: a full page (the page top and the
// most body lines a page holds) or the longest page printed, whichever is longer, fits between
// the margins, and so does the longest line. The line pitch is narrowed first, down to the
// face's own height; where that is not enough, the face is drawn smaller than chosen.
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

    // What a page holds in the chosen face and size, measured on the paper printed on.
    PageCapacity capacity();

    QPrinter& qprinter() { return m_printer; }
    // The font the lines are drawn in, as resolved from the chosen face, in the chosen size.
    QFont font() const;

    // How the last document was laid out: the size the face was drawn in and the distance from
    // one line to the next, both in points.
    double drawnSize() const { return m_drawnSize; }
    double linePitch() const { return m_pitch; }

private:
    QPagedPaintDevice& device();
    int resolution() const;
    // Chooses the face size and line pitch for the kept pages and draws them.
    void drawPages();

    QPrinter m_printer;
    std::unique_ptr<QPdfWriter> m_pdf;
    QBuffer m_buffer;
    FileSystem* m_fs = nullptr;
    std::string m_pdfPath;
    std::unique_ptr<QPainter> m_painter;
    std::string m_face = "Courier";
    double m_size = 10;
    int m_page = 0;
    std::vector<std::vector<QString>> m_pages;
    double m_drawnSize = 0;
    double m_pitch = 0;
    bool m_failed = false;
};

// Font families tried for a fixed-pitch face: the face itself, then Courier New, Liberation Mono
// and DejaVu Sans Mono.
QStringList fixedPitchFamilies(const QString& face);

}  // namespace quorvane
