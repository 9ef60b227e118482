// Text from outside (files, the store, the command line): JSON read with a nesting limit in one pass, and
// outside text quoted in a log line kept to one readable line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

std::string nested(int depth, const std::string& inside = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inside +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(ParseJson, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        const char* what;
        std::string text;
        bool taken;
    } cases[] = {
        {"the limit", nested(kMaxJsonDepth), true},
        {"one past it", nested(kMaxJsonDepth + 1), false},
        {"objects and lists alike", nested(kMaxJsonDepth - 1, R"({"a": 1})"), true},
        {"objects and lists alike, one past", nested(kMaxJsonDepth, R"({"a": 1})"), false},
        {"brackets inside a string", nested(3, "\"" + std::string(500, '[') + "\""), true},
        {"an escaped quote keeps the string open", nested(3, R"("\"[[[[[[[[")"), true},
        {"an escaped backslash ends before the quote", "[\"\\\\\", " + nested(kMaxJsonDepth) + "]", false},
    };
    for (const auto& c : cases) {
        std::string why;
        nlohmann::json j = parseJson(c.text, &why);
        EXPECT_EQ(!j.is_discarded(), c.taken) << c.what << ": " << why;
    }
    std::string why;
    parseJson(nested(200), &why);
    EXPECT_EQ(why, "nested deeper than 64 levels");
}

TEST(ParseJson, ALongListOfSmallObjectsIsReadWhole) {
    // As big as a large record or a long input script; the benchmark follows the cost of its length.
    std::string text = "[";
    for (int i = 0; i < 300000; ++i)
        text += (i ? ",{\"t\":" : "{\"t\":") + std::to_string(i) + ",\"tap\":\"A\"}";
    text += "]";
    nlohmann::json j = parseJson(text);
    ASSERT_TRUE(j.is_array());
    EXPECT_EQ(j.size(), 300000u);
    EXPECT_EQ(j.back()["t"], 299999);
    nlohmann::ordered_json ordered = parseOrderedJson(R"({"b": 1, "a": 2})");
    EXPECT_EQ(ordered.dump(), R"({"b":1,"a":2})");
}

TEST(LogText, OutsideTextIsOneReadableLine) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain ascii", "plain ascii"},
        {"line\nbreak\r\ttab", "line\\nbreak\\r\\ttab"},
        {std::string("nul\0bell\a esc\x1b[31m del\x7f", 23), "nul\\x00bell\\x07 esc\\x1b[31m del\\x7f"},
        {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80",
         "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80"},
        {"raw \xff\xfe bytes", "raw \\xff\\xfe bytes"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},            // a character cut short
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},  // a slash in disguise
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(log::printable(c.text), c.shown);

    EXPECT_EQ(log::shortened("short", 10), "short");
    EXPECT_EQ(log::shortened(std::string(20, 'a'), 10), "aaaaaaaaaa... (20 bytes)");
    // Never in the middle of a character.
    EXPECT_EQ(log::shortened("abcdefghi\xe2\x82\xac", 10), "abcdefghi... (12 bytes)");
}

}  // namespace
