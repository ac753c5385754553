// The device's player and the queue of runs to send: the name rule (the server's own), a key made once
// and kept, damaged stored values said and kept aside, and the queue's stored form.

#include "game/world/world_player.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/world/world_sender.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

TEST(WorldPlayer, TheNameRule) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"A", true},
        {"Ann B", true},
        {"x_y-z 09", true},
        {"sixteen_letters_", true},
        {"seventeen_letters", false},
        {"", false},
        {"semi;colon", false},
        {"quote'", false},
        {"tab\there", false},
        {"\xc3\xa9t\xc3\xa9", false},  // letters outside ASCII
        {"new\nline", false},
    };
    for (const Case& c : cases) EXPECT_EQ(world::ValidName(c.name), c.valid) << c.name;
}

TEST(WorldPlayer, TheNameIsStoredOnlyWhenItKeepsTheRule) {
    platform::PrefStore prefs;
    EXPECT_EQ(world::Name(prefs), world::kDefaultName);
    std::string why;
    EXPECT_TRUE(world::SetName(prefs, "Ann B", why));
    EXPECT_EQ(world::Name(prefs), "Ann B");
    EXPECT_FALSE(world::SetName(prefs, "Robert'); DROP", why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(world::Name(prefs), "Ann B");
    // A damaged stored name is shown as the default and left as it is.
    prefs.set_string(world::kNameKey, "<b>");
    EXPECT_EQ(world::Name(prefs), world::kDefaultName);
    EXPECT_EQ(prefs.get_string(world::kNameKey), "<b>");
}

TEST(WorldPlayer, TheKeyIsMadeOnceAndKept) {
    platform::PrefStore prefs;
    const auto key = world::Key(prefs);
    ASSERT_TRUE(key);
    EXPECT_TRUE(world::ValidKey(*key));
    EXPECT_EQ(prefs.get_string(world::kKeyKey), *key);
    EXPECT_EQ(world::Key(prefs), key);
    // Another device's is another key.
    platform::PrefStore other;
    EXPECT_NE(world::Key(other), key);
}

TEST(WorldPlayer, ADamagedKeyIsSaidAndKeptAsideAndNothingElseIsTouched) {
    platform::PrefStore prefs;
    prefs.set_string(world::kKeyKey, "0123");
    prefs.set_string(world::kPlayerKey, "7");
    prefs.set_int("coin", 250);
    std::vector<std::string> errors;
    const int sink = platform::log::add_sink([&](platform::log::Level level, std::string_view text) {
        if (level == platform::log::Level::error) errors.emplace_back(text);
    });
    const auto key = world::Key(prefs);
    platform::log::remove_sink(sink);
    ASSERT_TRUE(key);
    EXPECT_TRUE(world::ValidKey(*key));
    EXPECT_EQ(prefs.get_string(world::kDamagedKeyKey), "0123");
    EXPECT_FALSE(prefs.has_key(world::kPlayerKey));  // the old key's player
    EXPECT_EQ(prefs.get_int("coin"), 250);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("0123"), std::string::npos);  // no key in the log
}

TEST(WorldQueue, TheStoredQueueReadsBackAndDamageIsFound) {
    const std::vector<world::Waiting> queue = {{"QUJD", ""}, {"REVG", "2027-01-02"}};
    std::string why;
    EXPECT_EQ(world::ParseQueue(world::QueueText(queue), why), queue);
    EXPECT_EQ(world::ParseQueue("", why), std::vector<world::Waiting>{});
    for (const char* damaged : {"not json", "{}", "[1]", R"([{"replay": 5}])", R"([{"replay": ""}])",
                                R"([{"replay": "QUJD", "daily": 3}])", R"([{"replay": "QUJD"})"}) {
        why.clear();
        EXPECT_FALSE(world::ParseQueue(damaged, why)) << damaged;
        EXPECT_FALSE(why.empty()) << damaged;
    }
}

}  // namespace
