// The preference text reader on any bytes: it never fails, what it keeps always writes and reads back
// whole, and where it calls a text intact the JSON library reads the same values from it (and the other
// way round, for flat objects of 32-bit integers and strings without repeated keys).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "check.h"
#include "platform/pref_text.h"

namespace {

using Json = nlohmann::json;

// The values of a flat object of 32-bit integers and strings; nothing for anything else.
std::optional<platform::PrefValues> flat_values(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    platform::PrefValues out;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            const auto number = value.is_number_unsigned()
                                    ? static_cast<std::int64_t>(
                                          std::min<std::uint64_t>(value.get<std::uint64_t>(), 1ull << 40))
                                    : value.get<std::int64_t>();
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            out.emplace(key, static_cast<std::int32_t>(number));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::PrefText parsed = platform::parse_pref_text(text);

    const std::string written = platform::format_pref_text(parsed.values);
    const platform::PrefText back = platform::parse_pref_text(written);
    check(back.intact(), "what is written reads back intact");
    check(back.values == parsed.values, "what is written reads back as the same values");

    // The library keeps the last of repeated keys; counting them tells a repeat from a clean object.
    std::size_t keys = 0;
    const Json json = Json::parse(
        text,
        [&](int depth, Json::parse_event_t event, Json&) {
            if (depth == 1 && event == Json::parse_event_t::key) ++keys;
            return true;
        },
        false);
    Json values = json;
    if (values.is_object()) {  // the writer's own keys, not values
        values.erase("#check");
        values.erase("#check2");
    }
    if (parsed.intact()) {
        check(!json.is_discarded(), "an intact text is JSON");
        check(flat_values(values) == parsed.values, "an intact text holds the values the JSON library reads");
    } else if (!json.is_discarded() && json.is_object() && json.size() == keys &&
               parsed.problem.find("check") == std::string::npos &&
               text.find('\0') == std::string_view::npos) {
        // (The library stops at a zero byte; a file with a zeroed tail is damaged here, as it should be.)
        check(!flat_values(values), "a flat object of integers and strings without repeats is intact");
    }
    return 0;
}
