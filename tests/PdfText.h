#pragma once

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace quorvane::test {

// What a command prints on its standard output.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The text pdftotext (poppler-utils) finds in a PDF file; pages end with a form feed.
inline std::string pdfText(const std::string& pdf, const char* layout = "-layout") {
    return commandOutput(std::string("pdftotext ") + layout + " '" + pdf + "' -");
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// The words of a line joined by single spaces: how a printed line compares with the line that
// pdftotext lays out again from the glyphs' positions.
inline std::string words(const std::string& line) {
    std::istringstream in(line);
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

// Every page of a PDF file as pdftotext gives it, each as its lines that hold any words, the
// words joined by single spaces.
inline std::vector<std::vector<std::string>> pdfPages(const std::string& pdf) {
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& line : lines(pdfText(pdf))) {
        std::string text = line;
        while (!text.empty() && text[0] == '\f') {
            pages.emplace_back();
            text.erase(0, 1);
        }
        if (!words(text).empty()) pages.back().push_back(words(text));
    }
    // The text ends with a form feed after the last page.
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

// The place of a word on its page, in points from the top left corner of the sheet.
struct PdfWord {
    int page = 0;  // 0-based
    double pageWidth = 0;
    double pageHeight = 0;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

// Every word of a PDF file with its box, as pdftotext -bbox gives them.
inline std::vector<PdfWord> pdfWords(const std::string& pdf) {
    const std::string bbox = pdfText(pdf, "-bbox");
    static const std::regex tag(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">");
    std::vector<PdfWord> out;
    PdfWord current;
    current.page = -1;
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), tag);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            ++current.page;
            current.pageWidth = std::stod(m[1]);
            current.pageHeight = std::stod(m[2]);
            continue;
        }
        PdfWord word = current;
        word.xMin = std::stod(m[3]);
        word.yMin = std::stod(m[4]);
        word.xMax = std::stod(m[5]);
        word.yMax = std::stod(m[6]);
        out.push_back(word);
    }
    return out;
}

}  // namespace quorvane::test
