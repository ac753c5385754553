#pragma once
// The debug log in the browser's console, each level at the console's own (log, warn, error).

#include <string_view>

#include "platform/log.h"

namespace platform::web {

void console_sink(log::Level level, std::string_view text);

}  // namespace platform::web
