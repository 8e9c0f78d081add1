#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/SortList.h"

namespace quorvane {
namespace {

int sign(int value) { return (value > 0) - (value < 0); }

TEST(NameOrder, IgnoresCaseAndAccentsAndPutsTheNordicLettersAfterZ) {
    const struct {
        const char* a;
        const char* b;
        int order;  // -1: a first, 0: equal, 1: b first
    } cases[] = {
        // Case is ignored for every letter, accented or not.
        {"Émile", "émile", 0},
        {"ÉMILE", "emile", 0},
        {"Ørn", "ørn", 0},
        {"ÆBLE", "æble", 0},
        {"Åse", "åSE", 0},
        {"Łukasz", "łukasz", 0},
        {"Иван", "иван", 0},
        {"Σοφία", "σοφία", 0},
        // Accented Latin letters sort as their base letter.
        {"Émile", "Emile", 0},
        {"Émile", "Zed", -1},
        {"Émile", "Eva", -1},
        {"Jöns", "Jons", 0},
        {"Jöns", "Jonas", 1},
        {"Jöns", "Jont", -1},
        {"Łukasz", "Lukasz", 0},
        {"Łukasz", "Lukas", 1},
        {"Łukasz", "Mads", -1},
        {"Đorđe", "Dorde", 0},
        {"Đorđe", "Dora", 1},
        {"Ñúñez", "Nunez", 0},
        {"Çelik", "celik", 0},
        {"Şahin", "Sahin", 0},
        {"Żaneta", "Zaneta", 0},
        {"Ÿves", "yves", 0},
        // Sharp s is ss.
        {"Straße", "STRASSE", 0},
        {"Straße", "Strasbourg", 1},
        {"Straße", "Strast", -1},
        {"ẞ", "ss", 0},
        // Danish and Norwegian: æ, ø, å after z, in that order, never decomposed.
        {"Ørn", "Zed", 1},
        {"Æble", "Zebra", 1},
        {"Æble", "Ørn", -1},
        {"Ørn", "Åse", -1},
        {"Åse", "Aase", 1},
        {"Åse", "Zoe", 1},
        {"A\xcc\x8a"
         "se",
         "Åse", 0},
        {"Ærø", "Æro", 1},
        // Letters of other alphabets come after the Latin ones.
        {"Иван", "Zed", 1},
        {"Иван", "Åse", 1},
        // Blanks, digits and the other ASCII signs keep their byte order.
        {"Anna", "Anna 2", -1},
        {"Ann Berg", "Anna", -1},
        {"A 1", "A1", -1},
        {"9", "A", -1},
        {"  7", " 12", -1},
        {"0012", "0009", 1},
        {"", "a", -1},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(sign(compareNoCase(c.a, c.b)), c.order);
        EXPECT_EQ(sign(compareNoCase(c.b, c.a)), -c.order);
        EXPECT_EQ(lessNoCase(c.a, c.b), c.order < 0);
        // A list sorted by weighing each text once gives the same order.
        EXPECT_EQ(sign(sortWeights(c.a).compare(sortWeights(c.b))), c.order);
    }
}

TEST(NameOrder, KeysOfAsciiKeepTheirByteOrderWithLettersInLowerCase) {
    // The keys of digits and blanks (standings, rating order) and plain ASCII names compare as
    // their bytes do, letters taken in lower case.
    std::mt19937 random(20261220);
    const std::string digitsAndBlanks = " 0123456789";
    std::string ascii;
    for (char ch = ' '; ch <= '~'; ++ch) ascii += ch;
    auto make = [&](const std::string& alphabet, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        return text;
    };
    auto lower = [](std::string text) {
        for (char& ch : text) {
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        }
        return text;
    };
    for (int i = 0; i < 5000; ++i) {
        const bool digits = i % 2 == 0;
        const std::string& alphabet = digits ? digitsAndBlanks : ascii;
        const int length = digits ? 12 : static_cast<int>(random() % 6);
        const std::string a = make(alphabet, length);
        const std::string b =
            digits ? make(alphabet, length) : make(alphabet, static_cast<int>(random() % 6));
        ASSERT_EQ(sign(compareNoCase(a, b)), sign(lower(a).compare(lower(b))))
            << '"' << a << "\" / \"" << b << '"';
    }
}

TEST(NameOrder, IsAConsistentOrderOverAnyBytes) {
    // Names from files may hold anything: the order must stay antisymmetric and transitive
    // (a sort relies on it), whatever the bytes.
    const std::vector<std::string> pieces = {
        "a", "A", "s",         "S",        "z", " ", "1", "é", "É", "ß",    "ẞ",    "ss",      "æ",
        "Ø", "å", "A\xcc\x8a", "\xcc\x81", "ĳ", "œ", "Þ", "И", "и", "\xff", "\xc3", "\xe2\x82"};
    std::mt19937 random(7);
    auto make = [&] {
        std::string text;
        const int length = static_cast<int>(random() % 5);
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        return text;
    };
    for (int i = 0; i < 3000; ++i) {
        const std::string a = make(), b = make(), c = make();
        const int ab = sign(compareNoCase(a, b));
        ASSERT_EQ(ab, -sign(compareNoCase(b, a))) << a << " / " << b;
        ASSERT_EQ(ab, sign(sortWeights(a).compare(sortWeights(b)))) << a << " / " << b;
        ASSERT_EQ(compareNoCase(a, a), 0) << a;
        const int bc = sign(compareNoCase(b, c));
        if (ab <= 0 && bc <= 0) {
            ASSERT_LE(sign(compareNoCase(a, c)), 0) << a << " / " << b << " / " << c;
        }
    }
}

TEST(NameOrder, SortListKeepsItsTextsInTheOrder) {
    SortList list;
    for (const char* text : {"Ørn", "Zed", "émile", "Åse", "Eva", "Æble", "Aase"}) list.add(text);
    EXPECT_EQ(list.items(),
              (std::vector<std::string>{"Aase", "émile", "Eva", "Zed", "Æble", "Ørn", "Åse"}));
}

}  // namespace
}  // namespace quorvane
