// Advert settings from the environment: each variable changes its setting, and a value that cannot be
// used keeps the default with one warning naming it.

#include "platform/ads/ad_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/log.h"

namespace {

// Runs the settings reader on a map in place of the process environment. A missing name gives null
// while an empty value gives "", so the tests can tell unset from set but empty. The returned
// pointers belong to the map, which outlives the call.
platform::AdSettings from(const std::map<std::string, std::string>& env) {
    return platform::ad_settings_from([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

// The unit names are checked only for being present and different from each other, so their text
// may change without touching this test.
TEST(AdSettings, DefaultsWithNothingSet) {
    const platform::AdSettings s = from({});
    EXPECT_FALSE(s.rewarded_unit.empty());
    EXPECT_FALSE(s.interstitial_unit.empty());
    EXPECT_NE(s.rewarded_unit, s.interstitial_unit);
    EXPECT_FLOAT_EQ(s.load_delay, 0.5f);
    EXPECT_TRUE(s.fill);
}

TEST(AdSettings, EachVariableChangesItsSetting) {
    const platform::AdSettings s = from({{"BLOCKFALL_AD_REWARDED_UNIT", "r-1"},
                                         {"BLOCKFALL_AD_INTERSTITIAL_UNIT", "i-2"},
                                         {"BLOCKFALL_AD_LOAD_DELAY", "3.25"},
                                         {"BLOCKFALL_AD_FILL", "no"}});
    EXPECT_EQ(s.rewarded_unit, "r-1");
    EXPECT_EQ(s.interstitial_unit, "i-2");
    EXPECT_FLOAT_EQ(s.load_delay, 3.25f);
    EXPECT_FALSE(s.fill);
}

// The delay is accepted from 0 to 600 with both ends included, so -1 and 601 fall just outside.
// "nan" and the trailing letter in "1s" are refused as well. An empty value counts as unusable,
// not as unset, and therefore warns.
TEST(AdSettings, SwitchAndDelaySpellings) {
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
    };
    const Case cases[] = {
        {"BLOCKFALL_AD_FILL", "1", true},          {"BLOCKFALL_AD_FILL", "yes", true},
        {"BLOCKFALL_AD_FILL", "0", true},          {"BLOCKFALL_AD_FILL", "false", true},
        {"BLOCKFALL_AD_FILL", "maybe", false},     {"BLOCKFALL_AD_FILL", "", false},
        {"BLOCKFALL_AD_LOAD_DELAY", "0", true},    {"BLOCKFALL_AD_LOAD_DELAY", "600", true},
        {"BLOCKFALL_AD_LOAD_DELAY", "-1", false},  {"BLOCKFALL_AD_LOAD_DELAY", "601", false},
        {"BLOCKFALL_AD_LOAD_DELAY", "nan", false}, {"BLOCKFALL_AD_LOAD_DELAY", "1s", false},
        {"BLOCKFALL_AD_LOAD_DELAY", "", false},    {"BLOCKFALL_AD_REWARDED_UNIT", "", false},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps one case's warning from being counted in the next.
        platform::log::Capture log;
        const platform::AdSettings s = from({{c.name, c.value}});
        const bool warned = !log.lines().empty();
        EXPECT_EQ(warned, !c.accepted) << c.name << "=" << c.value;
        if (warned) {
            EXPECT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].text.find(c.name), std::string::npos);
            // A refused value must leave the settings as a default-constructed AdSettings has
            // them. Accepted cases check only that nothing was logged.
            const platform::AdSettings defaults;
            EXPECT_EQ(s.fill, defaults.fill);
            EXPECT_FLOAT_EQ(s.load_delay, defaults.load_delay);
            EXPECT_EQ(s.rewarded_unit, defaults.rewarded_unit);
        }
    }
}

}  // namespace
