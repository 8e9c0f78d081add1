// quorvane-print: draws a printout into a PDF file with the Qt printer. quorvane-cli runs it for
// print --pdf, so that its other commands start without loading Qt.
//
//   quorvane-print --pdf FILE [--size POINTS] [--face FACE] < PAGES
//
// PAGES is the printout as quorvane-cli print shows it: every line ended by a line feed, pages
// separated by a line holding only a form feed. FILE is replaced whole or left as it was.
// Exit status: 0 written, 1 the PDF could not be written, 2 a wrong call.
#include <charconv>
#include <cmath>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "reports/Printout.h"
#include "ui/PdfPrinterFactory.h"

namespace {

const char* const Usage =
    "usage: quorvane-print --pdf FILE [--size POINTS] [--face FACE] < PAGES\n"
    "Draws the pages read from standard input (lines, pages separated by a line holding only a\n"
    "form feed) into the PDF file FILE, in the fixed-pitch face FACE (default Courier) of\n"
    "POINTS points (default 10).\n";

bool parseSize(const std::string& text, double& size) {
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, size);
    return error == std::errc() && next == end && std::isfinite(size) && size > 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quorvane;
    const std::vector<std::string> words(argv + 1, argv + argc);
    std::string path;
    std::string face = defaultPrintFont().face;
    double size = defaultPrintFont().size;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--help") {
            std::cout << Usage;
            return 0;
        }
        if ((word == "--pdf" || word == "--size" || word == "--face") && i + 1 < words.size()) {
            const std::string& value = words[++i];
            if (word == "--pdf") {
                path = value;
            } else if (word == "--face") {
                face = value;
            } else if (!parseSize(value, size)) {
                std::cerr << "quorvane-print: the size must be a number of points: " << value
                          << "\n";
                return 2;
            }
            continue;
        }
        std::cerr << "quorvane-print: unexpected " << word << "\n" << Usage;
        return 2;
    }
    if (path.empty()) {
        std::cerr << Usage;
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    RealFileSystem fs;
    std::unique_ptr<Printer> printer = makePdfPrinter(fs, path);
    printer->setFont(face);
    printer->setFontSize(size);
    return sendPrintout(Printout::fromText(text), *printer) ? 0 : 1;
}
