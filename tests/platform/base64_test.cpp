// Base64 in both forms: every length goes there and back, known texts are as the standard gives them, and
// a decoder takes only the one text each byte string has.

#include "platform/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(Base64, EveryLengthRoundTripsInBothForms) {
    std::vector<std::uint8_t> bytes;
    for (int n = 0; n < 12; ++n) {
        const std::string url = platform::base64url_encode(bytes);
        EXPECT_EQ(url.find_first_of("+/="), std::string::npos) << url;
        EXPECT_EQ(platform::base64url_decode(url), bytes) << url;
        const std::string standard = platform::base64_encode(bytes);
        EXPECT_EQ(standard.size() % 4, 0u) << standard;
        EXPECT_EQ(platform::base64_decode(standard), bytes) << standard;
        bytes.push_back(static_cast<std::uint8_t>(0xf0 + n * 7));
    }
}

TEST(Base64, TheStandardFormIsPaddedWithItsOwnAlphabet) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    const Case cases[] = {
        {{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"}, {{0xfb, 0xff}, "+/8="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::base64_encode(c.bytes), c.text);
        EXPECT_EQ(platform::base64_decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, ADecoderRefusesEveryOtherText) {
    // "AF" and "Zm==" have bits past their last byte.
    for (const char* bad : {"A", "AB=C", "AB+C", "AB/C", "A B", "AB\nC", "AF"})
        EXPECT_FALSE(platform::base64url_decode(bad)) << bad;
    for (const char* bad :
         {"Zg", "Zg=", "Zg=A", "Z===", "====", "Zm==", "-_8=", "Zm8=Zm8=", "Zm9v\n", " Zm9v"})
        EXPECT_FALSE(platform::base64_decode(bad)) << bad;
}

}  // namespace
