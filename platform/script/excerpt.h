#pragma once
// Script and command-line text as messages show it: in single quotes, cut to a short excerpt, with
// control and non-ASCII bytes escaped, so that one bad token cannot flood a trace or a terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::script {

constexpr std::size_t kQuotedBytes = 40;

// 'frames' as is; a longer text as its first kQuotedBytes bytes, then "... (N bytes)".
std::string excerpt(std::string_view text);

}  // namespace platform::script
