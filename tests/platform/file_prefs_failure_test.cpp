// The file store when the disk refuses it: the game goes on in memory, says so once, tries again at
// every save, and never removes or cuts short a good file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/file_prefs.h"
#include "platform/log.h"
#include "platform/pref_text.h"
#include "sim_disk.h"

namespace platform {
namespace {

using testing::SimDisk;
using Store = FilePrefStore;

// Its parent and this folder are treated apart from the ones below it: the store makes the lower
// folders, but not the home folder itself.
const std::string kHome = "/home/ada";
const std::string kPath = kHome + "/.local/share/blockfall/prefs.json";

// Picks out only the error lines, so messages at other levels do not upset the counts below.
std::vector<std::string> errors(const log::Capture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.lines())
        if (line.level == log::Level::error) out.push_back(line.text);
    return out;
}

// One way for the disk to refuse a save: fail switches it on, mend switches it off, and said is a
// piece of the reason that the log line must carry.
struct FailureCase {
    const char* name;
    std::function<void(SimDisk&)> fail;
    std::function<void(SimDisk&)> mend;
    const char* said;
};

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
        // Two saves are needed to have both files: the first writes 100, and the second moves that
        // to the backup and leaves 120 in the main file.
        store.set_int("coin", 100);
        store.flush();
        store.set_int("coin", 120);
        store.flush();
        const auto files = disk.names();
        const auto main = disk.content(kPath);
        const auto backup = disk.content(kPath + ".bak");
        ASSERT_TRUE(main && backup);

        c.fail(disk);
        log::Capture capture;
        // Three saves fail in a row, yet only the first may log; the value in memory must still
        // follow each change up to 210.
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
        // Comparing the full list of names also catches a temporary file left behind by a failed
        // save.
        EXPECT_EQ(disk.names(), files);

        c.mend(disk);
        store.set_int("coin", 240);
        store.flush();
        EXPECT_EQ(errors(capture).size(), 1u);
        // A new store on the same disk can only know 240 from the file, so this proves that the
        // save arrived.
        EXPECT_EQ(Store(kPath, {}, disk).get_int("coin"), 240);

        // Failing again after a success is said again, once.
        c.fail(disk);
        // Nothing was changed since the last save, but a flush still goes to the disk, which is
        // why the refusal is noticed and logged.
        store.flush();
        store.flush();
        EXPECT_EQ(errors(capture).size(), 2u);
    }
}

TEST(FilePrefStoreFailures, AMissingHomeFolderIsNotMadeAndTheGameGoesOnInMemory) {
    SimDisk disk;
    disk.make_folders("/home");
    // The parent folder exists while the home folder cannot be made, so the first flush has to
    // stop there.
    disk.refused_folders.insert(kHome);
    log::Capture capture;
    Store store(kPath, {}, disk);
    // Loading with no folder present is an ordinary first start; the complaint waits until a save
    // fails.
    EXPECT_TRUE(capture.lines().empty());
    store.set_int("coin", 5);
    store.flush();
    store.flush();
    ASSERT_EQ(errors(capture).size(), 1u);
    EXPECT_NE(errors(capture)[0].find("cannot create folder " + kHome), std::string::npos)
        << errors(capture)[0];
    EXPECT_TRUE(disk.names().empty());

    disk.make_folders(kHome);  // the home folder appears: the folders below it are made
    // No value is set again: the 5 kept in memory since the failed flushes is what gets written.
    store.flush();
    EXPECT_EQ(errors(capture).size(), 1u);
    EXPECT_EQ(Store(kPath, {}, disk).get_int("coin"), 5);
}

TEST(FilePrefStoreFailures, WithoutLinksThePreviousGenerationIsACopy) {
    // Both ways of keeping the previous generation must give the same result: 100 in the backup
    // and 120 in the main file. A backup that merely shared its content with the main file while
    // that was rewritten would show 120.
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "links" : "no links");
        SimDisk disk;
        disk.no_links = !links;
        Store store(kPath, {}, disk);
        store.set_int("coin", 100);
        store.flush();
        store.set_int("coin", 120);
        store.flush();
        const PrefText backup = parse_pref_text(disk.content(kPath + ".bak").value_or(""));
        ASSERT_TRUE(backup.intact()) << backup.problem;
        EXPECT_EQ(backup.values, (PrefValues{{"coin", 100}}));
        EXPECT_EQ(Store(kPath, {}, disk).get_int("coin"), 120);
    }
}

}  // namespace
}  // namespace platform
