// The file store when the disk refuses it: the game goes on in memory, says so once, tries again at
// every save, and never removes or cuts short a good file. And the files it finds in odd shapes: two
// names of one file, a file it may not read, a pile of damaged copies, a count below zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_prefs.h"
#include "platform/log.h"
#include "platform/pref_recovery.h"
#include "platform/pref_text.h"
#include "sim_disk.h"

namespace platform {
namespace {

using testing::SimDisk;
using Store = FilePrefStore;

// Three levels lie between the home folder and the file, so the tests can tell a home that is
// missing from folders the store may make itself.
const std::string kHome = "/home/ada";
const std::string kPath = kHome + "/.local/share/blockfall/prefs.json";
const std::string kBackup = kPath + ".bak";

// Keeps error lines only. A test that must also notice milder lines looks at capture.lines()
// instead.
std::vector<std::string> errors(const log::Capture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.lines())
        if (line.level == log::Level::error) out.push_back(line.text);
    return out;
}

// fail and mend switch the same simulated disk, so one store lives through the failure and the
// repair; said is the system's error text that the log line has to quote.
struct FailureCase {
    const char* name;
    std::function<void(SimDisk&)> fail;
    std::function<void(SimDisk&)> mend;
    const char* said;
};

// Each case goes through four stages with one store: two good saves, three failing ones, a good
// one after the repair, then two more failures. The error count has to read 1, 1 and 2 at the
// checks, which shows that a success is what allows the next failure to be reported.
TEST(FilePrefStoreFailures, TheGameGoesOnInMemorySaysSoOnceAndSavesAgainOnceTheDiskAllows) {
    const std::vector<FailureCase> cases = {
        {"full disk", [](SimDisk& d) { d.full = true; }, [](SimDisk& d) { d.full = false; }, "No space left"},
        {"read-only folder", [](SimDisk& d) { d.read_only = true; }, [](SimDisk& d) { d.read_only = false; },
         "Read-only file system"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimDisk disk;
        disk.write_chunk = 7;  // short writes on the way
        Store store(kPath, {}, disk);
        store.set_int("coin", 100);
        store.flush();
        // The second save gives the file a previous generation, so the failures below have two
        // good files they could spoil.
        store.set_int("coin", 120);
        store.flush();
        const auto files = disk.names();
        const auto main = disk.content(kPath);
        const auto backup = disk.content(kPath + ".bak");
        ASSERT_TRUE(main && backup);

        c.fail(disk);
        // Captured from here on, so the count covers the failing saves alone.
        log::Capture capture;
        for (int coin : {150, 180, 210}) {
            store.set_int("coin", coin);
            store.flush();
        }
        ASSERT_EQ(errors(capture).size(), 1u) << ::testing::PrintToString(capture.lines());
        EXPECT_NE(errors(capture)[0].find(c.said), std::string::npos) << errors(capture)[0];
        EXPECT_NE(errors(capture)[0].find("in memory"), std::string::npos) << errors(capture)[0];
        EXPECT_EQ(store.get_int("coin"), 210);
        // The good files are as they were, and nothing half-written is left beside them.
        EXPECT_EQ(disk.content(kPath), main);
        EXPECT_EQ(disk.content(kPath + ".bak"), backup);
        // The same names as before the failures means that no temporary file outlived a failed
        // save.
        EXPECT_EQ(disk.names(), files);

        c.mend(disk);
        // One save is enough to catch up: 150, 180 and 210 never reached the disk, and the new
        // store below, which knows only the disk, reads 240.
        store.set_int("coin", 240);
        store.flush();
        EXPECT_EQ(errors(capture).size(), 1u);
        EXPECT_EQ(Store(kPath, {}, disk).get_int("coin"), 240);

        // Failing again after a success is said again, once.
        c.fail(disk);
        // Nothing was set since the good save, yet the flush still tries to write; otherwise there
        // would be no second error to count.
        store.flush();
        store.flush();
        EXPECT_EQ(errors(capture).size(), 2u);
    }
}

// Loading from a missing folder is no error, so the log stays empty until the first flush needs
// the folder. The store has to stop at the home folder rather than report the deepest path it
// wanted.
TEST(FilePrefStoreFailures, AMissingHomeFolderIsNotMadeAndTheGameGoesOnInMemory) {
    SimDisk disk;
    disk.make_folders("/home");
    disk.refused_folders.insert(kHome);
    log::Capture capture;
    Store store(kPath, {}, disk);
    EXPECT_TRUE(capture.lines().empty());
    store.set_int("coin", 5);
    store.flush();
    store.flush();
    ASSERT_EQ(errors(capture).size(), 1u);
    EXPECT_NE(errors(capture)[0].find("cannot create folder " + kHome), std::string::npos)
        << errors(capture)[0];
    EXPECT_TRUE(disk.names().empty());

    disk.make_folders(kHome);  // the home folder appears: the folders below it are made
    // No value is set again here: the 5 comes from memory, kept through both failed flushes.
    store.flush();
    EXPECT_EQ(errors(capture).size(), 1u);
    EXPECT_EQ(Store(kPath, {}, disk).get_int("coin"), 5);
}

// By the time the folder is synced the new file is already in place, so this error must not count
// as a failed save. All log lines are counted here, not just errors, so a second complaint at any
// level would show.
TEST(FilePrefStoreFailures, AFolderThatCannotBeSyncedStillTakesEverySaveAndSaysSoOnce) {
    for (int err : {EINVAL, EACCES}) {
        SCOPED_TRACE(err);
        SimDisk disk;
        Store store(kPath, {}, disk);
        for (int coin : {100, 110}) {  // a file and its previous generation to replace
            store.set_int("coin", coin);
            store.flush();
        }
        disk.folder_sync_error = err;
        log::Capture capture;
        for (int coin : {150, 180}) {
            store.set_int("coin", coin);
            store.flush();
        }
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].text.find("cannot sync its folder"), std::string::npos)
            << capture.lines()[0].text;
        EXPECT_EQ(Store(kPath, {}, disk).get_int("coin"), 180);
        // Spoiling the main file makes the next store fall back on the generation before it, which
        // is the only way to see from outside that 150 was kept when 180 was saved.
        disk.put(kPath, "garbage");
        EXPECT_EQ(Store(kPath, {}, disk).get_int("coin"), 150);  // the previous generation kept up too
    }
}

// Matches the first copy, ".damaged", and the numbered ones, ".damaged-2" and up, alike.
std::size_t damaged_copies(const SimDisk& disk) {
    const auto names = disk.names();
    return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [](const std::string& name) {
        return name.find(".damaged") != std::string::npos;
    }));
}

// With two names on one file, damage to the main file would reach the backup too. Loading has to
// part them, and in the damaged case the backup must end up holding the recovered values, not the
// broken text. There the comma after the 0 shows that the number is whole, so both keys are
// recovered.
TEST(FilePrefStoreFiles, TwoNamesOfOneFileAreMadeTwoFilesAtLoadAndDamageToOneSparesTheOther) {
    const std::string intact = format_pref_text({{"coin", 850}});
    struct Case {
        const char* name;
        std::string main;
        PrefValues loaded;
    };
    const std::vector<Case> cases = {
        {"intact", intact, {{"coin", 850}}},
        {"damaged", R"({"coin": 850, "music": 0,)", {{"coin", 850}, {"music", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimDisk disk;
        disk.put(kPath, c.main);
        disk.put_link(kPath, kBackup);  // as a save of an earlier version cut off between its renames
        log::Capture capture;
        Store store(kPath, {}, disk);
        EXPECT_EQ(store.values(), c.loaded);
        // Starts as true so that a query which leaves it untouched fails the check instead of
        // passing it.
        bool same = true;
        disk.same_file(kPath, kBackup, same);
        EXPECT_FALSE(same);
        EXPECT_TRUE(parse_pref_text(disk.content(kBackup).value_or("")).intact());
        EXPECT_TRUE(std::any_of(capture.lines().begin(), capture.lines().end(), [](const auto& line) {
            return line.text.find("were one file") != std::string::npos;
        }));
        disk.put(kPath, "garbage");  // damage to the main file now leaves the previous generation whole
        EXPECT_EQ(Store(kPath, {}, disk).values(), c.loaded);
    }
}

// An unreadable file may hold good values, so the store can neither judge it nor replace it. In
// the third case the main file is damaged and its backup is locked: nothing loads, and the damaged
// file stays where it is as well.
TEST(FilePrefStoreFiles, AFileThatCannotBeReadIsLeftInPlaceAndNeverWrittenOver) {
    struct Case {
        const char* name;
        std::string locked;  // the file that cannot be read
        std::optional<std::string> backup;
        PrefValues loaded;
    };
    const std::string good = format_pref_text({{"coin", 700}});
    const std::vector<Case> cases = {
        {"main file, no generation", kPath, std::nullopt, {}},
        {"main file, an intact generation", kPath, good, {{"coin", 700}}},
        {"the generation of a damaged file", kBackup, good, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimDisk disk;
        disk.put(kPath, c.locked == kPath ? format_pref_text({{"coin", 850}}) : "damaged");
        if (c.backup) disk.put(kBackup, *c.backup);
        disk.unreadable.insert(c.locked);
        // Copied after the set-up, so the names compared at the end are those the store found.
        const SimDisk before = disk;
        log::Capture capture;
        Store store(kPath, {}, disk);
        EXPECT_EQ(store.values(), c.loaded);
        store.set_int("coin", 5);
        store.flush();
        store.flush();
        ASSERT_EQ(errors(capture).size(), 1u) << ::testing::PrintToString(errors(capture));
        EXPECT_NE(errors(capture)[0].find("cannot be read (Permission denied)"), std::string::npos)
            << errors(capture)[0];
        // The set-up's own puts do not show in this count, so zero covers the load and both
        // flushes.
        EXPECT_EQ(disk.calls(), 0) << "nothing on the disk changes";
        EXPECT_EQ(disk.names(), before.names());
        EXPECT_EQ(store.get_int("coin"), 5) << "the game goes on in memory";
    }
}

// The backup is a convenience and the file is the save: a folder in the backup's place costs one
// error line, while both saves still reach the main file.
TEST(FilePrefStoreFiles, AFolderInPlaceOfThePreviousGenerationIsLeftAloneAndTheFileStillSaves) {
    SimDisk disk;
    disk.put(kPath, format_pref_text({{"coin", 850}}));
    disk.make_folders(kBackup);
    log::Capture capture;
    Store store(kPath, {}, disk);
    EXPECT_EQ(store.get_int("coin"), 850);
    for (int coin : {810, 770}) {
        store.set_int("coin", coin);
        store.flush();
    }
    ASSERT_EQ(errors(capture).size(), 1u) << ::testing::PrintToString(errors(capture));
    EXPECT_NE(errors(capture)[0].find(kBackup + " is not a regular file"), std::string::npos)
        << errors(capture)[0];
    EXPECT_EQ(Store(kPath, {}, disk).get_int("coin"), 770);
    // The disk lists files and no folders, so the main file alone means that no temporary or
    // damaged copy was left.
    EXPECT_EQ(disk.names(), std::vector<std::string>{kPath});
}

// The first copy has no number and the second is "-2", so 10000 old ones end at "-10000" and the
// new one becomes "-10001". Those from 9992 to 10001 stay, ten in all, and 9991 is the newest that
// goes.
TEST(FilePrefStoreFiles, OnlyTheNewestDamagedCopiesAreKeptSoSavingNeverStops) {
    SimDisk disk;
    for (int n = 1; n <= 10000; ++n)
        disk.put(kPath + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n)), "old " + std::to_string(n));
    disk.put(kPath, R"({"coin": 40,)");
    {
        log::Capture capture;
        Store store(kPath, {}, disk);
        // The comma after the 40 shows that the number was not cut short, so it can be salvaged.
        EXPECT_EQ(store.get_int("coin"), 40);
        store.set_int("coin", 41);
        store.flush();
        EXPECT_EQ(errors(capture).size(), 1u) << "the recovery, and no failure to save";
    }
    EXPECT_EQ(Store(kPath, {}, disk).get_int("coin"), 41);
    EXPECT_EQ(damaged_copies(disk), kKeptDamaged);
    EXPECT_EQ(disk.content(kPath + ".damaged-10001"), R"({"coin": 40,)") << "the newest is the latest";
    EXPECT_EQ(disk.content(kPath + ".damaged-9992"), "old 9992");
    EXPECT_FALSE(disk.content(kPath + ".damaged-9991"));
}

// The type decides, not the sign: -1 is fine for "music", an integer, but -100 is damage for
// "coin", a count. With an intact generation all keys come from it, so "music" loads as 1 and not
// as the -1 of the damaged file.
TEST(FilePrefStoreFiles, ANegativeCountIsDamageOfThatKeyAndComesFromThePreviousGenerationOrIsLeftOut) {
    const PrefTypes types = {
        {"coin", PrefType::count}, {"Potion", PrefType::count}, {"music", PrefType::integer}};
    struct Case {
        const char* name;
        std::optional<std::string> backup;
        PrefValues loaded;
    };
    const std::vector<Case> cases = {
        {"no generation: the other keys are kept", std::nullopt, {{"music", -1}}},
        {"an intact generation loads whole",
         format_pref_text({{"coin", 30}, {"Potion", 2}, {"music", 1}}),
         {{"coin", 30}, {"Potion", 2}, {"music", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimDisk disk;
        disk.put(kPath, R"({"coin": -100, "Potion": -3, "music": -1})");
        if (c.backup) disk.put(kBackup, *c.backup);
        log::Capture capture;
        Store store(kPath, types, disk);
        EXPECT_EQ(store.values(), c.loaded);
        ASSERT_EQ(errors(capture).size(), 1u);
        EXPECT_NE(errors(capture)[0].find("\"coin\" holds a negative count"), std::string::npos)
            << errors(capture)[0];
        // The damaged text is kept byte for byte in both cases, also when the generation supplied
        // the values.
        EXPECT_EQ(disk.content(kPath + ".damaged"), R"({"coin": -100, "Potion": -3, "music": -1})");
    }
}

}  // namespace
}  // namespace platform
