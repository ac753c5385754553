#pragma once
// Today's date in UTC as YYYY-MM-DD, for what the game keeps by the day. A run may fix it (a headless
// run's --date), so that a day's play repeats.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene_system.h"

namespace platform {

class Calendar final : public SceneSystem {
  public:
    explicit Calendar(Scene& /*scene*/) {}

    // The fixed date, else the system clock's in UTC.
    std::string today() const;
    void set_today(std::string date) { fixed_ = std::move(date); }

  private:
    std::optional<std::string> fixed_;
};

// Days since 1970-01-01 of a valid YYYY-MM-DD (years 1970 to 9999), else nothing.
std::optional<std::int64_t> day_number(std::string_view date);

}  // namespace platform
