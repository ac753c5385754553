/*
 * Runs the file-backed store on a real file system, in a temporary folder made for each test. The
 * usual path is to write a file by hand or through one store, open another store on the same path,
 * and compare its values, the log and the neighbouring files: ".bak" is the previous generation,
 * ".damaged" a broken file put aside, ".tmp-<pid>-<n>" a write under way. Loading can already log
 * and repair, so a Capture or SyncJournal has to exist before the store it watches. The later
 * tests fork writers, two at once or one that is killed, and check that the file stays whole.
 */
#include "platform/file_prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"
#include "sync_journal.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using platform::Random;
using platform::log::Capture;
using Store = platform::FilePrefStore;

// Binary mode keeps the bytes as they are, which the comparisons with damaged texts need. A file
// that cannot be opened reads as "", the same as an empty one.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The values a file the store wrote holds: its JSON without the check that comes last.
Json file_values(const fs::path& path) {
    // This parse throws on broken text, so the helper is for files that must be good; tests that
    // expect trouble parse without exceptions instead.
    Json json = Json::parse(read_text(path));
    if (json.size() > 0) {
        EXPECT_TRUE(json.contains("#check")) << json.dump();
    }
    // Erasing a key that is not there does nothing, so files with one check, both or neither come
    // out alike.
    json.erase("#check");
    json.erase("#check2");
    return json;
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before a store opens it. Earlier content is replaced.
void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The += adds to the file name without a separator, where / would go into a folder: "prefs.json"
// becomes "prefs.json.bak". The path is taken by value, so the caller's own stays as it was.
fs::path with_suffix(fs::path path, const char* suffix) {
    return path += suffix;
}

std::vector<std::string> errors(const Capture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture.lines()) {
        if (line.level == platform::log::Level::error) out.push_back(line.text);
    }
    return out;
}

// Named after the store so that the whole file reads as one suite; the store itself is Store here.
class FilePrefStore : public ::testing::Test {
  protected:
    // mkdtemp overwrites the X's in the string it is given, so the pattern has to be writable, and
    // afterwards it holds the real name. Each test gets its own folder and cannot meet another's
    // files.
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ / "prefs.json";
    }
    // Removes symbolic links themselves and not what they point to, which matters for the test
    // that links to a device.
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path path_;
};

TEST_F(FilePrefStore, ValuesSurviveAFlushIntoANewStore) {
    // None of the three folders exists, so the first flush has to make them all.
    const fs::path path = dir_ / "not" / "yet" / "there" / "prefs.json";
    {
        // The inner scope ends this store before the next one opens the file, so the values below
        // can only have come from the disk.
        Store store(path);
        store.set_int("coin", 120);
        store.set_int("low", std::numeric_limits<std::int32_t>::min());
        store.set_string("name", "ada \"the\" zoë");
        store.set_int("gone", 5);
        store.delete_key("gone");
        store.flush();
    }
    Capture capture;
    Store again(path);
    EXPECT_EQ(again.get_int("coin"), 120);
    EXPECT_EQ(again.get_int("low"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(again.get_string("name"), "ada \"the\" zoë");
    EXPECT_FALSE(again.has_key("gone"));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(file_values(path), again.to_json());
}

TEST_F(FilePrefStore, MissingFileGivesAnEmptyStoreQuietlyAndWritesNothingUntilFlushed) {
    Capture capture;
    Store store(path_);
    EXPECT_EQ(store.to_json(), Json::object());
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(fs::exists(path_));
}

// The leftover is cut before its closing brace. Taking it for the store would give 999, and
// checking it as one would log damage; neither may happen.
TEST_F(FilePrefStore, LeftoverTemporaryFileIsNotMistakenForTheStore) {
    write_text(path_, R"({"coin": 1})");
    write_text(with_suffix(path_, ".tmp"), R"({"coin": 999)");
    Capture capture;
    Store store(path_);
    EXPECT_EQ(store.get_int("coin"), 1);
    EXPECT_TRUE(capture.lines().empty());
}

// The file names carry the process id of their writer, and the store has to tell a dead writer
// from a live one.
TEST_F(FilePrefStore, TemporaryFilesLeftByAWriterThatIsGoneAreRemovedAtLoad) {
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    // The child must be reaped, not just finished: until then its process id still exists and
    // would look like a running writer.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    write_text(path_, R"({"coin": 1})");
    const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
    // Temporaries of the file and of its backup, both with the id of the finished child.
    const fs::path stale[] = {with_suffix(path_, (".tmp-" + dead + "-0").c_str()),
                              with_suffix(path_, (".bak.tmp-" + dead + "-7").c_str())};
    // Each of these breaks one condition for removal: a writer that is still alive, no process id,
    // an id that is not a number, and a temporary that belongs to another file.
    const fs::path kept[] = {with_suffix(path_, (".tmp-" + alive + "-3").c_str()), with_suffix(path_, ".tmp"),
                             with_suffix(path_, ".tmp-x-1"), dir_ / ("other.json.tmp-" + dead + "-0")};
    for (const fs::path& p : stale) write_text(p, "{");
    for (const fs::path& p : kept) write_text(p, "{");
    Store store(path_);
    EXPECT_EQ(store.get_int("coin"), 1);
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

// A file where a folder is needed stops every user, root included, whereas a folder without write
// permission would not stop root.
TEST_F(FilePrefStore, WriteErrorLogsOneLineAndKeepsTheValuesForTheNextFlush) {
    const fs::path blocker = dir_ / "blocker";
    write_text(blocker, "a file where the folder should be");
    const fs::path path = blocker / "prefs.json";
    Capture capture;
    Store store(path);
    store.set_int("coin", 7);
    store.set_string("name", "ada");
    store.flush();
    ASSERT_EQ(errors(capture).size(), 1u);
    EXPECT_NE(errors(capture)[0].find(path.string()), std::string::npos) << errors(capture)[0];
    EXPECT_EQ(store.get_int("coin"), 7);
    EXPECT_EQ(store.get_string("name"), "ada");

    fs::remove(blocker);
    capture.clear();
    // No value is set again, so what this flush writes is what the failed one left in memory.
    store.flush();
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(Store(path).get_int("coin"), 7);
}

// The order is what protects the save: the content is synced before the rename makes it visible
// under the real name, and the folder is synced last so that the rename itself lasts. It is a
// first save, so no steps for a previous generation come in between and exactly three entries are
// expected.
TEST_F(FilePrefStore, FlushSyncsATemporaryBesideTheFileRenamesItOverThenSyncsTheFolder) {
    Store store(path_);
    store.set_int("coin", 120);
    store.set_string("name", "ada");
    std::vector<std::string> entries;
    {
        platform::testing::SyncJournal journal;
        store.flush();
        entries = journal.entries();
    }
    ASSERT_EQ(entries.size(), 3u) << ::testing::PrintToString(entries);

    // fsync names files as the kernel does; compare against the resolved folder.
    const fs::path folder = fs::canonical(dir_);
    std::istringstream synced(entries[0]);
    std::string fsync_word, kind, temp, size;
    // Splits at blanks: the word fsync, the kind, the path and the size at that moment. A path
    // with a blank in it would shift the fields.
    synced >> fsync_word >> kind >> temp >> size;
    EXPECT_EQ(kind, "file") << entries[0];
    EXPECT_EQ(fs::path(temp).parent_path(), folder) << "the temporary file must be on the same file system";
    EXPECT_NE(fs::path(temp).filename(), path_.filename());
    // The size when synced has to equal the final size; a smaller one would mean that text was
    // written after the sync.
    EXPECT_EQ(size, std::to_string(fs::file_size(path_))) << "synced before it was complete";

    std::istringstream renamed(entries[1]);
    std::string rename_word, from, to;
    renamed >> rename_word >> from >> to;
    EXPECT_EQ(rename_word, "rename") << entries[1];
    // The source no longer exists after the rename, and canonical would fail on it; the weak form
    // resolves the part of the path that is still there.
    EXPECT_EQ(fs::weakly_canonical(from), fs::path(temp));
    EXPECT_EQ(fs::path(to), path_);
    EXPECT_EQ(entries[2], "fsync folder " + folder.string());

    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(file_values(path_), store.to_json());
}

// A default of 1 is passed where the fallback of 0 could hide a missing key, as for "zero". The
// last check shows that loading a good file does not rewrite it, not even to add the check entry
// this one lacks.
TEST_F(FilePrefStore, EdgeIntegersAndUnicodeLoadWithoutComplaint) {
    const std::string text = R"({"lo": -2147483648, "hi": 2147483647, "name": "zoë", "zero": -0})";
    write_text(path_, text);
    Capture capture;
    Store store(path_);
    EXPECT_EQ(store.get_int("lo", 1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.get_int("hi"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.get_string("name"), "zoë");
    EXPECT_EQ(store.get_int("zero", 1), 0);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(read_text(path_), text);
}

// text is what lies on the disk before loading, and kept is what both the store and the repaired
// file must hold after it.
struct DamagedCase {
    const char* name;
    std::string text;
    Json kept;
};

// One rule covers the cases: a value is kept if its end is certain and it is text or a whole
// number within 32 bits. So 1234 at the very end of the file is dropped, with a space after it it
// is kept, and of two equal keys the later one counts.
TEST_F(FilePrefStore, DamagedFileIsKeptAsideWithOneErrorAndEveryReadableKeySalvaged) {
    const std::vector<DamagedCase> cases = {
        {"garbage", "this is not json at all", Json::object()},
        {"empty", "", Json::object()},
        {"binary", std::string("\x00\xff\x13{", 4), Json::object()},
        {"cut inside a string", R"({"coin": 120, "name": "ad)", {{"coin", 120}}},
        {"cut inside a key", R"({"coin": 120, "na)", {{"coin", 120}}},
        {"cut after a key", R"({"name": "ada", "coin": )", {{"name", "ada"}}},
        // The last number may itself be cut short (1234 of 12345), so only whole values are kept.
        {"cut after a number", R"({"name": "ada", "coin": 1234)", {{"name", "ada"}}},
        {"cut after a number and a space",
         R"({"name": "ada", "coin": 1234 )",
         {{"name", "ada"}, {"coin", 1234}}},
        {"trailing garbage", R"({"coin": 5} and more)", {{"coin", 5}}},
        {"fraction", R"({"coin": 7, "bad": 1.5, "name": "bo"})", {{"coin", 7}, {"name", "bo"}}},
        {"boolean", R"({"coin": 7, "bad": true, "name": "bo"})", {{"coin", 7}, {"name", "bo"}}},
        {"null", R"({"coin": 7, "bad": null, "name": "bo"})", {{"coin", 7}, {"name", "bo"}}},
        {"list", R"({"coin": 7, "bad": [1, "x", {"y": 2}], "name": "bo"})", {{"coin", 7}, {"name", "bo"}}},
        {"object",
         R"({"coin": 7, "bad": {"coin": 99, "z": [1]}, "name": "bo"})",
         {{"coin", 7}, {"name", "bo"}}},
        {"2^31", R"({"coin": 7, "bad": 2147483648, "name": "bo"})", {{"coin", 7}, {"name", "bo"}}},
        {"-2^31-1", R"({"bad": -2147483649, "coin": 7})", {{"coin", 7}}},
        {"past 64 bits", R"({"bad": 99999999999999999999, "coin": 7})", {{"coin", 7}}},
        {"top level list", R"([{"coin": 5}])", Json::object()},
        {"top level number", "5", Json::object()},
        {"top level string", R"("coin")", Json::object()},
        {"flipped byte inside a number", R"({"name": "bo", "coin": 12;4})", {{"name", "bo"}}},
        {"trailing comma", R"({"coin": 7, "name": "bo",})", {{"coin", 7}, {"name", "bo"}}},
        {"two objects", R"({"coin": 7}{"coin": 7})", {{"coin", 7}}},
        {"duplicate key", R"({"coin": 7, "coin": 8})", {{"coin", 8}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the name ".damaged" is free every time and no earlier
        // backup can supply values.
        const fs::path folder = dir_ / std::to_string(i);
        fs::create_directories(folder);
        const fs::path path = folder / "prefs.json";
        const fs::path aside = with_suffix(path, ".damaged");
        write_text(path, c.text);

        Capture capture;
        Store store(path);
        // What was recovered is on disk at once, not only in memory.
        ASSERT_TRUE(fs::exists(path));
        EXPECT_EQ(file_values(path), c.kept);
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(read_text(aside), c.text);
        ASSERT_EQ(errors(capture).size(), 1u);
        EXPECT_NE(errors(capture)[0].find(aside.string()), std::string::npos) << errors(capture)[0];
        EXPECT_EQ(store.to_json(), c.kept);

        // The store goes on as normal: the next flush writes a good file and keeps the damaged one.
        store.set_int("after", 1);
        store.flush();
        capture.clear();
        Store again(path);
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_EQ(again.get_int("after"), 1);
        EXPECT_EQ(read_text(aside), c.text);
    }
}

// Recovery happens at load, so a player who starts the game once and quits without saving must
// still find the coins next time. The second store may log nothing: what the first left behind has
// to be an ordinary good file.
TEST_F(FilePrefStore, TheNextLaunchStartsFromWhatWasSalvagedNotFromDefaults) {
    const std::string good = R"({"coin": 250, "music": 0})";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut file", R"({"coin": 250, "music": 0, "na)"},
        {"flipped bit after the object", good + "\x0b"},
        {"trailing junk", good + " and more"},
        {"trailing comma", R"({"coin": 250, "music": 0,})"},
        {"two objects", good + R"({"coin": 1})"},
        {"duplicate key", R"({"coin": 250, "music": 0, "music": 0})"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const fs::path folder = dir_ / std::to_string(i);
        fs::create_directories(folder);
        const fs::path path = folder / "prefs.json";
        write_text(path, cases[i].second);
        { Store first(path); }  // a launch that never saves
        Capture capture;
        Store second(path);
        EXPECT_EQ(second.get_int("coin"), 250);
        // The default is 1, so a 0 can only have come from the file.
        EXPECT_EQ(second.get_int("music", 1), 0);
        EXPECT_TRUE(capture.lines().empty());
        // Still the text from before the first launch, so the second launch put nothing aside in
        // its place.
        EXPECT_EQ(read_text(with_suffix(path, ".damaged")), cases[i].second);
    }
}

// Until the damaged file moves away it is the only source of the values, so a synced copy has to
// exist first. The text ends right after the 0 of "music", which may be a number cut short, so
// only "coin" is recovered.
TEST_F(FilePrefStore, TheRecoveredStateIsDurableBeforeTheDamagedFileMovesAside) {
    write_text(path_, R"({"coin": 250, "music": 0)");
    std::vector<std::string> entries;
    {
        platform::testing::SyncJournal journal;
        Store store(path_);
        entries = journal.entries();
    }
    const fs::path folder = fs::canonical(dir_);
    const std::string moved = "rename " + path_.string() + " " + with_suffix(path_, ".damaged").string();
    // The three searches below are bounded by this entry: one that finds nothing returns move, not
    // end(), and is compared with it. That turns "somewhere in the journal" into "before the
    // damaged file moved".
    const auto move = std::find(entries.begin(), entries.end(), moved);
    ASSERT_NE(move, entries.end()) << ::testing::PrintToString(entries);
    // Before it: a synced file renamed into the previous generation, and the folder synced after that.
    const auto into_backup = std::find_if(entries.begin(), move, [&](const std::string& e) {
        return e.starts_with("rename ") && e.ends_with(" " + with_suffix(path_, ".bak").string());
    });
    ASSERT_NE(into_backup, move) << ::testing::PrintToString(entries);
    // There must be an entry in front, or the std::prev below would step before the start of the
    // list.
    ASSERT_NE(into_backup, entries.begin());
    EXPECT_TRUE(std::prev(into_backup)->starts_with("fsync file ")) << *std::prev(into_backup);
    // Starts at the rename into the backup, so a folder sync from before that rename does not
    // count.
    EXPECT_NE(std::find(into_backup, move, "fsync folder " + folder.string()), move);
    EXPECT_EQ(file_values(with_suffix(path_, ".bak")), Json::parse(R"({"coin": 250})"));
    EXPECT_EQ(file_values(path_), Json::parse(R"({"coin": 250})"));
}

// After the two saves the file holds 1200 and its backup 1000. The damaged text has "1234" in
// quotes where a number belongs, so the backup is taken as a whole: "coin" is 1000, and nothing is
// mixed in from the damaged file even where its values have the right type.
TEST_F(FilePrefStore, AValueOfTheWrongTypeIsDamageAndThePreviousGenerationLoadsWhole) {
    const platform::PrefTypes types = {{"coin", platform::PrefType::integer},
                                       {"DIFFICULTY", platform::PrefType::integer}};
    {
        Store store(path_, types);
        store.set_int("coin", 1000);
        store.set_int("DIFFICULTY", 3);
        store.flush();
        store.set_int("coin", 1200);
        store.flush();  // the first state is now the previous generation
    }
    write_text(path_, R"({"coin": "1234", "DIFFICULTY": 3})");
    Capture capture;
    Store store(path_, types);
    EXPECT_EQ(store.get_int("coin"), 1000);
    EXPECT_EQ(store.get_int("DIFFICULTY"), 3);
    ASSERT_EQ(errors(capture).size(), 1u);
    const std::string line = errors(capture)[0];
    EXPECT_NE(line.find("\"coin\" holds text, not a number"), std::string::npos) << line;
    EXPECT_NE(line.find("previous generation " + with_suffix(path_, ".bak").string() + " whole"),
              std::string::npos)
        << line;

    // With no previous generation only what is certain is kept, and the log says where it came from.
    fs::remove(with_suffix(path_, ".bak"));
    // Now the quotes are around "DIFFICULTY" and there is no backup, so only "coin" can be kept.
    write_text(path_, R"({"DIFFICULTY": "2", "coin": 40})");
    capture.clear();
    Store alone(path_, types);
    EXPECT_FALSE(alone.has_key("DIFFICULTY"));
    EXPECT_EQ(alone.get_int("coin"), 40);
    ASSERT_EQ(errors(capture).size(), 1u);
    EXPECT_NE(errors(capture)[0].find("salvaged from it 1 keys (coin)"), std::string::npos)
        << errors(capture)[0];
}

// Covers a device, a FIFO, a folder, a link to a device and a link to itself. Reading could wait,
// never end or fail on these, and renaming one aside would take away something that was never a
// save, so the store has to go on in memory.
TEST_F(FilePrefStore, AnythingButARegularFileIsRefusedWithOneLineAndLeftAsItIs) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir_ / "folder";
    fs::create_directories(folder);
    const fs::path zero = dir_ / "zero";
    fs::create_symlink("/dev/zero", zero);
    const fs::path loop = dir_ / "loop";
    fs::create_symlink(loop, loop);
    for (const fs::path& path : {fs::path("/dev/null"), fifo, folder, zero, loop}) {
        SCOPED_TRACE(path.string());
        Capture capture;
        Store store(path);  // a FIFO with no writer would hang a plain open
        store.set_int("coin", 5);
        store.flush();
        store.flush();
        // One line covers the load and both flushes, so a refused path is not reported again at
        // each save.
        ASSERT_EQ(errors(capture).size(), 1u);
        EXPECT_NE(errors(capture)[0].find("is not a regular file"), std::string::npos) << errors(capture)[0];
        EXPECT_EQ(store.get_int("coin"), 5);
        EXPECT_FALSE(fs::exists(with_suffix(path, ".damaged")));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_symlink(zero));
    EXPECT_TRUE(fs::is_symlink(loop));
    // A default directory iterator is the end iterator, so equality means that nothing was left
    // inside the folder.
    EXPECT_EQ(fs::directory_iterator(folder), fs::directory_iterator());
}

// A rename onto the link's own name would replace the link with a plain file and leave the real
// one stale, so the save has to land at the link's target.
TEST_F(FilePrefStore, ASymbolicLinkToAFileIsWrittenThroughAndStaysALink) {
    const fs::path real = dir_ / "elsewhere" / "real.json";
    fs::create_directories(real.parent_path());
    write_text(real, R"({"coin": 3})");
    fs::create_symlink(real, path_);
    Store store(path_);
    EXPECT_EQ(store.get_int("coin"), 3);
    store.set_int("coin", 4);
    store.flush();
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(file_values(real), Json::parse(R"({"coin": 4})"));
    EXPECT_EQ(Store(path_).get_int("coin"), 4);
}

TEST_F(FilePrefStore, ALinkToAFileThatIsNotThereYetIsWrittenThroughWithOneLine) {
    const fs::path real = dir_ / "elsewhere" / "real.json";
    // A relative target counts from the folder of the link, not from the working directory, and
    // the log has to show it resolved. The folder "elsewhere" does not exist yet either, so the
    // save makes it too.
    fs::create_symlink(fs::path("elsewhere") / "real.json", path_);  // relative, as ln -s makes it
    Capture capture;
    Store store(path_);
    // Counts lines of every level: the missing target is mentioned once, and nothing else is said.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("is a symbolic link to " + real.string()), std::string::npos)
        << capture.lines()[0].text;
    store.set_int("coin", 4);
    store.flush();
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(file_values(real), Json::parse(R"({"coin": 4})"));
    EXPECT_EQ(Store(path_).get_int("coin"), 4);
}

TEST_F(FilePrefStore, AFileLargerThanTheCapIsDamageAndIsNotReadWhole) {
    // The padding alone is as long as the cap, so the file exceeds it whatever the cap is. "coin"
    // stands at the front, where a partial read would find it, and still must not load.
    std::string huge = R"({"coin": 5, "pad": ")" + std::string(Store::kMaxFileBytes, 'x') + "\"}";
    write_text(path_, huge);
    Capture capture;
    Store store(path_);
    EXPECT_FALSE(store.has_key("coin"));
    ASSERT_EQ(errors(capture).size(), 1u);
    EXPECT_NE(errors(capture)[0].find("larger than"), std::string::npos) << errors(capture)[0];
    // The full size shows that the file was moved aside whole and not cut at the cap.
    EXPECT_EQ(fs::file_size(with_suffix(path_, ".damaged")), huge.size());
}

// Both writers use the same path at once, so a shared name for the temporary file would let one
// rename or truncate the other's. Each child reports through its exit status how many errors it
// logged.
TEST_F(FilePrefStore, TwoGamesSavingToOneFileNeverTripOverEachOthersTemporaryFile) {
    constexpr int kSaves = 150;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The count goes out through _exit, which skips the fixture's clean-up, so a child
            // cannot delete the folder the others still use. It is capped at 100 because an exit
            // status keeps only eight bits, and 256 errors would read as 0.
            Capture capture;
            Store store(path_);
            for (int n = 0; n < kSaves; ++n) {
                store.set_int("writer" + std::to_string(writer), n);
                store.flush();
            }
            ::_exit(static_cast<int>(std::min<std::size_t>(errors(capture).size(), 100)));
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "error lines logged by a writer";
    }
    // Only wholeness is checked here, not whose save came last.
    EXPECT_TRUE(Json::parse(read_text(path_)).is_object());
}

// Each round puts a new damaged text over the repaired file, so the copies must be named
// ".damaged", ".damaged-2" and ".damaged-3" in turn. They are read again after the last round, to
// catch one that was overwritten later.
TEST_F(FilePrefStore, LaterDamagedFilesNeverOverwriteEarlierKeptOnes) {
    const std::vector<std::string> texts = {"first garbage", R"({"coin": 2, )", R"({"coin": 3.5})"};
    const std::vector<fs::path> asides = {with_suffix(path_, ".damaged"), with_suffix(path_, ".damaged-2"),
                                          with_suffix(path_, ".damaged-3")};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        write_text(path_, texts[i]);
        Capture capture;
        Store store(path_);
        ASSERT_EQ(errors(capture).size(), 1u);
        EXPECT_NE(errors(capture)[0].find(asides[i].string()), std::string::npos) << errors(capture)[0];
    }
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(read_text(asides[i]), texts[i]);
}

// Every value written alongside a counter depends on it, and its length varies, so a file mixing two
// writes shows up as a mismatch even when it happens to parse.
std::string echo_for(int counter) {
    // For 40 this gives three dashes and then the number, "---40", since 40 % 37 is 3. The counter
    // must not be negative: the remainder would become a huge length.
    return std::string(static_cast<std::size_t>(counter % 37), '-') + std::to_string(counter);
}

// Each round forks a writer that saves without end, kills it, and checks that the file parses,
// that its two values belong together and that the counter did not go back.
TEST_F(FilePrefStore, AKillDuringWritingLeavesTheOldFileOrTheNewOne) {
    {
        // A complete file from the start, so that a writer killed before its first save still
        // leaves something to check.
        Store first(path_);
        first.set_int("counter", 0);
        first.set_string("echo", echo_for(0));
        first.flush();
    }
    Random random(2024);
    int last = 0;
    // The upper bound of the random wait grows from 1000 microseconds in round 0 to 4980 in round
    // 199.
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            Store store(path_);
            // Goes on from the counter on the disk, so the numbers grow from round to round and a
            // smaller one later can only mean an old state came back.
            for (int n = store.get_int("counter") + 1;; ++n) {
                if (::getppid() != parent) ::_exit(0);  // never outlive a test run that died
                store.set_int("counter", n);
                store.set_string("echo", echo_for(n));
                store.flush();
                // One byte tells the parent about the first save. The end is then closed and
                // marked -1, so later saves skip this and cost nothing extra.
                if (saved[1] >= 0 && ::write(saved[1], "s", 1) == 1) {
                    ::close(saved[1]);
                    saved[1] = -1;
                }
            }
        }
        ::close(saved[1]);
        // Every other round waits for the writer's first save, so kills land deep in its loop even on a
        // loaded machine where starting the writer takes longer than the random wait; the others may
        // land before it has saved anything.
        char mark = 0;
        // Even rounds do not read at all. In odd ones the read blocks until the byte comes, or
        // returns 0 if the writer died first; that works only because the parent has closed its
        // own copy of the write end.
        const bool waited = round % 2 == 0 || ::read(saved[0], &mark, 1) == 1;
        // Random moments over a window that widens each round, so that kills land early in the writer's
        // life as well as deep in its loop, even where a save takes milliseconds.
        ::usleep(static_cast<useconds_t>(random.range_int(0, 1000 + 20 * round)));
        ::kill(child, SIGKILL);
        int status = 0;
        // The kill takes effect at some later moment. Only once the child is reaped can no write
        // of it change the file during the checks.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(saved[0]);  // only now: a writer whose mark found the pipe closed would die of it
        ASSERT_TRUE(waited) << "the writer ended before its first save";

        ASSERT_TRUE(fs::exists(path_));
        // With exceptions off, broken text gives a discarded value, so the assertion can print
        // what the file held.
        const Json file = Json::parse(read_text(path_), nullptr, false);
        ASSERT_FALSE(file.is_discarded()) << read_text(path_);
        ASSERT_TRUE(file.contains("counter") && file["counter"].is_number_integer()) << file.dump();
        const int counter = file["counter"].get<int>();
        EXPECT_EQ(file.value("echo", ""), echo_for(counter));
        // Equal is allowed, since a kill may land before the round's writer has saved anything.
        EXPECT_GE(counter, last);
        last = counter;
    }
    // The kills have to land while the writer is making progress, or nothing was tested.
    EXPECT_GT(last, 0);

    Capture capture;
    Store after(path_);
    // Temporaries left by killed writers must not cost values or cause a log line either.
    EXPECT_EQ(after.get_int("counter"), last);
    EXPECT_TRUE(capture.lines().empty());
}

// Each purchase lowers "coin" by 3 and raises "Potion" by 1, so after two of them the file must
// say 999994 and 2. The flush between the two steps would write a paid but undelivered potion if
// the batch did not hold it back.
TEST_F(FilePrefStore, AKillDuringABatchLeavesEveryKeyOfItBeforeOrAfterInBothFiles) {
    // Purchases as the shop makes them: each key saved with its own flush, inside one batch.
    constexpr int kPrice = 3;
    constexpr int kStart = 1000000;
    {
        Store first(path_);
        first.set_int("coin", kStart);
        first.set_int("Potion", 0);
        first.flush();
    }
    // The defaults of -1 make a missing key fail: without "Potion" the right side is 1000003, and
    // without "coin" the left side is -1.
    const auto consistent = [&](const fs::path& file) {
        const Json json = Json::parse(read_text(file), nullptr, false);
        return !json.is_discarded() && json.value("coin", -1) == kStart - kPrice * json.value("Potion", -1);
    };
    Random random(2027);
    int last = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            ::fcntl(done[1], F_SETFL, O_NONBLOCK);
            Store store(path_);
            for (;;) {
                if (::getppid() != parent) ::_exit(0);
                {
                    // Declared first in its own scope, so the batch ends after both keys are set
                    // and before the parent is told of the purchase.
                    platform::PrefStore::Batch together(store);
                    store.set_int("coin", store.get_int("coin") - kPrice);
                    store.flush();
                    store.set_int("Potion", store.get_int("Potion") + 1);
                    store.flush();
                }
                [[maybe_unused]] const ssize_t told = ::write(done[1], "+", 1);
            }
        }
        // The first purchase is made however loaded the machine; the kill lands at a random moment after.
        ::close(done[1]);
        pollfd first{done[0], POLLIN, 0};
        // poll takes a time limit where a plain read could wait for ever.
        ASSERT_EQ(::poll(&first, 1, 60000), 1) << "no purchase was made in a minute";
        ::close(done[0]);
        ::usleep(static_cast<useconds_t>(random.range_int(0, 3000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const fs::path backup = with_suffix(path_, ".bak");
        ASSERT_TRUE(consistent(path_)) << read_text(path_);
        if (fs::exists(backup)) {
            EXPECT_TRUE(consistent(backup)) << read_text(backup);
            // The backup has to be a file of its own: if both names led to one file, damage to it
            // would spoil both.
            EXPECT_FALSE(fs::equivalent(path_, backup)) << "the file and its generation are one file";
        }
        // A count of one rules out any other hard link to the file, under a temporary name for
        // instance.
        EXPECT_EQ(fs::hard_link_count(path_), 1u);
        last = Json::parse(read_text(path_)).value("Potion", 0);
    }
    EXPECT_GT(last, 0) << "the kills have to land while purchases are made";
}

// Sets or unsets an environment variable for the length of a scope and puts the former state back
// at its end. An empty optional means unset, which is not the same as set to "". The name is kept
// as a pointer, so it has to outlive the object, as a literal does.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before the change, because setenv may overwrite or free the text getenv points
        // to. A variable that was not set leaves old_ empty, so the destructor unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    // A copy would restore the variable a second time, at the end of another scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

// The data folder counts only if it is an absolute path: unset, empty and relative values all lead
// to the folder below the home directory.
TEST_F(FilePrefStore, DefaultPathFollowsTheUserDataFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"data home set", "/data", "/home/ada", "/data/blockfall/prefs.json"},
        {"data home unset", std::nullopt, "/home/ada", "/home/ada/.local/share/blockfall/prefs.json"},
        {"data home empty", "", "/home/ada", "/home/ada/.local/share/blockfall/prefs.json"},
        {"data home relative", "data", "/home/ada", "/home/ada/.local/share/blockfall/prefs.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both guards last for one pass of the loop, so each case starts from the real environment
        // and default_path reads the variables while they are in force.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Store::default_path(), c.expected);
    }
}

}  // namespace
