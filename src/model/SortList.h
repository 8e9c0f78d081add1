#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The program's one order of texts, for names and sort keys alike. Case is ignored for every
// letter; an accented Latin letter sorts as its base letter (é as e, ö as o, ł as l, đ as d) and
// ß as ss; the Danish and Norwegian æ, ø and å come after z, in that order. Blanks, digits and
// the other ASCII characters keep their byte order (a blank before any digit or letter), and
// every other character comes after them. Returns < 0 when a comes first, 0 when the two are
// equal in this order (for example "Émile" and "emile"), > 0 when b comes first.
int compareNoCase(std::string_view a, std::string_view b);

// True when a comes first in the order of compareNoCase.
bool lessNoCase(std::string_view a, std::string_view b);

// The text's weights in the order of compareNoCase, one after the other: two texts compare as
// their weights do (std::u32string's own comparison), so a long list is sorted by weighing each
// text once instead of at every comparison.
std::u32string sortWeights(std::string_view text);

// A list of texts that keeps itself sorted ascending, case-insensitively. Every user builds its
// own (there is no shared instance to clear first); keys are fixed-width and unique.
class SortList {
public:
    void clear() { m_items.clear(); }
    // Inserts the text at its sorted place.
    void add(std::string text);
    int count() const { return static_cast<int>(m_items.size()); }
    // The item at index 0 .. count - 1, ascending.
    const std::string& item(int index) const { return m_items[index]; }
    const std::vector<std::string>& items() const { return m_items; }

private:
    std::vector<std::string> m_items;
};

}  // namespace quorvane
