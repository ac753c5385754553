/*
 * Passes each log line to the browser's console through a small JavaScript function that picks
 * error (2), warn (1) or log from the level's number.
 */
#include "platform/web/console_sink.h"

#include <emscripten/emscripten.h>

namespace platform::web {
namespace {

// clang-format off
EM_JS(void, console_line, (int level, const char* text, int size), {
    var line = UTF8ToString(text, size);
    if (level == 2) console.error(line); else if (level == 1) console.warn(line); else console.log(line);
});
// clang-format on

}  // namespace

// The length goes along because a string_view need not end in a zero byte.
void console_sink(log::Level level, std::string_view text) {
    console_line(static_cast<int>(level), text.data(), static_cast<int>(text.size()));
}

}  // namespace platform::web
