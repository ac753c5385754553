#pragma once
// The debug log: three levels of plain text, fanned out to pluggable sinks.
// Players never see it; tests and the headless trace read it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

enum class Level { info, warning, error };

using Sink = std::function<void(Level, std::string_view)>;

// Returns an id for remove_sink. Sinks are called in the order they were added.
int add_sink(Sink sink);
void remove_sink(int id);

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

// Prints to stderr; installed by the desktop entry point in debug builds.
void stderr_sink(Level level, std::string_view text);

const char* level_name(Level level);

// Captures every line while it lives; for tests.
class Capture {
  public:
    struct Line {
        Level level;
        std::string text;
        friend bool operator==(const Line&, const Line&) = default;
    };
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    int id_;
    std::vector<Line> lines_;
};

}  // namespace platform::log
