/*
 * Checks how a text file's comma-separated items are read and written, and whether bytes are
 * well-formed UTF-8. Much of it compares two ways to the same answer: readInt() against readText()
 * with parseInteger(), readIntLines() against repeated readInt(), isValidUtf8() against a plain
 * decoder written here, and integerLines() against integer().endLine(). Tables of cases pin down
 * the edges, and random texts then mix them. The generators have fixed seeds, so a failing round
 * comes back on the next run, and SCOPED_TRACE shows the text that caused it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"
#include "platform/Utf8.h"

namespace quorvane {
namespace {

// The same five items come with CRLF, LF, CR and a mix of the three, and the mixed text also ends
// without a line end.
TEST(ItemReaderTest, ReadsItemsAcrossEveryLineEnd) {
    for (const char* text : {"1,\"a,b\"\r\n\r\n\"\"\r\n-7\r\n", "1,\"a,b\"\n\n\"\"\n-7\n",
                             "1,\"a,b\"\r\r\"\"\r-7\r", "1,\"a,b\"\r\n\n\"\"\r-7"}) {
        SCOPED_TRACE(text);
        ItemReader reader(text);
        EXPECT_EQ(reader.readInt(), 1);
        EXPECT_EQ(reader.readText(), "a,b");
        // The first empty text is the blank line and the second is the quoted pair. A reader that
        // skipped blank lines would return -7 one read too early.
        EXPECT_EQ(reader.readText(), "");
        EXPECT_EQ(reader.readText(), "");
        EXPECT_EQ(reader.readInt(), -7);
        EXPECT_TRUE(reader.atEnd());
        // Reading past the last item gives no value instead of a zero that could pass for data.
        EXPECT_EQ(reader.readInt(), std::nullopt);
    }
}

// 40000 fits an int, so its refusal shows that readInt() without arguments applies a narrower
// range. A quoted number is refused too, although its text is a plain 5.
TEST(ItemReaderTest, RefusesNumbersOutOfRangeOrMalformed) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {{"12", 12},
                          {" 12", 12},
                          {"12 ", 12},
                          {"+12", 12},
                          {"40000", std::nullopt},
                          {"99999999999", std::nullopt},
                          {"1x", std::nullopt},
                          {"\"5\"", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ItemReader reader(c.text);
        EXPECT_EQ(reader.readInt(), c.expected);
    }
}

// An integer item as the general item path reads it: the item's text, refused when quoted.
std::optional<int> readIntByItemText(ItemReader& reader, int min, int max) {
    // The text has to be read first, because lastWasQuoted() speaks of the item just read. Without
    // that check a quoted 5 would pass, since its quotes are already gone from the text.
    auto item = reader.readText();
    if (!item || reader.lastWasQuoted()) return std::nullopt;
    return parseInteger(*item, min, max);
}

// Pins down which spellings count as an integer, for the direct path and the text path alike.
// Leading zeros are accepted only up to a length: 000000000005 has 12 characters and gives 5,
// while the same number with 13 characters is refused. The sign counts as a character, so
// -00000000005 is the longest accepted form of -5 here.
TEST(ItemReaderTest, ReadsEveryIntegerItemAsTheItemTextGives) {
    struct Case {
        std::string item;
        std::optional<int> expected;
        // A case that names no range gets the 16-bit one, so 32767 passes and 32768 does not.
        // Cases about other limits give their own, such as 12 against 0 to 11.
        int min = -32768;
        int max = 32767;
    };
    const Case cases[] = {
        {"5", 5},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"-1", -1},
        {"344", 344},
        {"+5", 5},
        {" 5 ", 5},
        {"5 ", 5},
        {"\t-5", -5},
        {"32767", 32767},
        {"32768", std::nullopt},
        {"-32768", -32768},
        {"-32769", std::nullopt},
        {"12", std::nullopt, 0, 11},
        {"0", std::nullopt, 1, 998},
        {"998", 998, 0, 998},
        {"2147483647", INT_MAX, INT_MIN, INT_MAX},
        {"-2147483648", INT_MIN, INT_MIN, INT_MAX},
        {"2147483648", std::nullopt, INT_MIN, INT_MAX},
        {"000000000005", 5},
        {"0000000000005", std::nullopt},
        {"-00000000005", -5},
        {"-000000000005", std::nullopt},
        {"999999999999", std::nullopt, INT_MIN, INT_MAX},
        {"99999999999999999999999", std::nullopt, INT_MIN, INT_MAX},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"--5", std::nullopt},
        {"++5", std::nullopt},
        {"5-", std::nullopt},
        {"5 6", std::nullopt},
        {"5x", std::nullopt},
        {"5.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"\"5\"", std::nullopt},
        {"5\"6\"", std::nullopt},
        {"5\x1A", std::nullopt},
        {"\xC3\xA9"
         "5",
         std::nullopt},
    };
    // After the item, the file ends, or a comma or a line end comes before one more item.
    for (std::string_view ending : {"", ",", "\r\n", "\n", "\r"}) {
        for (const Case& c : cases) {
            // The 9 after the ending shows that the reader stopped in the right place. With an
            // empty ending nothing is added, so the item runs up to the end of the text.
            const std::string text = c.item + std::string(ending) + (ending.empty() ? "" : "9\r\n");
            SCOPED_TRACE(testing::PrintToString(text));
            // Each path needs its own reader, since reading an item moves the reader on.
            ItemReader reader(text);
            ItemReader general(text);
            EXPECT_EQ(reader.readInt(c.min, c.max), c.expected);
            EXPECT_EQ(readIntByItemText(general, c.min, c.max), c.expected);
            // An accepted number must not be reported as quoted. For a refused item either answer
            // is allowed here.
            EXPECT_FALSE(reader.lastWasQuoted() && c.expected);
            if (!ending.empty()) {
                // A refused item is still consumed along with its ending, so the next read finds
                // the 9 and not the rest of the bad item.
                EXPECT_EQ(reader.readInt(), 9);
            }
            EXPECT_TRUE(reader.atEnd());
        }
    }
}

TEST(ItemReaderTest, ReadsRandomTextsLikeTheGeneralItemPathOwnedKeptOrMoved) {
    // Texts made mostly of short numbers, with the characters that change how an item reads.
    const std::string_view alphabet[] = {
        "0",  "1",    "7", "9", "-",  "+",  " ",   "\t",       ",",     "\r",     "\n",
        "\"", "\r\n", "x", ".", "00", "12", "344", "\xC3\xA9", "32768", "000000", "00000000001"};
    const int ranges[][2] = {{-32768, 32767}, {0, 998}, {1, 20}, {INT_MIN, INT_MAX}, {-1, 0}};
    std::mt19937 random(20261221);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const int pieces = static_cast<int>(random() % 24);
        // Pieces are joined without separators, so they merge into new items: "-", "00" and "7" in
        // a row read as -007. A lone quote can also swallow the commas and line ends after it.
        for (int k = 0; k < pieces; ++k) text += alphabet[random() % std::size(alphabet)];
        SCOPED_TRACE(testing::PrintToString(text));
        // The reader reads its own copy or the caller's text, and is moved now and then (a
        // short text is kept inside the object): it reads on where it was either way.
        ItemReader reader =
            round % 2 == 0 ? ItemReader(text) : ItemReader(text, ItemReader::Kept::Text);
        ItemReader general(text);
        while (!general.atEnd()) {
            // The general reader drives the loop, so the other must have items left whenever it
            // has. The check after the loop covers the opposite case, a reader that stops too
            // late.
            ASSERT_FALSE(reader.atEnd());
            // The reader is moved away, overwritten with one over "9" and then moved back. If a
            // move left a position or pointer belonging to the old object or to the "9" text, the
            // following reads would differ.
            if (random() % 8 == 0) {
                ItemReader moved(std::move(reader));
                reader = ItemReader(std::string("9"));
                reader = std::move(moved);
            }
            // Text and integer reads are mixed on the same reader, so each kind has to leave the
            // place where the other can go on.
            if (random() % 4 == 0) {
                ASSERT_EQ(reader.readText(), general.readText());
                ASSERT_EQ(reader.lastWasQuoted(), general.lastWasQuoted());
                continue;
            }
            const auto& range = ranges[random() % std::size(ranges)];
            ASSERT_EQ(reader.readInt(range[0], range[1]),
                      readIntByItemText(general, range[0], range[1]));
        }
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(ItemReaderTest, ReadsLinesOfIntegersAsItemByItem) {
    // Lines of the large files, with the items that leave the common path among them.
    const std::string_view lines[] = {"0\r\n",    "7\r\n",     "12\r\n", "344\r\n",   "998\r\n",
                                      "9999\r\n", "32767\r\n", "-1\r\n", "007\r\n",   " 5\r\n",
                                      "5 \r\n",   "5\n",       "5\r",    "5,",        "\"5\"\r\n",
                                      "+5\r\n",   "x\r\n",     "\r\n",   "32768\r\n", "99999\r\n"};
    const int ranges[][2] = {{-32768, 32767}, {0, 998}, {1, 20}, {-1, 0}};
    std::mt19937 random(20261222);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k) {
            // Two lines in three come from the first five entries, which are plain numbers ending
            // in CRLF. The rest are drawn from the whole table, so runs of ordinary lines are
            // broken by signs, blanks, quotes, other endings and refused items.
            text += random() % 3 == 0 ? lines[random() % std::size(lines)] : lines[random() % 5];
        }
        SCOPED_TRACE(testing::PrintToString(text));
        const auto& range = ranges[random() % std::size(ranges)];
        // Up to 13 values are asked for while a text has at most 11 pieces, so some rounds run out
        // of items. Asking for none occurs as well.
        const std::size_t asked = random() % 14;
        ItemReader byLines(text, ItemReader::Kept::Text);
        ItemReader one(text);
        // With a stride of 2 the values go to slots 0, 2, 4 and so on. The one extra slot keeps
        // values[2 * read] inside the vector even when all that was asked for was read, or when
        // nothing was asked for. No line holds -7, so it marks a slot not written.
        std::vector<int> values(2 * asked + 1, -7);
        const std::size_t read = byLines.readIntLines(values.data(), asked, 2, range[0], range[1]);
        std::size_t expected = 0;
        for (; expected < asked; ++expected) {
            const std::optional<int> value = one.readInt(range[0], range[1]);
            // The first refused or absent item ends the count, and readIntLines() has to stop at
            // the same one.
            if (!value) break;
            ASSERT_EQ(values[2 * expected], *value);
        }
        ASSERT_EQ(read, expected);
        // The slot after the last value must be untouched, so a refused number may not be stored
        // before it is checked.
        EXPECT_EQ(values[2 * read], -7);
        // Positions are compared only after a full read. After a short one, the item-by-item
        // reader has already consumed the item that was refused.
        if (read == asked) {
            // Both read on from the same place.
            EXPECT_EQ(byLines.atEnd(), one.atEnd());
            EXPECT_EQ(byLines.readText(), one.readText());
        }
    }
}

// Well-formed UTF-8 by its definition: each sequence decodes to a code point that needs all of
// its bytes, is at most U+10FFFF and is no surrogate.
bool isUtf8ByDefinition(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        // The high bits of the first byte give the length of the sequence, and its remaining bits
        // begin the code point.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else {
            // Bytes 80 to BF only continue a sequence, and F8 to FF match none of the patterns, so
            // neither can start one.
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (bytes.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each further byte adds six bits. For E2 82 AC the code goes from 2 to 82 and then to
            // 20AC, all in hexadecimal.
            code = (code << 6) | (next & 0x3Fu);
        }
        // Indexed by length, this is the smallest code that needs that many bytes. C0 AF decodes
        // to 2F, below the 80 required for two bytes, so it is refused as overlong.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Sliding each sequence over 41 starting places puts it at every offset of an 8- or 16-byte block
// and across the borders between them. The definition is held to the same table, so it is itself
// tested before the random test relies on it.
TEST(Utf8Test, ChecksASequenceAtEveryPlaceOfTheAsciiBlocks) {
    struct Case {
        std::string_view bytes;
        bool valid;
    };
    const Case cases[] = {
        {"\xC3\xA9", true},          // é
        {"\xE2\x82\xAC", true},      // €
        {"\xF0\x9F\x98\x80", true},  // an emoji
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xED\x9F\xBF", true},      // U+D7FF
        {"\x80", false},             // a lone continuation byte
        {"\xFF", false},
        {"\xC3", false},  // cut short
        {"\xE2\x82", false},
        {"\xF0\x9F\x98", false},
        {"\xC0\xAF", false},  // overlong
        {"\xC1\xBF", false},
        {"\xE0\x80\xAF", false},
        {"\xF0\x80\x80\xAF", false},
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xC3\xA9\xE9", false},  // a Windows-1252 é after a good one
    };
    for (const Case& c : cases) {
        for (std::size_t before = 0; before <= 40; ++before) {
            // With nothing after it, a cut sequence meets the end of the text. With anything after
            // it, it meets a letter where a continuation byte should be, which is another way to
            // fail.
            for (std::size_t after : {0, 1, 7, 8, 9, 15, 16, 17, 31}) {
                const std::string text =
                    std::string(before, 'a') + std::string(c.bytes) + std::string(after, 'b');
                SCOPED_TRACE(testing::PrintToString(text));
                ASSERT_EQ(isValidUtf8(text), c.valid);
                ASSERT_EQ(isUtf8ByDefinition(text), c.valid);
            }
        }
    }
}

TEST(Utf8Test, AgreesWithTheDefinitionOnRandomBytes) {
    // Mostly ASCII with now and then a byte of a sequence, good or bad.
    const unsigned char rare[] = {0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xC3, 0xDF, 0xE0,
                                  0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0xA9, 0x82};
    std::mt19937 random(1252);
    int valid = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text(random() % 70, 'a');
        // About a quarter of the texts get no rare byte and stay pure ASCII. The others get up to
        // three, which seldom line up into a good sequence.
        const int rareBytes = static_cast<int>(random() % 4);
        // An empty text has no place to put a byte, and the remainder by its size would divide by
        // zero.
        for (int k = 0; k < rareBytes && !text.empty(); ++k)
            text[random() % text.size()] = static_cast<char>(rare[random() % std::size(rare)]);
        SCOPED_TRACE(testing::PrintToString(text));
        ASSERT_EQ(isValidUtf8(text), isUtf8ByDefinition(text));
        valid += isValidUtf8(text) ? 1 : 0;
    }
    // Both answers come up often.
    EXPECT_GT(valid, 2000);
    // Were nearly all texts valid, or nearly all invalid, a check that gave one fixed answer would
    // almost agree with the definition.
    EXPECT_LT(valid, 18000);
}

TEST(ItemWriterTest, WritesNumbersPlainTextsQuotedWithCrLf) {
    ItemWriter w;
    // Commas stand between items and not before a line end. An empty text is written as a pair of
    // quotes, which keeps it apart from a blank line.
    w.integer(7).text("Ann, Lee").integer(0).endLine().number(4800).endLine().text("").endLine();
    EXPECT_EQ(w.bytes(), "7,\"Ann, Lee\",0\r\n4800\r\n\"\"\r\n");
    EXPECT_EQ(formatFileNumber(1600.5), "1600.5");
}

// Lines of integers written from an array with a stride are the lines integer().endLine()
// writes, also after an item on the line and past the room reserved.
TEST(ItemWriterTest, WritesLinesOfIntegersFromAnArrayAsOneByOne) {
    const std::vector<int> cells = {0,     1,      9,    10,  99,      100,     999,
                                    1000,  -1,     -999, 344, 32767,   -32768,  7,
                                    65536, 123456, 2,    3,   INT_MAX, INT_MIN, 0};
    for (std::size_t stride : {std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
        SCOPED_TRACE(stride);
        // Rounded up, so a partial last step still counts. The 21 cells give 21, 7 and 3 lines for
        // the strides 1, 3 and 7, and the last index used stays inside the array.
        const std::size_t count = (cells.size() + stride - 1) / stride;
        ItemWriter lines;
        ItemWriter oneByOne;
        lines.reserve(4);
        // This item leaves the line open, so the first integer written by integerLines() needs a
        // comma before it.
        lines.text("x");
        oneByOne.text("x");
        for (int pass = 0; pass < 50; ++pass) {
            lines.integerLines(cells.data(), count, stride);
            for (std::size_t i = 0; i < count; ++i) oneByOne.integer(cells[i * stride]).endLine();
        }
        // A count of 0 must write nothing, not even a line end. The 5 then starts a line of its
        // own without a comma.
        lines.integerLines(cells.data(), 0, stride).integer(5).endLine();
        oneByOne.integer(5).endLine();
        EXPECT_EQ(lines.take(), oneByOne.take());
    }
}

TEST(ItemWriterTest, WritesEveryIntegerAsItsDecimalTextPastTheReservedRoom) {
    // The values sit on both sides of the places where the number of digits changes. LLONG_MIN is
    // a case of its own: its magnitude does not fit a long long, so it cannot simply be negated
    // and written as a positive number.
    const long long values[] = {0,
                                1,
                                9,
                                10,
                                99,
                                100,
                                999,
                                1000,
                                1001,
                                -1,
                                -9,
                                -10,
                                -999,
                                -1000,
                                32767,
                                -32768,
                                65536,
                                1000000000000,
                                -1000000000000,
                                1000000000000000,
                                1000000000000000000,
                                LLONG_MAX,
                                LLONG_MIN};
    ItemWriter w;
    w.reserve(10);
    std::string expected;
    for (int line = 0; line < 300; ++line) {
        for (std::size_t k = 0; k < std::size(values); ++k) {
            // On even lines a text comes before every fourth integer, including the first, so
            // integers follow both a text and another integer.
            if (k % 4 == 0 && line % 2 == 0) {
                w.text("a");
                expected += "\"a\",";
            }
            // The starting value shifts by one on each line. Over 300 lines each of the 23 values
            // takes each position, so the buffer's growth meets numbers of different lengths.
            w.integer(values[(k + static_cast<std::size_t>(line)) % std::size(values)]);
            expected +=
                std::to_string(values[(k + static_cast<std::size_t>(line)) % std::size(values)]);
            if (k + 1 < std::size(values)) expected += ',';
        }
        w.endLine();
        expected += "\r\n";
        // What is written so far can be looked at in between.
        if (line % 97 == 0) {
            // Looking at the bytes must not end or change the writing, which goes on after this
            // for the remaining lines.
            ASSERT_EQ(w.bytes(), expected);
        }
    }
    EXPECT_EQ(w.take(), expected);
    // A writer taken from starts again empty.
    w.integer(5).integer(-5).endLine();
    // No comma or text may be left over from before take().
    EXPECT_EQ(w.bytes(), "5,-5\r\n");
}

}  // namespace
}  // namespace quorvane
