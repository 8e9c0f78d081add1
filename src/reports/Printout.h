#pragma once

#include <string>
#include <vector>

#include "model/Tournament.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"

namespace quorvane {

// The lines a report prints at the top of every page, below the page heading.
struct PageTop {
    std::string title;          // the report title line, round number included
    std::string columnHeading;  // the column heading line
};

// A printout as pages of text lines, laid out character by character and independent of any
// printer. Every page starts with its page top.
struct Printout {
    std::vector<std::vector<std::string>> pages;

    // Every page's lines, each ended by a line feed, pages separated by a line holding only a
    // form feed (the same text a TextPrinter gives for it).
    std::string text() const;
    // The printout whose text() is the given text: a line holding only a form feed ends a page;
    // an empty text is a printout without pages.
    static Printout fromText(const std::string& text);
    // Number of body lines (lines below the page top) of a page, 0-based page index.
    int bodyLineCount(int page) const;
};

// Lines of the page top: an empty line, the page heading with the page number as a bare
// number, an empty line, the title, an empty line, the column heading, an empty line.
std::vector<std::string> pageTopLines(const std::string& pageHeading, int page, const PageTop& top);
inline constexpr int PageTopLineCount = 7;

// Lays the body lines out on pages: a page holds body lines until its counter exceeds
// linesPerPage (so linesPerPage + 1 of them); the next line then opens a new page with its own
// page top. A printout without body lines is one page holding the page top.
Printout paginate(const std::string& pageHeading, const PageTop& top,
                  const std::vector<std::string>& body, int linesPerPage = DefaultLinesPerPage);
// The same with the open tournament's PageHeading and LinesPerPage.
Printout paginate(const Tournament& tournament, const PageTop& top,
                  const std::vector<std::string>& body);

// The font the printouts start from: "Courier" 10.
FontChoice defaultPrintFont();

// SetUpPrinter: shows the font dialog preset to Courier 10 (fixed-pitch faces), gives the
// printer the chosen face and size, then shows the printer dialog. Returns false when either
// dialog was cancelled: the printout is then abandoned without a message.
bool SetUpPrinter(Printer& printer, Dialogs& dialogs);

// Sends the pages to the printer: each page's lines, NewPage between pages, EndDoc at the end.
// Stops at the first printer failure. Returns false when the printer could not be started or
// failed; nothing is shown to the user.
bool sendPrintout(const Printout& printout, Printer& printer);

// SetUpPrinter, then sendPrintout. Returns true when the printout was sent whole.
bool PrintReport(const Printout& printout, Printer& printer, Dialogs& dialogs);

}  // namespace quorvane
