/*
 * Builds the advert settings from the defaults and whatever the lookup finds. Each variable is
 * checked on its own, so a refused value gets a warning and leaves the others in force, while an
 * unset one keeps its default silently. The environment version only supplies getenv as the
 * lookup.
 */
#include "platform/ads/ad_settings.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/log.h"

namespace platform {
namespace {

std::optional<float> parse_delay(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The whole text must be a number in range: 2.5 passes, 2.5s does not, and neither do nan,
    // inf, -1 or 601.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0 || value > kMaxAdLoadDelay)
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<bool> parse_switch(std::string_view text) {
    // Matching is exact, capitals included: Yes is refused.
    if (text == "1" || text == "yes" || text == "true") return true;
    if (text == "0" || text == "no" || text == "false") return false;
    return std::nullopt;
}

void refuse(const char* name, std::string_view value, std::string_view wanted) {
    log::warning(std::string(name) + "='" + std::string(value) + "' is not " + std::string(wanted) +
                 "; the default is kept");
}

}  // namespace

AdSettings ad_settings_from(const std::function<const char*(const char*)>& lookup) {
    AdSettings settings;
    auto unit = [&](const char* name, std::string& out) {
        const char* value = lookup(name);
        if (!value) return;
        // Set but empty is refused like a bad value, so it cannot replace the default with a blank
        // identifier.
        if (*value == '\0') {
            refuse(name, value, "an advert unit identifier");
            return;
        }
        out = value;
    };
    unit("BLOCKFALL_AD_REWARDED_UNIT", settings.rewarded_unit);
    unit("BLOCKFALL_AD_INTERSTITIAL_UNIT", settings.interstitial_unit);
    if (const char* value = lookup("BLOCKFALL_AD_LOAD_DELAY")) {
        if (auto delay = parse_delay(value))
            settings.load_delay = *delay;
        else
            refuse("BLOCKFALL_AD_LOAD_DELAY", value, "a number of seconds from 0 to 600");
    }
    if (const char* value = lookup("BLOCKFALL_AD_FILL")) {
        if (auto fill = parse_switch(value))
            settings.fill = *fill;
        else
            refuse("BLOCKFALL_AD_FILL", value, "1, yes, 0 or no");
    }
    return settings;
}

AdSettings ad_settings_from_environment() {
    return ad_settings_from([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace platform
