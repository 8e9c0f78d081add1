#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/Printer.h"

namespace quorvane {

// Prints text lines in a fixed-pitch face on a real printer or into a PDF file: one text line
// per line, page breaks where the printout asks for them.
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    // Prints into a PDF file instead of the printer chosen in the dialog.
    void setPdfFile(const QString& path);

    void setFont(const std::string& face) override;
    void setFontSize(double points) override;
    bool begin() override;
    int page() const override { return m_page; }
    void printLine(const std::string& line) override;
    void newPage() override;
    void endDoc() override;
    bool failed() const override { return m_failed; }

    QPrinter& qprinter() { return m_printer; }

private:
    QFont font() const;

    QPrinter m_printer;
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
