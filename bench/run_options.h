#pragma once
// The options the budget programs share: the script to play (a file, or the program's own default), the
// level and the random seed, given as "--flag value" pairs. A program's own flags go to `more`, which
// says whether it took the flag and its value. Any flag or value refused is said on standard error.

#include <charconv>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace bench {

struct RunOptions {
    std::string script;
    std::string script_name;
    int difficulty = 3;
    std::uint64_t seed = 1;
};

template <class Number>
bool read_number(std::string_view text, Number& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

inline bool parse_run_options(int argc, char** argv, const char* program, RunOptions& options,
                              const std::function<bool(std::string_view, const std::string&)>& more = {}) {
    if (argc % 2 == 0) {
        std::cerr << program << ": " << argv[argc - 1] << " has no value\n";
        return false;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const std::string value = argv[i + 1];
        bool taken = true;
        if (flag == "--script") {
            std::ifstream file(value);
            if (!file) {
                std::cerr << program << ": cannot read " << value << '\n';
                return false;
            }
            std::ostringstream text;
            text << file.rdbuf();
            options.script = text.str();
            options.script_name = value;
        } else if (flag == "--difficulty") {
            taken =
                read_number(value, options.difficulty) && options.difficulty >= 0 && options.difficulty <= 3;
        } else if (flag == "--seed") {
            taken = read_number(value, options.seed);
        } else {
            taken = more && more(flag, value);
        }
        if (!taken) {
            std::cerr << program << ": cannot take " << flag << " " << value << '\n';
            return false;
        }
    }
    return true;
}

}  // namespace bench
