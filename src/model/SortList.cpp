#include "model/SortList.h"

#include <algorithm>
#include <cstdint>

namespace quorvane {

namespace {

// Weights of the order. An ASCII character weighs four times its byte (its lower-case byte for
// a letter), so ASCII keeps its byte order and æ, ø, å find room between z and "{". Every other
// character weighs more than any ASCII one.
constexpr std::uint32_t Step = 4;
constexpr std::uint32_t AeWeight = 'z' * Step + 1;
constexpr std::uint32_t OSlashWeight = 'z' * Step + 2;
constexpr std::uint32_t ARingWeight = 'z' * Step + 3;
constexpr std::uint32_t OtherWeight = 0x80 * Step;
// A byte that is not part of well-formed UTF-8 sorts after every character.
constexpr char32_t BadByte = 0x110000;

constexpr std::uint32_t letter(char ch) { return static_cast<unsigned char>(ch) * Step; }

// The base letters of U+0100 .. U+017F (Latin Extended-A), one per code point; '1' stands for
// the ligature ij and '2' for oe.
constexpr std::string_view LatinExtendedA =
    "aaaaaacccccccc"
    "dddd"
    "eeeeeeeeee"
    "gggggggghhhh"
    "iiiiiiiiii11jjkkk"
    "llllllllll"
    "nnnnnnnnn"
    "oooooo22rrrrrr"
    "sssssssstttttt"
    "uuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(LatinExtendedA.size() == 0x80);

// The base letters of U+00C0 .. U+00FF (Latin-1): '*' marks a letter of its own (æ, ø, å, þ, ß)
// and '-' a sign that is no letter (×, ÷).
constexpr std::string_view LatinOne =
    "aaaaa*"
    "*ceeeeiiii"
    "dnooooo-*uuuuy**"
    "aaaaa*"
    "*ceeeeiiii"
    "dnooooo-*uuuuy*y";
static_assert(LatinOne.size() == 0x40);

// Reads the code point at i and moves i past it.
char32_t decode(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = lead;
    if (lead < 0x80) {
        ++i;
        return cp;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return BadByte + lead;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return BadByte + lead;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool isCombiningMark(char32_t cp) { return cp >= 0x0300 && cp <= 0x036F; }

// The lower-case form of a letter outside Latin (Greek, Cyrillic, Armenian, fullwidth Latin).
char32_t foldCase(char32_t cp) {
    if (cp >= 0x0391 && cp <= 0x03AB && cp != 0x03A2) return cp + 0x20;
    if (cp == 0x03C2) return 0x03C3;  // final sigma
    if (cp == 0x0386) return 0x03AC;
    if (cp >= 0x0388 && cp <= 0x038A) return cp + 0x25;
    if (cp == 0x038C) return 0x03CC;
    if (cp == 0x038E || cp == 0x038F) return cp + 0x3F;
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;
    if (cp >= 0x0460 && cp <= 0x04FF && cp % 2 == 0 && cp != 0x0482) return cp + 1;
    if (cp >= 0x0531 && cp <= 0x0556) return cp + 0x30;
    if (cp >= 0x1E00 && cp <= 0x1EFF && cp % 2 == 0) return cp + 1;
    if (cp >= 0xFF21 && cp <= 0xFF3A) return cp + 0x20;
    return cp;
}

// The weights of the characters of a text, one after the other: an expansion (ß as ss) gives two,
// a combining mark none.
class Weights {
public:
    explicit Weights(std::string_view text) : m_text(text) {}

    bool next(std::uint32_t& weight) {
        if (m_pending != 0) {
            weight = m_pending;
            m_pending = 0;
            return true;
        }
        while (m_at < m_text.size()) {
            const char32_t cp = decode(m_text, m_at);
            if (isCombiningMark(cp)) continue;
            weight = weigh(cp);
            return true;
        }
        return false;
    }

private:
    // An a followed by a combining ring is the letter å.
    bool ringFollows() {
        std::size_t at = m_at;
        if (at < m_text.size() && decode(m_text, at) == 0x030A) {
            m_at = at;
            return true;
        }
        return false;
    }

    std::uint32_t expand(char first, char second) {
        m_pending = letter(second);
        return letter(first);
    }

    std::uint32_t weigh(char32_t cp) {
        if (cp < 0x80) {
            char ch = static_cast<char>(cp);
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            if (ch == 'a' && ringFollows()) return ARingWeight;
            return letter(ch);
        }
        if (cp >= 0xC0 && cp <= 0xFF) {
            const char base = LatinOne[cp - 0xC0];
            if (base != '*' && base != '-') return letter(base);
            switch (cp) {
                case 0xC6:  // Æ
                case 0xE6:
                    return AeWeight;
                case 0xD8:  // Ø
                case 0xF8:
                    return OSlashWeight;
                case 0xC5:  // Å
                case 0xE5:
                    return ARingWeight;
                case 0xDE:  // Þ
                case 0xFE:
                    return expand('t', 'h');
                case 0xDF:  // ß
                    return expand('s', 's');
                default:
                    break;
            }
        }
        if (cp >= 0x100 && cp <= 0x17F) {
            const char base = LatinExtendedA[cp - 0x100];
            if (base == '1') return expand('i', 'j');
            if (base == '2') return expand('o', 'e');
            return letter(base);
        }
        switch (cp) {
            case 0x1E9E:  // capital sharp s
                return expand('s', 's');
            case 0x0192:  // ƒ
                return letter('f');
            case 0x01CD:  // Ǎ ǎ
            case 0x01CE:
                return letter('a');
            case 0x01CF:  // Ǐ ǐ
            case 0x01D0:
                return letter('i');
            case 0x01D1:  // Ǒ ǒ
            case 0x01D2:
                return letter('o');
            case 0x0218:  // Ș ș
            case 0x0219:
                return letter('s');
            case 0x021A:  // Ț ț
            case 0x021B:
                return letter('t');
            default:
                break;
        }
        if (cp >= 0x01D3 && cp <= 0x01DC) return letter('u');  // Ǔ .. ǜ
        return OtherWeight + foldCase(cp);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::uint32_t m_pending = 0;
};

}  // namespace

int compareNoCase(std::string_view a, std::string_view b) {
    Weights x(a);
    Weights y(b);
    for (;;) {
        std::uint32_t wx = 0;
        std::uint32_t wy = 0;
        const bool hasX = x.next(wx);
        const bool hasY = y.next(wy);
        if (!hasX || !hasY) return hasX == hasY ? 0 : (hasX ? 1 : -1);
        if (wx != wy) return wx < wy ? -1 : 1;
    }
}

bool lessNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) < 0; }

std::u32string sortWeights(std::string_view text) {
    std::u32string weights;
    weights.reserve(text.size());
    Weights of(text);
    for (std::uint32_t w = 0; of.next(w);) weights.push_back(static_cast<char32_t>(w));
    return weights;
}

void SortList::add(std::string text) {
    auto place = std::upper_bound(
        m_items.begin(), m_items.end(), text,
        [](const std::string& x, const std::string& y) { return lessNoCase(x, y); });
    m_items.insert(place, std::move(text));
}

}  // namespace quorvane
