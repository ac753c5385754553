#pragma once
// A broken property of a fuzz target: say which, and abort so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void check(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// What messages promise: printable ASCII, one short line.
inline bool is_short_printable(std::string_view text, std::size_t limit) {
    if (text.size() > limit) return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}
