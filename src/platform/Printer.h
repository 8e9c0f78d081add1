#pragma once

#include <string>
#include <vector>

namespace quorvane {

// What one page holds in the chosen face and size: characters across a line and lines down.
struct PageCapacity {
    int columns = 0;
    int lines = 0;
};

// The printer a printout is sent to, with the operations printouts use.
class Printer {
public:
    virtual ~Printer() = default;

    virtual void setFont(const std::string& face) = 0;
    virtual void setFontSize(double points) = 0;
    // Starts the document; false when the printer cannot be used (the printout then ends
    // silently).
    virtual bool begin() = 0;
    // Number of the page being printed, 1 on the first page.
    virtual int page() const = 0;
    // Prints one line of text and ends the line.
    virtual void printLine(const std::string& line) = 0;
    // Ends the page and starts the next.
    virtual void newPage() = 0;
    // Ends the document and sends it.
    virtual void endDoc() = 0;
    // True once the printer has failed; the printout then stops silently.
    virtual bool failed() const = 0;
};

// A printer that keeps the printed pages as text, for tests and for the command line.
class TextPrinter : public Printer {
public:
    void setFont(const std::string& face) override { m_face = face; }
    void setFontSize(double points) override { m_size = points; }
    bool begin() override;
    int page() const override { return static_cast<int>(m_pages.size()); }
    void printLine(const std::string& line) override;
    void newPage() override;
    void endDoc() override { m_ended = true; }
    bool failed() const override { return false; }

    const std::vector<std::vector<std::string>>& pages() const { return m_pages; }
    // Every page's lines, each ended by a line feed, pages separated by a line holding only a
    // form feed.
    std::string text() const;
    const std::string& face() const { return m_face; }
    double size() const { return m_size; }
    bool ended() const { return m_ended; }

private:
    std::vector<std::vector<std::string>> m_pages;
    std::string m_face;
    double m_size = 0;
    bool m_ended = false;
};

}  // namespace quorvane
