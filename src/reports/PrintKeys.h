#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"

namespace quorvane {

// Characters in every print key.
inline constexpr int PrintKeyLength = 32;

// The keys of a printed or displayed list that must be sorted: texts of exactly 32 characters,
// numbered from 1. Each caller fills a list of its own afresh.
class PrintKeys {
public:
    // Appends a key: the text left-aligned in 32 characters (a longer text is cut).
    void add(std::string_view text);
    int count() const { return static_cast<int>(m_keys.size()); }
    // Key i, 1 .. count().
    const std::string& key(int i) const { return m_keys[i - 1]; }
    std::string& key(int i) { return m_keys[i - 1]; }
    const std::vector<std::string>& keys() const { return m_keys; }
    std::vector<std::string>& keys() { return m_keys; }

private:
    std::vector<std::string> m_keys;
};

// Sorts keys 1 .. count() in place, ascending: a Shell sort whose gap halves from count / 2.
// Every key begins with a name field of 23 characters; keys are ordered by the name (in the
// order of compareNoCase: case and accents aside, a blank before any letter or digit), then by
// the fields after it, so that players of one name come by number.
void SortPrintKeys(PrintKeys& keys);

// The characters first .. last (1-based, inclusive) of a key, as they stand.
std::string keySlice(std::string_view key, int first, int last);

// The value of a slice of digits and blanks ("  7" -> 7, "   " -> 0).
int keyValue(std::string_view key, int first, int last);

// A player's name cut to the 23 characters of its key field and padded to them.
std::string nameField(std::string_view name);

// NameKey: the name in 23 characters, left-aligned, then the number right-aligned in 3.
std::string NameKey(const PlayerRecord& player);

}  // namespace quorvane
