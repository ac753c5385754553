/*
 * Turns script text into a quoted, printable form for messages: a tab becomes \x09, and long text
 * is cut with its full byte count added.
 */
#include "platform/script/excerpt.h"

namespace platform::script {

std::string excerpt(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (const char c : text.substr(0, kQuotedBytes)) {
        // A plain char may be negative, which would make the kHex index below negative too.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    out += "'";
    if (text.size() > kQuotedBytes) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace platform::script
