#pragma once
// The system's clipboard, for text the player takes elsewhere (a challenge to send) or brings from
// there (one to open). The text put on it is kept here too, so that a run without a system clipboard
// (headless, a test) can read it back; a backend that has one hands the text on through its sink and
// reads it through its source.

#include <functional>
#include <optional>
#include <string>

#include "platform/scene_system.h"

namespace platform {

class Clipboard final : public SceneSystem {
  public:
    using Sink = std::function<void(const std::string&)>;
    using Source = std::function<std::optional<std::string>()>;

    explicit Clipboard(Scene& /*scene*/) {}

    void set_text(std::string text);
    // The last text put on it from this scene, or nothing.
    const std::optional<std::string>& text() const { return text_; }
    void set_sink(Sink sink) { sink_ = std::move(sink); }
    // What the clipboard holds now: the system's through the source, else the last text put on it.
    std::optional<std::string> paste() const { return source_ ? source_() : text_; }
    void set_source(Source source) { source_ = std::move(source); }

  private:
    std::optional<std::string> text_;
    Sink sink_;
    Source source_;
};

}  // namespace platform
