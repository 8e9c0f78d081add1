/*
 * Lays report lines out on pages, turns the pages into one text and back, and sends them to a
 * printer. paginate puts the lines from pageTopLines at the head of each page it opens, and
 * bodyLineCount relies on their number to tell top from body. PrintReport joins the last two
 * steps: the dialogs set the printer up, and the pages go out only when neither was cancelled.
 */
#include "reports/Printout.h"

#include <algorithm>

#include "model/TextFields.h"

namespace quorvane {

std::string Printout::text() const {
    std::string out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The form feed gets a line of its own, which is the form fromText recognises as a page
        // break.
        if (p > 0) out += "\f\n";
        for (const std::string& line : pages[p]) {
            out += line;
            out += '\n';
        }
    }
    return out;
}

Printout Printout::fromText(const std::string& text) {
    Printout printout;
    if (text.empty()) return printout;
    printout.pages.emplace_back();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed runs to the end of the text; a closing line feed adds no
        // empty line.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line == "\f") {
            printout.pages.emplace_back();
        } else {
            printout.pages.back().push_back(std::move(line));
        }
        start = end + 1;
    }
    return printout;
}

int Printout::bodyLineCount(int page) const {
    if (page < 0 || page >= static_cast<int>(pages.size())) return 0;
    // A page shorter than a page top, as fromText can produce, counts as 0 rather than negative.
    return std::max(0, static_cast<int>(pages[page].size()) - PageTopLineCount);
}

std::vector<std::string> pageTopLines(const std::string& pageHeading, int page,
                                      const PageTop& top) {
    // The number of entries must stay equal to PageTopLineCount, which bodyLineCount subtracts.
    return {"", pageHeading + bareNumber(page), "", top.title, "", top.columnHeading, ""};
}

Printout paginate(const std::string& pageHeading, const PageTop& top,
                  const std::vector<std::string>& body, int linesPerPage) {
    // A negative limit counts as 0: one body line a page.
    int limit = std::max(0, linesPerPage);
    Printout printout;
    auto openPage = [&] {
        // The size is read before the new page is appended, so the first page gets number 1.
        printout.pages.push_back(
            pageTopLines(pageHeading, static_cast<int>(printout.pages.size()) + 1, top));
    };
    // Opened before the loop so that an empty body still yields one page.
    openPage();
    int counter = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        printout.pages.back().push_back(body[i]);
        ++counter;
        // The counter is compared after each line: a page holds linesPerPage + 1 lines.
        if (counter > limit && i + 1 < body.size()) {
            openPage();
            counter = 0;
        }
    }
    return printout;
}

Printout paginate(const Tournament& tournament, const PageTop& top,
                  const std::vector<std::string>& body) {
    return paginate(tournament.session.pageHeading, top, body, tournament.session.linesPerPage);
}

FontChoice defaultPrintFont() { return FontChoice{"Courier", 10}; }

bool SetUpPrinter(Printer& printer, Dialogs& dialogs) {
    std::optional<FontChoice> font = dialogs.chooseFont(defaultPrintFont());
    // Cancelling here leaves the printer's font as it was.
    if (!font) return false;
    printer.setFont(font->face);
    printer.setFontSize(font->size);
    return dialogs.choosePrinter(printer);
}

bool sendPrintout(const Printout& printout, Printer& printer) {
    if (!printer.begin() || printer.failed()) return false;
    for (std::size_t p = 0; p < printout.pages.size(); ++p) {
        if (p > 0) printer.newPage();
        if (printer.failed()) return false;
        for (const std::string& line : printout.pages[p]) {
            printer.printLine(line);
            if (printer.failed()) return false;
        }
    }
    printer.endDoc();
    // Ending the document can fail as well, so the state is asked once more.
    return !printer.failed();
}

bool PrintReport(const Printout& printout, Printer& printer, Dialogs& dialogs) {
    if (!SetUpPrinter(printer, dialogs)) return false;
    return sendPrintout(printout, printer);
}

}  // namespace quorvane
