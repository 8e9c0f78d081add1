#include "model/SortList.h"

#include <algorithm>

namespace quorvane {

namespace {
char lowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch; }
}  // namespace

bool lessNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
        auto cb = static_cast<unsigned char>(lowerAscii(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

void SortList::add(std::string text) {
    auto place = std::upper_bound(
        m_items.begin(), m_items.end(), text,
        [](const std::string& x, const std::string& y) { return lessNoCase(x, y); });
    m_items.insert(place, std::move(text));
}

}  // namespace quorvane
