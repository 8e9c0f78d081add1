#include "reports/PrintKeys.h"

#include <utility>

#include "model/SortList.h"
#include "model/TextFields.h"
#include "platform/Utf8.h"

namespace quorvane {

void PrintKeys::add(std::string_view text) {
    m_keys.push_back(padRight(utf8Left(text, PrintKeyLength), PrintKeyLength));
}

void SortPrintKeys(PrintKeys& keys) {
    const int n = keys.count();
    for (int gap = n / 2; gap > 0; gap /= 2) {
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            for (int i = 1; i <= limit; ++i) {
                if (lessNoCase(keys.key(i + gap), keys.key(i))) {
                    std::swap(keys.key(i), keys.key(i + gap));
                    last = i;
                }
            }
            limit = last;
        } while (last != 0);
    }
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
