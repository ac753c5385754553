#include "platform/script/trace.h"

#include <cmath>
#include <cstdio>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/vibration.h"

namespace platform::script {

Trace::Trace(std::ostream& out)
    : out_(out), log_sink_(log::add_sink([this](log::Level level, std::string_view text) {
          if (log_held_) return;
          line_.clear();
          append_escaped(log::level_name(level));
          append_escaped(": ");
          append_escaped(text);
          emit();
      })) {
}

Trace::~Trace() {
    log::remove_sink(log_sink_);
}

void Trace::watch(Scene& scene) {
    scene.system<AudioSystem>().add_start_listener([this](const AudioSource& s) { write(sound_line(s)); });
    scene.system<Vibration>().add_listener([this] { write("vibrate"); });
}

void Trace::dump(const nlohmann::json& state) {
    // Replacement instead of an exception for text that is not UTF-8: a snapshot never ends a run.
    write("dump: " + state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Trace::write(std::string_view line) {
    line_.clear();
    append_escaped(line);
    emit();
}

void Trace::append_escaped(std::string_view text) {
    for (char c : text) {
        if (c == '\n')
            line_ += "\\n";
        else if (c == '\r')
            line_ += "\\r";
        else
            line_ += c;
    }
}

void Trace::emit() {
    line_ += '\n';
    // Flushed per line: a replay that crashes keeps its trace up to the crash.
    out_ << line_ << std::flush;
}

std::string sound_line(const AudioSource& source) {
    const std::string name = source.clip ? source.clip->name : std::string();
    return "sound: " + name + " pitch=" + format_decimal(clamp_pitch(source.pitch)) +
           " muted=" + (source.mute ? "1" : "0");
}

std::string format_decimal(double value) {
    char buffer[400];  // room for any double in fixed notation
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

}  // namespace platform::script
