#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace platform::log {
namespace {

struct Entry {
    int id;
    Sink sink;
};

std::vector<Entry>& sinks() {
    static std::vector<Entry> list;
    return list;
}

int next_id = 1;

}  // namespace

int add_sink(Sink sink) {
    sinks().push_back({next_id, std::move(sink)});
    return next_id++;
}

void remove_sink(int id) {
    auto& list = sinks();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }),
               list.end());
}

void write(Level level, std::string_view text) {
    // Index loop: a sink may add or remove sinks while it runs.
    for (std::size_t i = 0; i < sinks().size(); ++i) sinks()[i].sink(level, text);
}

void info(std::string_view text) { write(Level::info, text); }
void warning(std::string_view text) { write(Level::warning, text); }
void error(std::string_view text) { write(Level::error, text); }

const char* level_name(Level level) {
    switch (level) {
        case Level::info: return "log";
        case Level::warning: return "warning";
        case Level::error: return "error";
    }
    return "log";
}

void stderr_sink(Level level, std::string_view text) {
    std::fprintf(stderr, "%s: %.*s\n", level_name(level), static_cast<int>(text.size()), text.data());
}

Capture::Capture()
    : id_(add_sink([this](Level level, std::string_view text) { lines_.push_back({level, std::string(text)}); })) {}

Capture::~Capture() { remove_sink(id_); }

std::vector<std::string> Capture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_) out.push_back(line.text);
    return out;
}

bool Capture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [text](const Line& l) { return l.text == text; });
}

}  // namespace platform::log
