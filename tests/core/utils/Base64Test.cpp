// Base64 text of bytes: the padding rule, round trips and texts that are not Base64.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/Base64.h"
#include "platform/Log.h"

using namespace zentrel;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(Base64, PadsToFourCharactersAndDecodesBack) {
    struct Case {
        std::string bytes, text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFF\xFE\x00\x80", 4), "//4AgA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64::encode(bytesOf(c.bytes)), c.text) << c.bytes;
        auto back = base64::decode(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, bytesOf(c.bytes)) << c.text;
    }
    // Every byte value survives.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(base64::decode(base64::encode(all)), all);
}

TEST(Base64, UnpaddedAndShortTextsDropTheBitsThatFillNoByte) {
    EXPECT_EQ(base64::decode("Zg"), bytesOf("f"));
    EXPECT_EQ(base64::decode("Zm8"), bytesOf("fo"));
    EXPECT_EQ(base64::decode("Z"), std::vector<uint8_t>{});
    EXPECT_EQ(base64::decode("="), std::vector<uint8_t>{});
}

TEST(Base64, ACharacterOutsideTheAlphabetDecodesNothingAndIsLogged) {
    platform::LogCapture log;
    EXPECT_FALSE(base64::decode("Zm9v!mFy"));
    EXPECT_TRUE(log.contains("character 33 at position 4"));
    EXPECT_FALSE(base64::decode("Z=m9v"));  // padding inside the text
    // Only the last two characters are looked at for padding: "=" there ends the text early.
    EXPECT_EQ(base64::decode("Zm=v"), bytesOf("f"));
    EXPECT_FALSE(base64::decode(std::string("Zm\0v", 4)));
    EXPECT_FALSE(base64::decode("Zm9v\n"));
}

}  // namespace
