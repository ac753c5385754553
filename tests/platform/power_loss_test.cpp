// The file store on a disk that loses power: at every point of a save sequence and of the recovery of
// a damaged file, and at random points over many saves, the reloaded store holds the last acknowledged
// state or a later one, never a damaged file and never a lost key.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_prefs.h"
#include "platform/log.h"
#include "platform/pref_text.h"
#include "platform/random.h"
#include "sim_disk.h"

namespace platform {
namespace {

using testing::PowerLoss;
using testing::SimDisk;
using Store = FilePrefStore;

const std::string kPath = "/home/ada/.local/share/blockfall/prefs.json";
const std::string kBackup = kPath + ".bak";
const PrefTypes kTypes = {{"coin", PrefType::integer},
                          {"music", PrefType::integer},
                          {"Potion", PrefType::integer},
                          {"name", PrefType::string}};

// The n-th state of a run of saves: every key, each value different from the last state's, and a
// string whose length varies, so that a file mixing two saves cannot pass for either.
PrefValues state(int n) {
    return {{"coin", n * 7},
            {"music", n % 2},
            {"Potion", n % 5 + 1},
            {"name", std::string(static_cast<std::size_t>(n % 13), '-') + std::to_string(n)}};
}

void save(Store& store, const PrefValues& values) {
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            store.set_int(key, *number);
        } else {
            store.set_string(key, std::get<std::string>(value));
        }
    }
    store.flush();
}

std::vector<std::string> errors(const log::Capture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.lines())
        if (line.level == log::Level::error) out.push_back(line.text);
    return out;
}

// Runs fn with the power going after `calls` more changes to the disk; false when it went.
template <class Fn>
bool until_power_loss(SimDisk& disk, int calls, Fn fn) {
    disk.lose_power_after(calls);
    try {
        fn();
    } catch (const PowerLoss&) {
        return false;
    }
    disk.lose_power_after(std::nullopt);
    return true;
}

struct Reloaded {
    PrefValues values;
    std::vector<std::string> errors;
};

Reloaded reload(SimDisk& disk) {
    log::Capture capture;
    Store store(kPath, kTypes, disk);
    return {store.values(), errors(capture)};
}

std::string show(const PrefValues& values) {
    return format_pref_text(values);
}

TEST(PowerLoss, EveryPrefixOfASaveSequenceReloadsTheLastAcknowledgedStateOrTheNextOne) {
    constexpr int kSaves = 4;  // the first on an empty disk, then saves over a file and its generation
    constexpr int kOutcomes = 8;
    int acknowledged = 0;
    const auto sequence = [&](SimDisk& disk) {
        Store store(kPath, kTypes, disk);
        for (int n = 1; n <= kSaves; ++n) {
            save(store, state(n));
            acknowledged = n;
        }
    };
    SimDisk dry;
    sequence(dry);
    const int total = dry.calls();
    ASSERT_GT(total, 4 * kSaves);

    for (int point = 0; point <= total; ++point) {
        for (int outcome = 0; outcome < kOutcomes; ++outcome) {
            SCOPED_TRACE("power lost after " + std::to_string(point) + " calls, outcome " +
                         std::to_string(outcome));
            SimDisk disk;
            acknowledged = 0;
            const bool finished = until_power_loss(disk, point, [&] { sequence(disk); });
            EXPECT_EQ(finished, point == total);
            Random random(static_cast<std::uint64_t>(point * kOutcomes + outcome));
            disk.restart(random);

            bool one_file = false;
            disk.same_file(kPath, kBackup, one_file);
            EXPECT_FALSE(one_file) << "the file and its previous generation are two names of one file";
            const Reloaded got = reload(disk);
            EXPECT_TRUE(got.errors.empty()) << ::testing::PrintToString(got.errors);
            const PrefValues last = acknowledged == 0 ? PrefValues{} : state(acknowledged);
            const bool next = acknowledged < kSaves && got.values == state(acknowledged + 1);
            EXPECT_TRUE(got.values == last || next) << show(got.values) << "acknowledged " << acknowledged;
        }
    }
}

TEST(PowerLoss, AnActionThatSavesSeveralKeysInABatchLeavesBothGenerationsBeforeItOrAfterIt) {
    // Purchases as the shop makes them: the price off the coins, then one more of the item, each
    // followed by its own flush, inside one batch.
    const std::vector<PrefValues> states = {
        {{"coin", 100}, {"Potion", 0}}, {{"coin", 70}, {"Potion", 1}}, {{"coin", 40}, {"Potion", 2}}};
    const auto sequence = [&](SimDisk& disk) {
        Store store(kPath, kTypes, disk);
        save(store, states[0]);
        for (std::size_t n = 1; n < states.size(); ++n) {
            PrefStore::Batch together(store);
            store.set_int("coin", std::get<std::int32_t>(states[n].at("coin")));
            store.flush();
            store.set_int("Potion", std::get<std::int32_t>(states[n].at("Potion")));
            store.flush();
        }
    };
    SimDisk dry;
    sequence(dry);
    const int total = dry.calls();
    const auto whole_state = [&](const std::optional<std::string>& text) {
        if (!text) return true;
        const PrefText read = parse_pref_text(*text, kTypes);
        return read.intact() && std::find(states.begin(), states.end(), read.values) != states.end();
    };
    for (int point = 0; point <= total; ++point) {
        for (int outcome = 0; outcome < 4; ++outcome) {
            SCOPED_TRACE("power lost after " + std::to_string(point) + " calls");
            SimDisk disk;
            until_power_loss(disk, point, [&] { sequence(disk); });
            Random random(static_cast<std::uint64_t>(point * 4 + outcome));
            disk.restart(random);
            EXPECT_TRUE(whole_state(disk.content(kBackup))) << disk.content(kBackup).value_or("");
            const Reloaded got = reload(disk);
            EXPECT_TRUE(got.values.empty() ||
                        std::find(states.begin(), states.end(), got.values) != states.end())
                << show(got.values);
        }
    }
}

struct RecoveryCase {
    const char* name;
    std::optional<std::string> main;
    std::optional<std::string> backup;
    PrefValues recovered;
};

TEST(PowerLoss, EveryPrefixOfARecoveryReloadsTheRecoveredStateAndKeepsTheDamagedText) {
    const std::vector<RecoveryCase> cases = {
        {"all keys salvaged, no generation",
         R"({"coin": 250, "music": 0,})",
         std::nullopt,
         {{"coin", 250}, {"music", 0}}},
        {"cut short, no generation", R"({"coin": 250, "music": 0)", std::nullopt, {{"coin", 250}}},
        {"intact generation loads whole",
         R"({"coin": "9"})",
         R"({"coin": 100, "music": 1})",
         {{"coin", 100}, {"music", 1}}},
        {"both damaged: each key from the newest that holds it",
         R"({"coin": 250, "music": 0)",
         R"({"music": 1, "Potion": 2,)",
         {{"coin", 250}, {"music", 1}, {"Potion", 2}}},
        {"only a damaged generation", std::nullopt, R"({"coin": 250,})", {{"coin", 250}}},
    };
    for (const RecoveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimDisk base;
        base.make_folders("/home/ada/.local/share/blockfall");
        if (c.main) base.put(kPath, *c.main);
        if (c.backup) base.put(kBackup, *c.backup);
        SimDisk dry = base;
        { Store store(kPath, kTypes, dry); }
        const int total = dry.calls();
        ASSERT_GT(total, 0);

        for (int point = 0; point <= total; ++point) {
            for (int outcome = 0; outcome < 4; ++outcome) {
                SCOPED_TRACE("power lost after " + std::to_string(point) + " calls");
                SimDisk disk = base;
                until_power_loss(disk, point, [&] { Store store(kPath, kTypes, disk); });
                Random random(static_cast<std::uint64_t>(point * 4 + outcome));
                disk.restart(random);

                EXPECT_EQ(reload(disk).values, c.recovered);
                // The damaged texts are somewhere on the disk, whole, under one name or another.
                for (const std::optional<std::string>& text : {c.main, c.backup}) {
                    if (!text || parse_pref_text(*text, kTypes).intact()) continue;
                    const auto names = disk.names();
                    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) {
                        return disk.content(n) == *text;
                    })) << *text;
                }
                // Once recovered, the store is quiet.
                const Reloaded again = reload(disk);
                EXPECT_EQ(again.values, c.recovered);
                EXPECT_TRUE(again.errors.empty()) << ::testing::PrintToString(again.errors);
            }
        }
    }
}

// Damage the disk cannot be blamed for (a cut or junk after the object), so that it is always seen.
void damage(SimDisk& disk, Random& random) {
    std::string text = *disk.content(kPath);
    if (random.range_int(0, 2) == 0) {
        text.resize(static_cast<std::size_t>(random.range_int(0, static_cast<int>(text.size()) - 1)));
    } else {
        text += "x";
    }
    disk.put(kPath, text);
}

TEST(PowerLoss, NoSingleFlippedBitOfASavedFileLoadsAnotherStateSilently) {
    SimDisk base;
    {
        Store store(kPath, kTypes, base);
        save(store, state(11));
        save(store, state(12));  // state 11 is now the previous generation
    }
    const std::string text = *base.content(kPath);
    int seen = 0;
    for (std::size_t byte = 0; byte < text.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE("byte " + std::to_string(byte) + " bit " + std::to_string(bit));
            SimDisk disk = base;
            std::string flipped = text;
            flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
            disk.put(kPath, flipped);
            const Reloaded got = reload(disk);
            if (got.values == state(12)) {
                EXPECT_TRUE(got.errors.empty()) << ::testing::PrintToString(got.errors);  // a flipped space
            } else {
                EXPECT_EQ(got.values, state(11)) << show(got.values);
                EXPECT_EQ(got.errors.size(), 1u);
                ++seen;
            }
        }
    }
    EXPECT_GT(seen, static_cast<int>(text.size()) * 6) << "most flips must be seen as damage";
}

TEST(PowerLoss, TenThousandRandomPowerCutsOverManySavesAndDamagedFilesNeverGoBack) {
    constexpr int kCuts = 10000;
    SimDisk disk;
    Random random(2026);
    // What the disk was known to hold, oldest first, and what the next launch may find.
    std::vector<PrefValues> history = {PrefValues{}};
    std::vector<PrefValues> allowed = {PrefValues{}};
    bool damage_pending = false;
    int next = 1, recoveries = 0;
    for (int cut = 0; cut < kCuts; ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        const std::optional<std::string> backup = disk.content(kBackup);
        if (!damage_pending && backup && parse_pref_text(*backup, kTypes).intact() && disk.content(kPath) &&
            history.size() >= 3 && random.range_int(0, 10) == 0) {
            damage(disk, random);
            damage_pending = true;
            // The previous generation is the file before the last save, or that save itself.
            allowed.push_back(history[history.size() - 2]);
        }
        until_power_loss(disk, random.range_int(0, 60), [&] {
            log::Capture capture;
            Store store(kPath, kTypes, disk);
            const PrefValues loaded = store.values();
            ASSERT_TRUE(std::find(allowed.begin(), allowed.end(), loaded) != allowed.end()) << show(loaded);
            if (!damage_pending) {
                ASSERT_TRUE(errors(capture).empty()) << ::testing::PrintToString(errors(capture));
            }
            for (const std::string& name : disk.names()) {
                ASSERT_EQ(name.find(".tmp-"), std::string::npos)
                    << "a temporary file of a writer that is gone";
                // Kept-aside files are checked by the recovery test; here they would only pile up.
                if (name.find(".damaged") != std::string::npos) disk.erase(name);
            }
            recoveries += damage_pending;
            damage_pending = false;
            if (loaded != history.back()) history.push_back(loaded);
            allowed = {loaded};
            for (;;) {
                const PrefValues values = state(next++);
                allowed.push_back(values);
                save(store, values);
                history.push_back(values);
                allowed = {values};
            }
        });
        if (::testing::Test::HasFatalFailure()) return;
        disk.restart(random);
    }
    EXPECT_GT(recoveries, kCuts / 20);
    EXPECT_GT(next, kCuts);
}

}  // namespace
}  // namespace platform
