/*
 * Reads a script from a file and cuts it into numbered lines of words. load_script turns away
 * folders, devices and the like and reads a bounded number of bytes; read_script checks the size
 * of the whole and of each line; parse_script then does the splitting and reports no errors.
 * Whether a command exists or its arguments fit is not decided here.
 */
#include "platform/script/script.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace platform::script {
namespace {

// '\n' is absent because parse_script cuts lines at it first. '\r' is present, so a line that ends
// in CR LF loses its CR when trimmed.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_space(s[i])) ++i;
        std::size_t start = i;
        while (i < s.size() && !is_space(s[i])) ++i;
        // After trailing blanks start equals i, and no empty word is added.
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

// Opening a FIFO waits for a writer, and a device may never end: only a plain file is read.
const char* unreadable_kind(std::filesystem::file_type type) {
    using Kind = std::filesystem::file_type;
    switch (type) {
        case Kind::directory:
            return "a folder";
        case Kind::fifo:
            return "a FIFO";
        case Kind::socket:
            return "a socket";
        case Kind::character:
        case Kind::block:
            return "a device";
        case Kind::unknown:
            return "a file of an unknown kind";
        // A regular file passes, and so does a missing one: opening it then fails with the
        // system's reason in the message.
        default:
            return nullptr;
    }
}

}  // namespace

Script parse_script(std::string_view text, std::string name) {
    Script script{std::move(name), {}};
    // Editors on some systems start a text file with a byte-order mark; it is not part of the first word.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t end = text.find('\n');
        // On a last line without a newline end is npos: substr takes all that is left, and text
        // becomes empty, which ends the loop.
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> all = words(line);
        ScriptLine parsed;
        parsed.number = number;
        // The line is trimmed and not empty, so there is at least one word.
        parsed.command = std::move(all.front());
        parsed.args.assign(std::make_move_iterator(all.begin() + 1), std::make_move_iterator(all.end()));
        // The line starts with the command, so its length is where the rest begins. "press Play
        // again" gives the args "Play" and "again", but a rest of "Play  again" with both inner
        // spaces.
        parsed.rest = std::string(trim(line.substr(parsed.command.size())));
        script.lines.push_back(std::move(parsed));
    }
    return script;
}

std::optional<Script> read_script(std::string_view text, std::string name, std::string& error) {
    auto refuse = [&](std::string_view read, const std::string& message) {
        const auto line = std::count(read.begin(), read.end(), '\n') + 1;
        error = name + ":" + std::to_string(line) + ": " + message;
        return std::nullopt;
    };
    if (text.size() > kMaxScriptBytes)
        return refuse(text.substr(0, kMaxScriptBytes), "the script goes on past " +
                                                           std::to_string(kMaxScriptBytes) +
                                                           " bytes, more than a script may hold");
    for (std::size_t start = 0; start < text.size();) {
        // With no newline left, find returns npos, the largest size, and min turns that into the
        // end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end - start > kMaxLineBytes)
            return refuse(text.substr(0, start),
                          "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        start = end + 1;
    }
    return parse_script(text, std::move(name));
}

std::optional<Script> load_script(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const char* refused = unreadable_kind(std::filesystem::status(path, ec).type());
    if (refused) {
        error = path.string() + ": is " + refused + ", not a script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot open the script (" + std::generic_category().message(errno) + ")";
        return std::nullopt;
    }
    // One byte past the bound is enough to know that the file breaks it.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case; bad()
    // reports a failed read, and gcount below tells how many bytes came.
    if (in.bad()) {
        error = path.string() + ": cannot read the script";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    return read_script(text, path.string(), error);
}

std::string describe(const Script& script, const ScriptError& error) {
    if (error.line <= 0) return script.name + ": " + error.message;
    return script.name + ":" + std::to_string(error.line) + ": " + error.message;
}

}  // namespace platform::script
