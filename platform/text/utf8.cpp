/*
 * Decodes UTF-8 one character at a time, and decode_utf8 simply repeats next_codepoint until the
 * text runs out. Each call moves the index forward by at least one byte, even on bad input, so
 * such loops always end.
 */
#include "platform/text/utf8.h"

namespace platform {
namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    // A character takes at least one byte, so the byte count is an upper limit and the string
    // never regrows.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(next_codepoint(text, i));
    return out;
}

// The index must be below text.size() on entry, since the lead byte is read without a check.
char32_t next_codepoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // Sequence length and the allowed range of the second byte (which rules out overlong forms,
    // surrogates and values past U+10FFFF before any further byte is read).
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the last branch with
    // stray continuation bytes and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++i;
        return kReplacementCharacter;
    }
    std::size_t next = i + 1;
    bool valid = true;
    for (int k = 1; k < length; ++k, ++next) {
        const auto byte = next < text.size() ? static_cast<unsigned char>(text[next]) : 0;
        const bool in_range = k == 1 ? (byte >= low && byte <= high) : is_continuation(byte);
        if (next >= text.size() || !in_range) {
            valid = false;
            break;
        }
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        value = (value << 6) | (byte & 0x3F);
    }
    // After a failure next is still on the rejected byte, so E2 82 41 gives one U+FFFD and then
    // the letter A.
    i = next;
    return valid ? value : kReplacementCharacter;
}

}  // namespace platform
