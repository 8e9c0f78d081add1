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

// The name decides first, without the blanks that pad its field (a name whose letters sort as
// two, like ß as ss, or that carries combining accents, has a different number of them); then
// the fields after it (the player number, the table).
bool keyBefore(std::string_view a, std::string_view b) {
    const std::size_t splitA = leadingBytes(a, NameFieldLength);
    const std::size_t splitB = leadingBytes(b, NameFieldLength);
    auto name = [](std::string_view key, std::size_t split) {
        std::string_view field = key.substr(0, split);
        while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
        return field;
    };
    const int byName = compareNoCase(name(a, splitA), name(b, splitB));
    if (byName != 0) return byName < 0;
    return lessNoCase(a.substr(splitA), b.substr(splitB));
}

}  // namespace

void SortPrintKeys(PrintKeys& keys) {
    // keyBefore orders any two keys of different players (the fields after the name hold the
    // player number), so every sort gives the one order the Shell sort of the printouts gives;
    // this one makes far fewer comparisons on a long list.
    std::vector<std::string>& list = keys.keys();
    std::stable_sort(list.begin(), list.end(),
                     [](const std::string& a, const std::string& b) { return keyBefore(a, b); });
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
