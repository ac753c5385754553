/*
 * Runs Save_system inside a scene over a preference store kept in memory and checks which keys it
 * writes, when it flushes and what it reads back. A Launch adds the component, which writes the
 * missing defaults at once, and clears the shared instance when it ends. Tests then plant values
 * straight in the store or call the saves, and compare the held values with `durable`, the copy
 * taken at the last flush. The store has to be declared before the Launch, because the scene keeps
 * a pointer to it until the Launch is destroyed.
 */
#include "game/persistence/save_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "tests/platform/scene_fixture.h"

namespace {

using Level = Save_system::DifficultyLevel;
using Item = Save_system::ItemName;
using platform::testing::kFrame;

// Keeps what the last flush made durable, so a test can tell a flushed value from one only held.
class RecordingStore final : public platform::PrefStore {
  public:
    // Copies the whole held store, so a value set afterwards shows in `durable` only after the
    // next flush.
    void save() override {
        durable = to_json();
        ++flushes;
    }
    nlohmann::json durable = nlohmann::json::object();
    int flushes = 0;
};

// One start of the game over a store that the test owns. Two tests that share a store's content
// would still need separate Launches, since the defaults are written while the Launch is being
// constructed.
struct Launch {
    explicit Launch(RecordingStore& store) : scene(platform::SceneSettings{.prefs = &store}) {
        save = &scene.create("save").add<Save_system>();
    }
    // Runs before the scene member is destroyed. The first published instance is the one kept, so
    // one left behind could stop the next Launch from publishing its own.
    ~Launch() { Save_system::instance.reset(); }
    platform::Scene scene;
    // Owned by the scene; it dangles once the component's object has been removed.
    Save_system* save;
};

TEST(SaveSystem, FreshInstallWritesAndFlushesEveryDefault) {
    RecordingStore store;
    Launch launch(store);
    // Compared as a whole object, so an extra key fails the test just as a missing one does.
    nlohmann::json expected = {
        {"DIFFICULTY", 0},   {"USER_LOGIN", 1},  {"name", "Enter your name"},
        {"Score", 0},        {"soundeffect", 1}, {"music", 1},
        {"vibrate", 1},      {"Potion", 0},      {"ScoreBooster", 0},
        {"BoostStarter", 0}, {"Revive", 0},      {"coin", 0},
    };
    EXPECT_EQ(store.durable, expected);
    EXPECT_EQ(store.flushes, 12) << "each default is flushed on its own";
    EXPECT_EQ(Save_system::instance.get(), launch.save);
}

TEST(SaveSystem, KeyTypesNameEveryStoredKeyWithTheTypeItIsWrittenWith) {
    RecordingStore store;
    Launch launch(store);
    // Walks what the launch really wrote, so a default added to the component without an entry in
    // keyTypes() fails here.
    for (const auto& [key, value] : store.values()) {
        SCOPED_TRACE(key);
        const auto listed = Save_system::keyTypes().find(key);
        // Has to be an ASSERT, because the next line dereferences the iterator.
        ASSERT_NE(listed, Save_system::keyTypes().end());
        // Two booleans are compared: the key is listed as a string exactly when a string is held.
        // A mix-up of count and integer passes here and is caught by the table below.
        EXPECT_EQ(listed->second == platform::PrefType::string, std::holds_alternative<std::string>(value));
    }
    // The keys of their owners, written later, are listed too; the counts among them are never below 0.
    using platform::PrefType;
    const std::pair<const char*, PrefType> owned[] = {
        {"BestScore_Easy", PrefType::count},
        {"BestScore_Impossible", PrefType::count},
        {"ScoreHistory_Hard", PrefType::string},
        {"BestBlocks_Normal", PrefType::count},
        {"LeftHanded", PrefType::integer},
        {"ReduceMotion", PrefType::integer},
        {"coin", PrefType::count},
        {"Revive", PrefType::count},
        {"DIFFICULTY", PrefType::integer},
        {"USER_LOGIN", PrefType::integer},
    };
    // at() throws for a key that is not listed, which also fails the test.
    for (const auto& [key, type] : owned) EXPECT_EQ(Save_system::keyTypes().at(key), type) << key;
}

// A refused save changes nothing and a refused load returns the caller's fallback; each refusal
// logs one line.
TEST(SaveSystem, TheGenericSavesAndLoadsTakeOnlyListedKeysOfTheirType) {
    RecordingStore store;
    Launch launch(store);
    launch.save->SaveInt("BestScore_Hard", 40);
    EXPECT_EQ(store.durable["BestScore_Hard"], 40);
    EXPECT_EQ(launch.save->LoadInt("BestScore_Hard", 0), 40);
    // Starts after the accepted calls, so the three lines counted below belong to the three
    // refused ones: an unknown key saved, a string saved under a count key, and an unknown key
    // loaded.
    platform::log::Capture log;
    launch.save->SaveInt("NotAKey", 1);
    launch.save->SaveString("BestScore_Hard", "forty");
    EXPECT_EQ(launch.save->LoadInt("NotAKey", 7), 7);
    EXPECT_FALSE(store.has_key("NotAKey"));
    // The string was refused before it could replace the 40 saved earlier.
    EXPECT_EQ(store.get_int("BestScore_Hard"), 40);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].text.find("\"NotAKey\" is not a stored integer key"), std::string::npos);
}

TEST(SaveSystem, LaterLaunchKeepsStoredValuesAndWritesOnlyMissingKeys) {
    RecordingStore store;
    store.set_int("coin", 250);
    store.set_int("music", 0);
    store.set_int("USER_LOGIN", 9);
    Launch launch(store);
    EXPECT_EQ(store.get_int("coin"), 250);
    EXPECT_EQ(store.get_int("music"), 0);
    EXPECT_EQ(store.get_int("USER_LOGIN"), 9);
    EXPECT_EQ(store.get_string("name"), "Enter your name");
    // Twelve defaults less the three keys already held leaves nine writes with a flush each. The
    // set_int calls above add none, since they change the held values without flushing.
    EXPECT_EQ(store.flushes, 9);
    EXPECT_EQ(launch.save->Load_coin(), 250);
    EXPECT_FALSE(launch.save->Load_Music());
}

// The item keys come from the component's _ItemName list, not from fixed names, so a scene that
// renames them changes which keys get defaults.
TEST(SaveSystem, ScenesItemKeysAreTheDefaultsWritten) {
    RecordingStore store;
    platform::Scene scene(platform::SceneSettings{.prefs = &store});
    {
        // The Build scope holds back the component's start until it closes, so the names set
        // inside it are in place when the defaults are written. Added without it, as in Launch,
        // the component would already have written "Potion" and the rest.
        platform::Scene::Build build(scene);
        auto& save = scene.create("save").add<Save_system>();
        save._ItemName = {"p", "s", "b", "r"};
    }
    EXPECT_TRUE(store.has_key("p"));
    EXPECT_TRUE(store.has_key("r"));
    EXPECT_FALSE(store.has_key("Potion"));
    // No Launch is used here, so the shared instance is cleared by hand.
    Save_system::instance.reset();
}

TEST(SaveSystem, FirstPublishedInstanceWinsAndRemovalClearsIt) {
    RecordingStore store;
    Launch launch(store);
    auto& second = launch.scene.create("second").add<Save_system>();
    EXPECT_EQ(Save_system::instance.get(), launch.save);
    launch.scene.remove(launch.save->object());
    // Gives the scene a step to carry out the removal before the instance is checked.
    launch.scene.step(kFrame);
    // The second component is still in the scene, yet it does not move up into the empty place.
    EXPECT_FALSE(Save_system::instance);
    (void)second;
}

TEST(SaveSystem, DifficultyOutsideOneToThreeReadsAsEasy) {
    struct Case {
        int stored;
        Level read;
    };
    const Case cases[] = {{0, Level::Easy},       {1, Level::Normal}, {2, Level::Hard},
                          {3, Level::Impossible}, {4, Level::Easy},   {-1, Level::Easy}};
    RecordingStore store;
    Launch launch(store);
    for (const Case& c : cases) {
        // Written straight to the store, so the case tests how a load treats a bad value whichever
        // way it got there.
        store.set_int("DIFFICULTY", c.stored);
        EXPECT_EQ(launch.save->LoadDifficulty(), c.read) << "stored " << c.stored;
    }
    store.delete_key("DIFFICULTY");
    EXPECT_EQ(launch.save->LoadDifficulty(), Level::Easy);
}

// The stored number and difLevel may disagree: saving 7 stores 7, while difLevel takes what a load
// makes of it, which is Easy.
TEST(SaveSystem, SaveDifficultyStoresTheLevelUncheckedAndKeepsWhatReadsBack) {
    RecordingStore store;
    Launch launch(store);
    launch.save->SaveDifficulty(2);
    EXPECT_EQ(store.durable["DIFFICULTY"], 2);
    EXPECT_EQ(launch.save->difLevel, Level::Hard);
    launch.save->SaveDifficulty(7);
    EXPECT_EQ(store.durable["DIFFICULTY"], 7);
    EXPECT_EQ(launch.save->difLevel, Level::Easy);
}

// On means equal to 1, not merely nonzero, so a stored 2 reads as off. A missing key reads as on,
// the same as the default a fresh install writes.
TEST(SaveSystem, SwitchIsOnOnlyWhenItHoldsOneAndOnWhenMissing) {
    struct Case {
        const char* key;
        bool (Save_system::*load)();
    };
    const Case switches[] = {{"soundeffect", &Save_system::Load_SoundEffect},
                             {"music", &Save_system::Load_Music},
                             {"vibrate", &Save_system::Load_Vibrate}};
    RecordingStore store;
    Launch launch(store);
    for (const Case& c : switches) {
        SCOPED_TRACE(c.key);
        store.set_int(c.key, 1);
        // The extra parentheses are needed because a call binds tighter than ->*.
        EXPECT_TRUE((launch.save->*c.load)());
        store.set_int(c.key, 0);
        EXPECT_FALSE((launch.save->*c.load)());
        store.set_int(c.key, 2);
        EXPECT_FALSE((launch.save->*c.load)());
        store.delete_key(c.key);
        EXPECT_TRUE((launch.save->*c.load)());
    }
}

TEST(SaveSystem, EverySaveIsFlushedAtOnce) {
    RecordingStore store;
    Launch launch(store);
    Save_system& save = *launch.save;
    save.Save_Score(1234);
    save.Save_SoundEffect(false);
    save.Save_Music(false);
    save.Save_Vibrate(false);
    save.Save_coin(-5);
    save.Save_item(Item::Revive, 3);
    // A reference, so the checks see each later flush, including the one made by the save further
    // down.
    nlohmann::json& d = store.durable;
    EXPECT_EQ(d["Score"], 1234);
    EXPECT_EQ(d["soundeffect"], 0);
    EXPECT_EQ(d["music"], 0);
    EXPECT_EQ(d["vibrate"], 0);
    EXPECT_EQ(d["coin"], -5) << "saves write what they are given";
    EXPECT_EQ(d["Revive"], 3);
    EXPECT_EQ(save.Load_Score(), 1234);
    save.Save_SoundEffect(true);
    EXPECT_EQ(d["soundeffect"], 1);
}

// What the store held, and had made durable, each time a sound switch's save told its listeners.
class SoundListener final : public platform::Behaviour {
  public:
    // Has to be set before the first notification, as Heard() dereferences it.
    const RecordingStore* store = nullptr;
    // Held as copies, because the flush that follows the notification changes what the store
    // reports.
    std::vector<std::pair<nlohmann::json, nlohmann::json>> heard;  // held, durable
    void Heard() { heard.emplace_back(store->to_json(), store->durable); }
};

// Pins the order of write, notification, flush. A listener that loads the switch while being told
// gets the new value, but must not count on it being durable yet.
TEST(SaveSystem, ASoundSwitchSaveTellsItsListenersBetweenTheWriteAndTheFlush) {
    const struct {
        const char* key;
        void (Save_system::*save)(bool);
    } cases[] = {{"soundeffect", &Save_system::Save_SoundEffect}, {"music", &Save_system::Save_Music}};
    for (const auto& c : cases) {
        RecordingStore store;
        Launch launch(store);
        SoundListener& listener = launch.scene.create("listener").add<SoundListener>();
        listener.store = &store;
        launch.save->on_sound_changed.add(listener, &SoundListener::Heard);
        (launch.save->*c.save)(false);
        ASSERT_EQ(listener.heard.size(), 1u) << c.key;
        EXPECT_EQ(listener.heard[0].first[c.key], 0) << c.key << ": the new value is written";
        // The 1 is the default flushed at launch; the 0 just written has not reached `durable`.
        EXPECT_EQ(listener.heard[0].second[c.key], 1) << c.key << ": and not yet flushed";
        EXPECT_EQ(store.durable[c.key], 0) << c.key;
        launch.save->Save_Vibrate(false);
        // The count stays at the one call from the sound switch's own save.
        EXPECT_EQ(listener.heard.size(), 1u) << "the vibration switch tells nobody";
    }
}

TEST(SaveSystem, MissingKeysReadAsTheirDefaults) {
    RecordingStore store;
    Launch launch(store);
    // Deleted after the launch, since the launch itself would write the missing defaults back.
    for (const char* key : {"USER_LOGIN", "Score", "coin", "Potion"}) store.delete_key(key);
    // Differs from the default written on a fresh install, which is 1: a missing count reads as 0.
    EXPECT_EQ(launch.save->Load_UserCount(), 0);
    EXPECT_EQ(launch.save->Load_Score(), 0);
    EXPECT_EQ(launch.save->Load_coin(), 0);
    EXPECT_EQ(launch.save->Load_itemAmount(Item::HealthPotion), 0);
}

// A missing key counts from 0, so its first save stores 1. At 2147483647 the count stays put
// instead of wrapping to a negative number, and the line is still logged.
TEST(SaveSystem, UserCountCountsUpLogsAndStopsAtItsLargestValue) {
    struct Case {
        bool stored;
        int before;
        int after;
        const char* line;
    };
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {{true, 4, 5, "Play 5 Times"},
                          {false, 0, 1, "Play 1 Times"},
                          {true, kMax - 1, kMax, "Play 2147483647 Times"},
                          {true, kMax, kMax, "Play 2147483647 Times"}};
    RecordingStore store;
    Launch launch(store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.stored)
            store.set_int("USER_LOGIN", c.before);
        else
            store.delete_key("USER_LOGIN");
        // A fresh capture per case, so the comparison below proves that exactly one line was
        // logged.
        platform::log::Capture log;
        launch.save->Save_UserCount();
        EXPECT_EQ(store.durable["USER_LOGIN"], c.after);
        EXPECT_EQ(log.lines(),
                  (std::vector<platform::log::Capture::Line>{{platform::log::Level::info, c.line}}));
    }
}

TEST(SaveSystem, ItemsAreStoredUnderTheirKeysAndReadByKindOrPosition) {
    RecordingStore store;
    Launch launch(store);
    Save_system& save = *launch.save;
    save.Save_item(Item::HealthPotion, 2);
    EXPECT_EQ(store.durable["Potion"], 2);
    // The kind's name and its stored key differ: HealthPotion lives under "Potion", and renaming
    // the key would lose the amounts players already have.
    EXPECT_FALSE(store.has_key("HealthPotion"));
    EXPECT_EQ(save.Load_itemAmount(0), 2);
    EXPECT_EQ(save.Load_itemAmount(Item::HealthPotion), 2);

    const Item kinds[] = {Item::HealthPotion, Item::ScoreBooster, Item::BoostStarter, Item::Revive};
    const char* keys[] = {"Potion", "ScoreBooster", "BoostStarter", "Revive"};
    // The kinds and keys stand in position order, so index i must reach the same amount as
    // kinds[i]. The amounts run from 10 to 13, all different, so two swapped keys would show.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(save.getItemname(kinds[i]), keys[i]);
        save.Save_item(kinds[i], 10 + i);
        EXPECT_EQ(store.get_int(keys[i]), 10 + i);
        EXPECT_EQ(save.Load_itemAmount(i), 10 + i);
    }
}

TEST(SaveSystem, ItemOutsideTheFourReadsZeroAndWritesNothing) {
    RecordingStore store;
    Launch launch(store);
    Save_system& save = *launch.save;
    // Compares the whole store before and after, so a write under an unexpected key, such as an
    // empty one, is caught too.
    nlohmann::json before = store.to_json();
    save.Save_item(static_cast<Item>(4), 7);
    save.Save_item(static_cast<Item>(-1), 7);
    EXPECT_EQ(store.to_json(), before);
    EXPECT_EQ(save.Load_itemAmount(4), 0);
    EXPECT_EQ(save.Load_itemAmount(-1), 0);
    // Positions outside 0 to 3 have an empty name, which callers can get back instead of a key.
    EXPECT_EQ(save.getItemname(static_cast<Item>(4)), "");
}

}  // namespace
