#include <gtest/gtest.h>

#include "platform/TextFile.h"

namespace quorvane {
namespace {

TEST(ItemReaderTest, ReadsItemsAcrossEveryLineEnd) {
    for (const char* text : {"1,\"a,b\"\r\n\r\n\"\"\r\n-7\r\n", "1,\"a,b\"\n\n\"\"\n-7\n",
                             "1,\"a,b\"\r\r\"\"\r-7\r", "1,\"a,b\"\r\n\n\"\"\r-7"}) {
        SCOPED_TRACE(text);
        ItemReader reader(text);
        EXPECT_EQ(reader.readInt(), 1);
        EXPECT_EQ(reader.readText(), "a,b");
        EXPECT_EQ(reader.readText(), "");
        EXPECT_EQ(reader.readText(), "");
        EXPECT_EQ(reader.readInt(), -7);
        EXPECT_TRUE(reader.atEnd());
        EXPECT_EQ(reader.readInt(), std::nullopt);
    }
}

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

TEST(ItemWriterTest, WritesNumbersPlainTextsQuotedWithCrLf) {
    ItemWriter w;
    w.integer(7).text("Ann, Lee").integer(0).endLine().number(4800).endLine().text("").endLine();
    EXPECT_EQ(w.bytes(), "7,\"Ann, Lee\",0\r\n4800\r\n\"\"\r\n");
    EXPECT_EQ(formatFileNumber(1600.5), "1600.5");
}

}  // namespace
}  // namespace quorvane
