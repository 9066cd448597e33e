#include <gtest/gtest.h>

#include <string>

#include "platform/sys/big5.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

}  // namespace

TEST(Big5, KnownTextsHaveTheirBig5Bytes) {
    struct Case {
        const char* utf8;
        std::string big5;
    } cases[] = {
        {"太陽", "\xA4\xD3\xB6\xA7"},
        {"北極", "\xA5\x5F\xB7\xA5"},
        {"仙女座", "\xA5\x50\xA4\x6B\xAE\x79"},
        {"【Solvane】", "\xA1\x69Solvane\xA1\x6A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sys::Utf8ToBig5(c.utf8), c.big5) << c.utf8;
        EXPECT_EQ(sys::Big5ToUtf8(c.big5), c.utf8) << c.utf8;
    }
}

TEST(Big5, ProgramTextsSurviveARoundTrip) {
    const char* texts[] = {
        "正在建立【Sferion】，請稍待..........",
        "正在尋找【電子星座盤】操作盤的說明，請稍待..........",
        "【Sferion】操作盤",
        "無此功能！",
        "天狼星",
        "北極星",
        "設定螢幕解析度以及色彩數失敗.\n%s",
        "台灣:台北/Taiwan:Taipei/25.08/-121.53/-8",
        "",
    };
    for (const char* text : texts) {
        std::string big5 = sys::Utf8ToBig5(text);
        EXPECT_EQ(big5.find('?'), std::string::npos) << text;
        EXPECT_EQ(sys::Big5ToUtf8(big5), text) << text;
    }
}

TEST(Big5, BrokenBig5IsReplacedVisiblyAndTheRestKept) {
    // A lead byte before a digit (no trail byte), a byte Big5 never uses, and a lead byte
    // cut off at the end of the text.
    std::string broken = std::string("\xA4\xD3") + "\xA4" + "12" + "\xFF" + "\xB6\xA7" + "\xA5";
    std::string out = sys::Big5ToUtf8(broken);
    EXPECT_EQ(out.substr(0, 3), "太");
    EXPECT_NE(out.find(kReplacement), std::string::npos);
    EXPECT_NE(out.find("12"), std::string::npos) << out;
    EXPECT_NE(out.find("陽"), std::string::npos) << out;
    EXPECT_EQ(out.substr(out.size() - 3), kReplacement) << "the cut-off lead byte must show";
    EXPECT_TRUE(sys::IsValidUtf8(out));
}

TEST(Big5, EmbeddedZeroBytesAreKept) {
    std::string big5("\xA4\xD3\0\xB6\xA7", 5);
    std::string out = sys::Big5ToUtf8(big5);
    EXPECT_EQ(out, std::string("太\0陽", 7));
}

TEST(Big5, UnencodableAndMalformedUtf8BecomeQuestionMarks) {
    // An emoji has no Big5 code; 0xFF is no UTF-8; 0xE5 0xA4 is a cut-off sequence.
    std::string out = sys::Utf8ToBig5(
        "太\xF0\x9F\x98\x80陽\xFF"
        "x\xE5\xA4");
    EXPECT_EQ(out, "\xA4\xD3?\xB6\xA7?x?");
}

TEST(Big5, Utf8Validation) {
    EXPECT_TRUE(sys::IsValidUtf8("細明體 abc"));
    EXPECT_FALSE(sys::IsValidUtf8("\xB2\xD3\xA9\xFA"));  // Big5 bytes of 細明
    EXPECT_FALSE(sys::IsValidUtf8("\xC0\xAF"));          // overlong slash
    EXPECT_FALSE(sys::IsValidUtf8("\xED\xA0\x80"));      // surrogate
}
