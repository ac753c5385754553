/*
 * Passes each log line to the registered sinks through write(), under one lock that also guards
 * adding and removing them. Capture is itself such a sink, registered for exactly as long as it
 * lives.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/listeners.h"

namespace platform::log {
namespace {

Listeners<Level, std::string_view>& sinks() {
    // Built on first use, so code that runs during static initialisation can already log or add a
    // sink.
    static Listeners<Level, std::string_view> list;
    return list;
}

// Sprites paint on worker threads, and a painting may warn. Recursive: a sink may log.
std::recursive_mutex& sinks_mutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

int add_sink(Sink sink) {
    std::lock_guard lock(sinks_mutex());
    return sinks().add(std::move(sink));
}

void remove_sink(int id) {
    std::lock_guard lock(sinks_mutex());
    sinks().remove(id);
}

void write(Level level, std::string_view text) {
    // Held while the sinks run, so once remove_sink() returns, no other thread is still inside the
    // removed sink.
    std::lock_guard lock(sinks_mutex());
    sinks().notify(level, text);
}

void info(std::string_view text) {
    write(Level::info, text);
}
void warning(std::string_view text) {
    write(Level::warning, text);
}
void error(std::string_view text) {
    write(Level::error, text);
}

const char* level_name(Level level) {
    switch (level) {
        case Level::info:
            return "log";
        case Level::warning:
            return "warning";
        case Level::error:
            return "error";
    }
    return "log";
}

void stderr_sink(Level level, std::string_view text) {
    // A string_view need not end in a zero byte, so the length is passed to printf explicitly.
    std::fprintf(stderr, "%s: %.*s\n", level_name(level), static_cast<int>(text.size()), text.data());
}

Capture::Capture()
    : id_(add_sink([this](Level level, std::string_view text) {
          // The text is copied because the view is only good for the duration of the call. The
          // lambda keeps this, which is why a Capture cannot be copied.
          lines_.push_back({level, std::string(text)});
      })) {
}

Capture::~Capture() {
    remove_sink(id_);
}

std::vector<std::string> Capture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_) out.push_back(line.text);
    return out;
}

bool Capture::contains(std::string_view text) const {
    // Compares whole lines: "sound" does not match a line reading "sound is off".
    return std::any_of(lines_.begin(), lines_.end(), [text](const Line& l) { return l.text == text; });
}

}  // namespace platform::log
