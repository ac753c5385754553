/*
 * Reads a script file into numbered lines of words and formats errors that refer to them.
 * load_script takes in the whole file and hands its text to parse_script, which trims and splits
 * line by line. Skipped lines still count, so the numbers match the file. Whether a command exists
 * is not judged here.
 */
#include "platform/script/script.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform::script {
namespace {

// The carriage return is included so that trim removes it from files with CR LF line ends.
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
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

}  // namespace

Script parse_script(std::string_view text, std::string name) {
    Script script{std::move(name), {}};
    // Editors on some systems start a text file with a byte-order mark; it is not part of the first word.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    // The second condition lets an empty text through once, as a blank line that is skipped. A
    // final newline leaves the text empty and adds no further line.
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> all = words(line);
        ScriptLine parsed;
        parsed.number = number;
        parsed.command = std::move(all.front());
        parsed.args.assign(std::make_move_iterator(all.begin() + 1), std::make_move_iterator(all.end()));
        // Cut from the line rather than joined from args, so inner spacing survives: "say a   b"
        // gives args "a" and "b" but rest "a   b". The trimmed line starts with the command, so
        // its length is the right offset.
        parsed.rest = std::string(trim(line.substr(parsed.command.size())));
        script.lines.push_back(std::move(parsed));
    }
    return script;
}

std::optional<Script> load_script(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // Some systems let a folder be opened and fail at the first read, so it is caught here. With
    // ec nothing is thrown, and a missing path goes on to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = path.string() + ": is a folder, not a script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot open the script (" + std::generic_category().message(errno) + ")";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path.string() + ": cannot read the script";
        return std::nullopt;
    }
    return parse_script(text.str(), path.string());
}

std::string describe(const Script& script, const ScriptError& error) {
    if (error.line <= 0) return script.name + ": " + error.message;
    return script.name + ":" + std::to_string(error.line) + ": " + error.message;
}

}  // namespace platform::script
