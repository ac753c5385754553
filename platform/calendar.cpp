/*
 * Gives the current day as text and turns such text into a day count, so that dates can be
 * compared and subtracted as integers.
 */
#include "platform/calendar.h"

#include <chrono>
#include <cstdio>

namespace platform {

std::string Calendar::today() const {
    // A fixed date is returned as it was set, without a check of its form.
    if (fixed_) return *fixed_;
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date{days};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<std::int64_t> day_number(std::string_view date) {
    // Checked first, so that the fixed positions read below all exist.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (date[i] < '0' || date[i] > '9') return std::nullopt;
            value = value * 10 + (date[i] - '0');
        }
        return value;
    };
    const auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (!y || !m || !d || *y < 1970) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{*y},
                                          std::chrono::month{static_cast<unsigned>(*m)},
                                          std::chrono::day{static_cast<unsigned>(*d)}};
    // Refuses days the calendar lacks, such as 2023-02-29 or month 13.
    if (!ymd.ok()) return std::nullopt;
    // 1970-01-01 gives 0, 1970-02-01 gives 31.
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

}  // namespace platform
