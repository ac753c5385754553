/*
 * Turns stored text into values and back, and tells whether the text was changed in between.
 * parse_pref_text runs a Reader, a recursive-descent JSON reader with a single position, which
 * puts values and the first problem straight into the PrefText to be returned, so what was read
 * before a break survives it. format_pref_text writes the values through layout and appends a hash
 * of that same layout. The reader lays out what it kept and hashes it again, so layout and
 * check_of define the stored format: a change to their output makes texts already written read as
 * damaged.
 */
#include "platform/pref_text.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace platform {
namespace {

constexpr int kMaxDepth = 32;  // of lists and objects inside a value, which are skipped
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// The check is written twice: a flipped bit in one of its names turns that name into a value, which the
// other check then does not match.
constexpr std::string_view kCheckKeys[] = {"#check", "#check2"};

// These names are reserved for the check: layout leaves them out and the reader never stores them
// as values, so a preference under either name would not be written.
bool is_check_key(std::string_view key) {
    return key == kCheckKeys[0] || key == kCheckKeys[1];
}

// The length of the UTF-8 sequence that starts at text[at], or 0 when it is not a valid one.
std::size_t utf8_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

// Packs six bits into each trailing byte, the high bits first. U+00E9 takes the second branch:
// 0xE9 >> 6 is 3, giving C3, and the low six bits, 0x29, give A9. The caller must pass no lone
// surrogate, which would come out as invalid UTF-8; escape refuses those first.
void append_utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Copies well-formed UTF-8 as it stands and escapes only what JSON demands, so a given value has
// one spelling, on which the check depends.
void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const std::size_t length = utf8_length(text, at);
            // Only the one bad byte is replaced and the scan resumes at the next, so valid text
            // after it is kept.
            if (length == 0) {
                out += kReplacement;
                ++at;
            } else {
                out.append(text.substr(at, length));
                at += length;
            }
            continue;
        }
        ++at;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// The members as the writer lays them out, without the check.
std::string layout(const PrefValues& values) {
    std::string out = "{";
    const char* separator = "\n  ";
    // The map is sorted by key, so equal values give equal text in whatever order they were set or
    // read.
    for (const auto& [key, value] : values) {
        if (is_check_key(key)) continue;
        out += separator;
        separator = ",\n  ";
        append_quoted(out, key);
        out += ": ";
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            out += std::to_string(*number);
        } else {
            append_quoted(out, std::get<std::string>(value));
        }
    }
    out += out.size() == 1 ? "}\n" : "\n}\n";
    return out;
}

// 64-bit FNV-1a of the laid-out values, in hex: against damage, not against a player who edits.
std::string check_of(const PrefValues& values) {
    // The hash covers the values laid out afresh and not the bytes of the file, so other spacing
    // or another order of members in the text does not upset it.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : layout(values)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    std::string out(16, '0');
    // Fills from the right, lowest four bits first, so leading zeros stay and the check is 16
    // digits long.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        out[static_cast<std::size_t>(i)] = "0123456789abcdef"[hash & 15];
    return out;
}

// A value as it was read, before it is judged.
struct Token {
    enum class Kind { integer, too_wide, fraction, string, other };
    Kind kind = Kind::other;
    std::int32_t integer = 0;
    std::string text;
    const char* other = "";  // what an "other" value is, for the message
};

// The reading methods return false once the syntax breaks, having noted why, and their callers
// pass that up at once; true means that at_ stands just past what was read. A value that is well
// formed but unacceptable is not a break: keep notes it and reading goes on. The text, the types
// and the output are held by view or reference and must outlive the reader.
class Reader {
  public:
    Reader(std::string_view text, const PrefTypes& types, PrefText& out)
        : s_(text), types_(types), out_(out) {}

    void read() {
        if (s_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
        skip_space();
        if (at_end()) return note("it is empty");
        if (s_[at_] != '{') return note("the top level is not an object");
        ++at_;
        skip_space();
        if (!at_end() && s_[at_] == '}') {
            ++at_;
        } else if (!members()) {
            return;
        }
        skip_space();
        if (!at_end()) note("text follows the object at byte " + std::to_string(at_));
        // Reached only when the object closed, since a break has already left the values
        // incomplete. Each check found must match; with none the loop does nothing, and text
        // written by hand stays intact.
        for (const std::string& check : checks_)
            if (check != check_of(out_.values)) note("its check does not match its values");
    }

  private:
    // The members of the top-level object, up to and including its closing brace. False on a break.
    bool members() {
        // Nothing here accepts a closing brace after a comma, so {"a": 1,} breaks where the next
        // key should be.
        for (;;) {
            skip_space();
            if (at_end()) return cut();
            if (s_[at_] != '"') return unexpected("a key");
            std::string key;
            if (!string(key)) return false;
            skip_space();
            if (at_end()) return cut();
            if (s_[at_] != ':') return unexpected("':'");
            ++at_;
            skip_space();
            Token value;
            if (!this->value(value)) return false;
            // Remembers where the value ended, so that a text ending right on its last digit can
            // be told from one with space after it: "12" at the end is dropped, "12 " is kept.
            const std::size_t value_end = at_;
            skip_space();
            if (at_end()) {
                // A cut right after a number may have taken digits with it; a space or a quote may not.
                if (value.kind == Token::Kind::string || at_ > value_end) keep(key, std::move(value));
                return cut();
            }
            const char next = s_[at_];
            if (next != ',' && next != '}') return unexpected("',' or '}'");
            ++at_;
            keep(key, std::move(value));
            if (next == '}') return true;
        }
    }

    bool value(Token& out) {
        if (at_end()) return cut();
        const char c = s_[at_];
        if (c == '"') {
            out.kind = Token::Kind::string;
            return string(out.text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) return number(out);
        // These names are only for the message; skip_value decides whether the text is well
        // formed. Another first character leaves the name empty, but skip_value refuses it, so
        // keep never sees that case.
        out.kind = Token::Kind::other;
        if (c == '[') out.other = "a list";
        if (c == '{') out.other = "an object";
        if (c == 't' || c == 'f') out.other = "a boolean";
        if (c == 'n') out.other = "null";
        return skip_value(0);
    }

    bool number(Token& out) {
        bool negative = false;
        if (s_[at_] == '-') {
            negative = true;
            ++at_;
        }
        if (at_end()) return cut();
        if (!digit(s_[at_])) return unexpected("a digit");
        // Up to 2^31 in magnitude; wider is only remembered as too wide.
        constexpr std::int64_t kLimit = std::int64_t{1} << 31;
        std::int64_t magnitude = 0;
        bool wide = false;
        // JSON allows no leading zeros: in 012 the number ends after the 0, and the caller then
        // stops at the 1.
        if (s_[at_] == '0') {
            ++at_;
        } else {
            while (!at_end() && digit(s_[at_])) {
                // Digits stop being added once the limit is passed, so magnitude stays within
                // about ten times 2^31 and cannot overflow 64 bits however long the number is.
                if (!wide) magnitude = magnitude * 10 + (s_[at_] - '0');
                if (magnitude > kLimit) wide = true;
                ++at_;
            }
        }
        bool fraction = false;
        if (!at_end() && s_[at_] == '.') {
            fraction = true;
            ++at_;
            if (!digits()) return false;
        }
        if (!at_end() && (s_[at_] == 'e' || s_[at_] == 'E')) {
            fraction = true;
            ++at_;
            if (!at_end() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
            if (!digits()) return false;
        }
        if (fraction) {
            out.kind = Token::Kind::fraction;
        } else if (wide || (!negative && magnitude == kLimit)) {
            out.kind = Token::Kind::too_wide;
        } else {
            out.kind = Token::Kind::integer;
            // -2147483648 fits and arrives here; the positive number equals the limit and was
            // turned away above. Negating in 64 bits, before the cast, avoids overflow.
            out.integer = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
        }
        return true;
    }

    // One or more digits.
    bool digits() {
        if (at_end()) return cut();
        if (!digit(s_[at_])) return unexpected("a digit");
        while (!at_end() && digit(s_[at_])) ++at_;
        return true;
    }

    // A string from its opening quote, unescaped into out.
    bool string(std::string& out) {
        ++at_;
        for (;;) {
            if (at_end()) return cut();
            const char c = s_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return unexpected("text or '\"'");
            if (c == '\\') {
                if (!escape(out)) return false;
                continue;
            }
            const std::size_t length = utf8_length(s_, at_);
            if (length == 0) return unexpected("UTF-8 text");
            out.append(s_.substr(at_, length));
            at_ += length;
        }
    }

    bool escape(std::string& out) {
        ++at_;
        if (at_end()) return cut();
        const char c = s_[at_++];
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                --at_;
                return unexpected("an escape");
        }
        std::uint32_t code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return unexpected("a first surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (at_end()) return cut();
            if (s_[at_] != '\\') return unexpected("a second surrogate");
            if (++at_ == s_.size()) return cut();
            if (s_[at_] != 'u') return unexpected("a second surrogate");
            ++at_;
            std::uint32_t low = 0;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return unexpected("a second surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(out, code);
        return true;
    }

    // Adds to the code it is given, so callers pass 0. Both cases of letter are read, though the
    // writer uses lower case: 00e9 runs 0, 0, 14, then 14 * 16 + 9 = 233.
    bool hex4(std::uint32_t& code) {
        for (int k = 0; k < 4; ++k) {
            if (at_end()) return cut();
            const char c = s_[at_];
            int v = -1;
            if (c >= '0' && c <= '9') v = c - '0';
            if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            if (v < 0) return unexpected("a hex digit");
            code = code * 16 + static_cast<std::uint32_t>(v);
            ++at_;
        }
        return true;
    }

    // Any JSON value, read only to get past it.
    bool skip_value(int depth) {
        if (at_end()) return cut();
        const char c = s_[at_];
        if (c == '"') {
            std::string ignored;
            return string(ignored);
        }
        if (c == '-' || digit(c)) {
            Token ignored;
            return number(ignored);
        }
        // The first letter settles the word, and each further letter must match. What follows is
        // left to the caller: truex passes here and is stopped at the x.
        for (std::string_view word : {"true", "false", "null"}) {
            if (c != word.front()) continue;
            for (char w : word) {
                if (at_end()) return cut();
                if (s_[at_] != w) return unexpected("a value");
                ++at_;
            }
            return true;
        }
        if (c != '[' && c != '{') return unexpected("a value");
        // Each level is one recursive call, so the limit bounds the stack that a damaged text can
        // use. Depth starts at 0, so 32 nested levels pass and a 33rd breaks the reading.
        if (depth >= kMaxDepth) return unexpected("a value nested less deeply");
        const char close = c == '[' ? ']' : '}';
        ++at_;
        skip_space();
        // The empty list or object is handled apart, because the loop below demands an element
        // first and so refuses a trailing comma.
        if (!at_end() && s_[at_] == close) {
            ++at_;
            return true;
        }
        for (;;) {
            skip_space();
            if (close == '}') {
                if (at_end()) return cut();
                if (s_[at_] != '"') return unexpected("a key");
                std::string ignored;
                if (!string(ignored)) return false;
                skip_space();
                if (at_end()) return cut();
                if (s_[at_] != ':') return unexpected("':'");
                ++at_;
                skip_space();
            }
            if (!skip_value(depth + 1)) return false;
            skip_space();
            if (at_end()) return cut();
            if (s_[at_] == close) {
                ++at_;
                return true;
            }
            if (s_[at_] != ',') return unexpected(close == ']' ? "',' or ']'" : "',' or '}'");
            ++at_;
        }
    }

    // Called once a value is known to be whole. Of two values under one key the later acceptable
    // one wins, but the text counts as damaged either way.
    void keep(const std::string& key, Token value) {
        if (!seen_.insert(key).second) note("\"" + key + "\" appears twice");
        if (is_check_key(key)) {
            if (value.kind != Token::Kind::string) return note("its check is not text");
            checks_.push_back(std::move(value.text));
            return;
        }
        const auto type = types_.find(key);
        // A key that types does not name may hold an integer or a string. A count is tested apart
        // because it too takes an integer, only not below 0.
        const auto expects = [&](PrefType t) { return type == types_.end() || type->second == t; };
        const bool count = type != types_.end() && type->second == PrefType::count;
        switch (value.kind) {
            case Token::Kind::integer:
                if (!expects(PrefType::integer) && !count)
                    return note("\"" + key + "\" holds a number, not text");
                if (count && value.integer < 0) return note("\"" + key + "\" holds a negative count");
                out_.values.insert_or_assign(key, value.integer);
                return;
            case Token::Kind::string:
                if (!expects(PrefType::string)) return note("\"" + key + "\" holds text, not a number");
                out_.values.insert_or_assign(key, std::move(value.text));
                return;
            case Token::Kind::too_wide:
                return note("\"" + key + "\" is outside 32 bits");
            case Token::Kind::fraction:
                return note("\"" + key + "\" holds a fraction");
            case Token::Kind::other:
                return note("\"" + key + "\" holds " + value.other);
        }
    }

    bool cut() {
        note("it is cut short");
        return false;
    }

    bool unexpected(const char* wanted) {
        if (at_end()) {
            note(std::string("the text ends where ") + wanted + " should be");
            return false;
        }
        const auto c = static_cast<unsigned char>(s_[at_]);
        std::string what;
        if (c >= 0x20 && c < 0x7F) {
            what = std::string("'") + static_cast<char>(c) + "'";
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            what = std::string("byte 0x") + kHex[c >> 4] + kHex[c & 15];
        }
        note(what + " at byte " + std::to_string(at_) + " where " + wanted + " should be");
        return false;
    }

    // Keeps the first problem only: a later one may be just its consequence, as when a value left
    // out makes the check fail too.
    void note(std::string problem) {
        if (out_.problem.empty()) out_.problem = std::move(problem);
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }
    bool at_end() const { return at_ >= s_.size(); }
    void skip_space() {
        while (!at_end() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) ++at_;
    }

    std::string_view s_;
    std::size_t at_ = 0;
    const PrefTypes& types_;
    PrefText& out_;
    // Holds check keys and rejected keys too, unlike the values, so a repeat is noticed even when
    // the first was left out.
    std::set<std::string, std::less<>> seen_;
    std::vector<std::string> checks_;  // as the file gives them
};

}  // namespace

PrefText parse_pref_text(std::string_view text, const PrefTypes& types) {
    PrefText out;
    Reader(text, types, out).read();
    return out;
}

std::string format_pref_text(const PrefValues& values) {
    std::string out = layout(values);
    // With no values there is nothing to check, and the comma written below would have no member
    // before it.
    if (out == "{}\n") return out;
    // The check goes last, inside the object: a reader that knows nothing of it sees one more key.
    out.resize(out.size() - 3);
    // The three characters just cut off are the line break, brace and line break that layout ends
    // with; they go back on after the checks. The hash is taken from the values, not from the text
    // built so far, so it does not cover itself.
    const std::string check = check_of(values);
    for (std::string_view key : kCheckKeys) {
        out += ",\n  \"";
        out += key;
        out += "\": \"" + check + "\"";
    }
    out += "\n}\n";
    return out;
}

}  // namespace platform
