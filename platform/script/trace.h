#pragma once
// The headless trace: one line per event, in the order events happen. "log: TEXT", "warning: TEXT",
// "error: TEXT" for the debug log; "sound: NAME pitch=P muted=0|1" for every audio source that starts;
// "vibrate"; "dump: {JSON}" for state snapshots a game's command asks for.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {
class AudioSource;
class Scene;
}  // namespace platform

namespace platform::script {

class Trace {
  public:
    // Follows the debug log while it lives.
    explicit Trace(std::ostream& out);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Follows the scene's sounds and vibrations; the trace must outlive the scene.
    void watch(Scene& scene);

    // While held, the debug log is left out: for work done between the run's frames that is none of its.
    void hold_log(bool held) { log_held_ = held; }

    void dump(const nlohmann::json& state);
    // One line as it stands; line breaks inside are escaped so that every event stays one line.
    void write(std::string_view line);

  private:
    // "sound: NAME pitch=P muted=0|1"
    void write_sound(const AudioSource& source);
    void append_escaped(std::string_view text);
    void emit();

    std::ostream& out_;
    std::string line_;  // kept between lines: a log line in a frame allocates nothing once it has grown
    int log_sink_;
    bool log_held_ = false;
};

// Rounded to 3 decimals, trailing zeros dropped: "1", "1.1", "1.85".
std::string format_decimal(double value);
void append_decimal(std::string& out, double value);

}  // namespace platform::script
