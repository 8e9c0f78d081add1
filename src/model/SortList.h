#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// Compares two texts without regard to the case of ASCII letters; true when a comes first.
bool lessNoCase(std::string_view a, std::string_view b);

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
