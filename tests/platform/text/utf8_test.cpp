/*
 * Decodes a table of valid and malformed byte strings and compares the code points, to fix how
 * many replacement characters a broken sequence yields.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedPieceOnce) {
    constexpr char32_t R = kReplacementCharacter;
    // A truncated but so far valid prefix counts as one piece, so E2 82 gives one replacement. In
    // E0 80 80 the second byte is already not allowed after E0, so the three bytes are replaced
    // separately.
    const struct {
        const char* name;
        std::string_view bytes;
        std::u32string expected;
    } cases[] = {
        {"ascii", "Score 42", U"Score 42"},
        {"two_to_four_bytes", "\xC3\xA9\xC3\x97\xE2\x80\xA6\xF0\x9F\x98\x80",
         U"\u00E9\u00D7\u2026\U0001F600"},
        {"stray_continuation",
         "a\x80"
         "b",
         {U'a', R, U'b'}},
        {"bad_lead_bytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
        {"overlong_two_bytes", "\xC1\xBF", {R, R}},
        {"overlong_three_bytes", "\xE0\x80\x80", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past_max_codepoint", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"truncated_then_valid", "\xE2\x82x", {R, U'x'}},
        {"truncated_at_end", "ok\xF0\x9F\x98", {U'o', U'k', R}},
        {"nul_is_a_character", std::string_view("a\0b", 3), {U'a', 0, U'b'}},
        {"empty", "", U""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode_utf8(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace platform
