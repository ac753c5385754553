#pragma once
// Text the player types into a field the game shows (a display name). A backend with a keyboard feeds
// it while a field is open, and is told when typing starts and stops; without one, no field opens.
//
//     entry.begin(name, 16, [&](const std::string& now) { label = now; },
//                 [&](std::optional<std::string> typed) { ... });   // nothing when cancelled

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene_system.h"

namespace platform {

class TextEntry final : public SceneSystem {
  public:
    using Changed = std::function<void(const std::string&)>;
    using Done = std::function<void(std::optional<std::string>)>;

    explicit TextEntry(Scene& /*scene*/) {}

    // Set by a backend that takes typed text: typing starts (true) and stops (false).
    std::function<void(bool typing)> keyboard;
    bool available() const { return static_cast<bool>(keyboard); }
    bool typing() const { return open_; }

    // Opens a field holding text, of at most max_bytes (UTF-8); a field already open is cancelled.
    void begin(std::string text, std::size_t max_bytes, Changed changed, Done done);

    // From the backend.
    const std::string& text() const { return text_; }
    void replace(std::string_view text);  // all of it, held to the field's size
    void type(std::string_view text);
    void erase();  // the last character
    void finish();
    void cancel();

  private:
    void close(std::optional<std::string> result);

    bool open_ = false;
    std::string text_;
    std::size_t max_bytes_ = 0;
    Changed changed_;
    Done done_;
};

}  // namespace platform
