#pragma once
// A headless run's script: one command per line, words separated by spaces or tabs. Blank lines and
// lines whose first word starts with '#' are skipped.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::script {

struct ScriptLine {
    int number = 0;  // 1-based, in the file
    std::string command;
    std::vector<std::string> args;
    std::string rest;  // everything after the command, trimmed: for arguments that may hold spaces
};

struct Script {
    std::string name;  // the file, as it is named in messages
    std::vector<ScriptLine> lines;
};

struct ScriptError {
    int line = 0;  // 0: about the file as a whole
    std::string message;
};

// Bounds of a script from a file: a stray device or log file must not fill the memory.
constexpr std::size_t kMaxScriptBytes = 1 << 20;
constexpr std::size_t kMaxLineBytes = 4096;

Script parse_script(std::string_view text, std::string name);

// parse_script within the bounds above: nothing past them, with "FILE:LINE: message" in error.
std::optional<Script> read_script(std::string_view text, std::string name, std::string& error);

// read_script of a regular file (a device, a FIFO or a folder is refused unread). Nothing when the file
// cannot be read or breaks a bound, with the message in error.
std::optional<Script> load_script(const std::filesystem::path& path, std::string& error);

// "FILE:LINE: message", or "FILE: message" for the file as a whole.
std::string describe(const Script& script, const ScriptError& error);

}  // namespace platform::script
