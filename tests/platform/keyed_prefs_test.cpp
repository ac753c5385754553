// The store the browser keeps in local storage, on a storage in memory: the same reader, key types and
// check as the desktop file, a previous generation that a damaged value is replaced by, damaged values
// kept under keys of their own (the newest ten), and a storage that refuses.
#include "platform/keyed_prefs.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/pref_recovery.h"
#include "platform/pref_text.h"

namespace platform {
namespace {

const std::string kKey = "blockfall.prefs";
const std::string kBackup = kKey + ".bak";
const PrefTypes kTypes = {{"coin", PrefType::count}, {"Potion", PrefType::count}, {"name", PrefType::string}};

// The fields are open so that a test can plant texts, read back what a store wrote and switch
// refusal on or off between calls.
struct MemoryStorage final : TextStorage {
    bool available() override { return usable; }
    std::optional<std::string> get(const std::string& key) override {
        const auto it = texts.find(key);
        // A missing key gives nullopt, which stays distinct from a key holding an empty text.
        return it == texts.end() ? std::nullopt : std::optional(it->second);
    }
    std::string set(const std::string& key, const std::string& value) override {
        // A non-empty result reports the failure. It returns before the write, so a refused set
        // leaves the old text in place; get, remove and keys go on working meanwhile.
        if (refusal) return refusal;
        texts[key] = value;
        ++sets;
        return {};
    }
    void remove(const std::string& key) override { texts.erase(key); }
    std::vector<std::string> keys() override {
        std::vector<std::string> out;
        for (const auto& entry : texts) out.push_back(entry.first);
        return out;
    }
    std::map<std::string, std::string> texts;
    bool usable = true;
    const char* refusal = nullptr;
    int sets = 0;
};

// Keeps only lines at error level, so the counts below ignore whatever is logged at other levels.
std::vector<std::string> errors(const log::Capture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.lines())
        if (line.level == log::Level::error) out.push_back(line.text);
    return out;
}

TEST(KeyedPrefStore, SavesWithACheckAndKeepsThePreviousStateUnderItsOwnKey) {
    MemoryStorage storage;
    {
        KeyedPrefStore store(storage, kKey, kTypes);
        store.set_int("coin", 100);
        store.flush();
        // The second flush is what creates the generation: 120 goes under the main key and the 100
        // saved before it ends up under the backup key.
        store.set_int("coin", 120);
        store.flush();
    }
    EXPECT_EQ(parse_pref_text(storage.texts[kKey], kTypes).values, (PrefValues{{"coin", 120}}));
    const PrefText backup = parse_pref_text(storage.texts[kBackup], kTypes);
    ASSERT_TRUE(backup.intact()) << backup.problem;
    EXPECT_EQ(backup.values, (PrefValues{{"coin", 100}}));
    EXPECT_NE(storage.texts[kKey].find("#check"), std::string::npos);
    // Starts after the saves, so it holds only what a reload of an intact value logs, which must
    // be nothing at any level.
    log::Capture capture;
    EXPECT_EQ(KeyedPrefStore(storage, kKey, kTypes).get_int("coin"), 120);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(KeyedPrefStore, ADamagedOrOutOfRangeValueIsKeptAsideAndReplacedByTheLastGoodState) {
    const std::string good = format_pref_text({{"coin", 300}, {"Potion", 2}});
    std::string flipped = format_pref_text({{"coin", 301}, {"Potion", 2}});
    // Changed after the text was formatted with its check. 401 is still a well-formed count, so
    // only the check can tell that it is wrong.
    flipped.replace(flipped.find("301"), 3, "401");
    // A main or backup of nullopt means that the key is absent. The said text is a fragment that
    // the single error line must contain.
    struct Case {
        const char* name;
        std::optional<std::string> main;
        std::optional<std::string> backup;
        PrefValues loaded;
        const char* said;
    };
    // Without a generation, the sound keys are salvaged: the cut text keeps coin 250 but not
    // Potion, whose value is the last thing before the cut. With an intact generation, its whole
    // state is loaded instead, so a bad coin brings back both coin 300 and Potion 2.
    const std::vector<Case> cases = {
        {"cut short, no generation",
         R"({"coin": 250, "Potion": 1)",
         std::nullopt,
         {{"coin", 250}},
         "cut short"},
        {"a negative count, no generation",
         R"({"coin": -100, "Potion": -3, "name": "ada"})",
         std::nullopt,
         {{"name", "ada"}},
         "\"coin\" holds a negative count"},
        {"a negative count, an intact generation",
         R"({"coin": -100})",
         good,
         {{"coin", 300}, {"Potion", 2}},
         "loaded the previous generation"},
        {"the wrong type", R"({"coin": "lots"})", good, {{"coin", 300}, {"Potion", 2}}, "holds text"},
        {"a flipped digit", flipped, good, {{"coin", 300}, {"Potion", 2}}, "check does not match"},
        {"only a damaged generation", std::nullopt, R"({"coin": 5,)", {{"coin", 5}}, "salvaged 1 keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStorage storage;
        if (c.main) storage.texts[kKey] = *c.main;
        if (c.backup) storage.texts[kBackup] = *c.backup;
        log::Capture capture;
        // Loading happens in the constructor, so the capture has to exist before it.
        KeyedPrefStore store(storage, kKey, kTypes);
        EXPECT_EQ(store.values(), c.loaded);
        ASSERT_EQ(errors(capture).size(), 1u) << ::testing::PrintToString(errors(capture));
        EXPECT_NE(errors(capture)[0].find(c.said), std::string::npos) << errors(capture)[0];
        // The copy is named after the key that held the damage, so a damaged generation goes under
        // the backup key's own name.
        const std::string damaged_key = (c.main ? kKey : kBackup) + ".damaged";
        EXPECT_EQ(storage.texts[damaged_key], c.main ? *c.main : *c.backup);
        // Recovered, on the storage at once, and quiet from then on.
        log::Capture again;
        // Nothing was set or flushed on the first store, so a second one loading the same values
        // without an error shows that loading itself repaired the storage.
        EXPECT_EQ(KeyedPrefStore(storage, kKey, kTypes).values(), c.loaded);
        EXPECT_TRUE(errors(again).empty()) << ::testing::PrintToString(errors(again));
    }
}

TEST(KeyedPrefStore, OnlyTheNewestDamagedValuesAreKeptSoSavingNeverStops) {
    MemoryStorage storage;
    // Fills the numbers 1 to 150, far more than are kept, so that setting one more aside has to
    // prune.
    for (int n = 1; n <= 150; ++n) storage.texts[damaged_name(kKey, n)] = "old " + std::to_string(n);
    storage.texts[kKey] = "garbage";
    log::Capture capture;
    KeyedPrefStore store(storage, kKey, kTypes);
    store.set_int("coin", 7);
    store.flush();
    EXPECT_EQ(errors(capture).size(), 1u) << ::testing::PrintToString(errors(capture));
    // The new copy takes the number after the highest, not a freed one. With ten kept, 142 to 151
    // remain and 141 is the newest to go.
    EXPECT_EQ(storage.texts[damaged_name(kKey, 151)], "garbage");
    EXPECT_TRUE(storage.texts.contains(damaged_name(kKey, 142)));
    // Asked with contains because indexing the map would insert the missing key and upset the size
    // checked next.
    EXPECT_FALSE(storage.texts.contains(damaged_name(kKey, 141)));
    EXPECT_EQ(storage.texts.size(), kKeptDamaged + 2) << "the value, its generation and ten damaged copies";
    EXPECT_EQ(KeyedPrefStore(storage, kKey, kTypes).get_int("coin"), 7);
}

TEST(KeyedPrefStore, AStorageThatRefusesIsSaidOnceAndTheGameGoesOnInMemory) {
    MemoryStorage storage;
    storage.refusal = "QuotaExceededError";
    log::Capture capture;
    KeyedPrefStore store(storage, kKey, kTypes);
    store.set_int("coin", 5);
    store.flush();
    // The second flush is refused as well, yet the error count below stays at one.
    store.flush();
    ASSERT_EQ(errors(capture).size(), 1u);
    EXPECT_NE(errors(capture)[0].find("QuotaExceededError"), std::string::npos);
    EXPECT_EQ(store.get_int("coin"), 5);
    storage.refusal = nullptr;
    // No value is set again: the refused change is still pending, so this flush alone writes it.
    store.flush();
    EXPECT_EQ(KeyedPrefStore(storage, kKey, kTypes).get_int("coin"), 5);

    // A damaged value that cannot be kept aside is never written over.
    MemoryStorage full;
    full.texts[kKey] = "garbage";
    // Set before the store is built, because the constructor is what tries to keep the damaged
    // value aside.
    full.refusal = "QuotaExceededError";
    KeyedPrefStore stuck(full, kKey, kTypes);
    // The storage accepts writes again, but the store still holds back, since a flush now would
    // destroy the only copy of the damaged text.
    full.refusal = nullptr;
    stuck.set_int("coin", 1);
    stuck.flush();
    EXPECT_EQ(full.texts[kKey], "garbage");
}

}  // namespace
}  // namespace platform
