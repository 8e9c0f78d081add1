#include "reports/PrintKeys.h"

#include <algorithm>
#include <utility>

#include "model/SortList.h"
#include "model/TextFields.h"
#include "platform/Utf8.h"

namespace quorvane {

void PrintKeys::add(std::string_view text) {
    m_keys.push_back(padRight(utf8Left(text, PrintKeyLength), PrintKeyLength));
}

namespace {

// Characters of the name field that every print key begins with.
constexpr int NameFieldLength = 23;

// The byte length of the first `count` characters of a text.
std::size_t leadingBytes(std::string_view text, int count) {
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return at;
}

// A key weighed once: its name without the blanks that pad its field (a name whose letters sort
// as two, like ß as ss, or that carries combining accents, has a different number of them), then
// the fields after it (the player number, the table).
struct WeighedKey {
    std::u32string name;
    std::u32string rest;
    std::size_t index = 0;
};

WeighedKey weigh(std::string_view key, std::size_t index) {
    const std::size_t split = leadingBytes(key, NameFieldLength);
    std::string_view name = key.substr(0, split);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return {sortWeights(name), sortWeights(key.substr(split)), index};
}

}  // namespace

void SortPrintKeys(PrintKeys& keys) {
    // The name decides first, then the fields after it; they hold the player number, so any two
    // keys of different players are ordered and every sort gives the one order the Shell sort of
    // the printouts gives. Each key is weighed once, not at every comparison.
    std::vector<std::string>& list = keys.keys();
    std::vector<WeighedKey> weighed;
    weighed.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) weighed.push_back(weigh(list[i], i));
    std::stable_sort(weighed.begin(), weighed.end(), [](const WeighedKey& a, const WeighedKey& b) {
        if (const int byName = a.name.compare(b.name); byName != 0) return byName < 0;
        return a.rest < b.rest;
    });
    std::vector<std::string> sorted;
    sorted.reserve(list.size());
    for (const WeighedKey& key : weighed) sorted.push_back(std::move(list[key.index]));
    list = std::move(sorted);
}

std::string keySlice(std::string_view key, int first, int last) {
    return utf8Mid(key, first - 1, last - first + 1);
}

int keyValue(std::string_view key, int first, int last) {
    int value = 0;
    for (char ch : keySlice(key, first, last)) {
        if (ch >= '0' && ch <= '9') value = value * 10 + (ch - '0');
    }
    return value;
}

std::string nameField(std::string_view name) {
    // Names hold at most 23 characters; a longer one read from a file is cut here so that the
    // fields after it stay in place.
    return formatField(NamePattern, utf8Left(name, 23));
}

std::string NameKey(const PlayerRecord& player) {
    return nameField(player.name) + padLeft(std::to_string(player.number), 3);
}

}  // namespace quorvane
