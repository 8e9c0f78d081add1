/*
 * Collects printed lines in one list per page, the last being the page in progress, and joins them
 * into one string on request.
 */
#include "platform/Printer.h"

namespace quorvane {

bool TextPrinter::begin() {
    m_pages.assign(1, {});
    m_ended = false;
    return true;
}

void TextPrinter::printLine(const std::string& line) {
    // Printing without begin() must open a page first, since back() needs one.
    if (m_pages.empty()) m_pages.emplace_back();
    m_pages.back().push_back(line);
}

void TextPrinter::newPage() { m_pages.emplace_back(); }

std::string TextPrinter::text() const {
    std::string out;
    for (std::size_t p = 0; p < m_pages.size(); ++p) {
        if (p > 0) out += "\f\n";
        for (const std::string& line : m_pages[p]) {
            out += line;
            out += '\n';
        }
    }
    return out;
}

}  // namespace quorvane
