/*
 * Converts bytes to base64 text and back by shifting them through a small bit buffer, six bits to
 * a character. The URL-safe pair does the conversion. The standard pair wraps it, swapping two
 * characters and handling the padding, so the checks in base64url_decode also apply to
 * base64_decode.
 */
#include "platform/base64.h"

namespace platform {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int value_of(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

}  // namespace

std::string base64url_encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // The length rounded up: 1 byte gives (4 + 2) / 3 = 2 characters, 3 bytes give 4.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::uint8_t byte : bytes) {
        // At most 4 unwritten bits wait here, so 12 are in use after the shift; older ones falling
        // off the top do no harm.
        bits = (bits << 8) | byte;
        count += 8;
        while (count >= 6) {
            count -= 6;
            text.push_back(kAlphabet[(bits >> count) & 63]);
        }
    }
    // Left-over bits are padded with zeros on the right: the byte 0x66 gives 25 ('Z') and leaves
    // binary 10, which becomes 100000, 32 ('g').
    if (count > 0) text.push_back(kAlphabet[(bits << (6 - count)) & 63]);
    return text;
}

std::optional<std::vector<std::uint8_t>> base64url_decode(std::string_view text) {
    // One character left over holds no whole byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int value = value_of(c);
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> count) & 0xff));
        }
    }
    // The bits past the last byte must be zero, so that each byte string has one text.
    if ((bits & ((1u << count) - 1)) != 0) return std::nullopt;
    return bytes;
}

std::string base64_encode(std::span<const std::uint8_t> bytes) {
    std::string text = base64url_encode(bytes);
    for (char& c : text) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    // The outer remainder adds nothing to a whole group: length 2 gets two '=', 3 gets one, 4
    // none.
    text.append((4 - text.size() % 4) % 4, '=');
    return text;
}

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    std::string url(text.substr(0, text.size() - padding));
    for (char& c : url) {
        // Refused before the swap, since base64url_decode would accept them.
        if (c == '-' || c == '_') return std::nullopt;
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    // Whole groups but for the padding, so "Zg" without its "==" and "Zg=A" are refused above or here.
    return base64url_decode(url);
}

}  // namespace platform
