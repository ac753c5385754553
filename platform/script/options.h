#pragma once
// The command line of a scripted run:
//   --headless --script FILE [--seed N] [--prefs PATH] [--dt S] [--size WxH] [--record FILE] [--date
//   YYYY-MM-DD] [--challenge TEXT] [--server URL]

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/script/runner.h"

namespace platform::script {

struct RunOptions {
    bool headless = false;
    std::filesystem::path script;  // empty: no script given
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> prefs;   // a preference file; in memory without one
    std::optional<std::filesystem::path> record;  // where finished runs' replays go: FILE, FILE-2, ...
    std::optional<std::string> date;              // today, YYYY-MM-DD (UTC); the system clock's without
    std::optional<std::string> challenge;         // a challenge's text, opened as the game starts
    std::optional<std::string> server;            // the world boards' server; none, no boards
    RunnerSettings runner;
};

constexpr int kMaxScreenSide = 16384;  // pixels

// The arguments after the program's name. Nothing on a bad or repeated option, with the reason in error.
std::optional<RunOptions> parse_options(std::span<const std::string_view> args, std::string& error);

}  // namespace platform::script
