// The file store on any main file and previous generation, on a simulated disk: loading never fails,
// the damaged texts stay on the disk whole, what loaded is on disk at once, and the next launch finds
// the same values with nothing to complain about.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "platform/file_prefs.h"
#include "platform/log.h"
#include "platform/pref_text.h"
#include "sim_disk.h"

namespace {

const std::string kPath = "/data/blockfall/prefs.json";
const platform::PrefTypes kTypes = {{"DIFFICULTY", platform::PrefType::integer},
                                    {"coin", platform::PrefType::integer},
                                    {"Potion", platform::PrefType::integer},
                                    {"name", platform::PrefType::string}};

bool on_disk(const platform::testing::SimDisk& disk, const std::string& text) {
    const auto names = disk.names();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return disk.content(n) == text; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The main file, then after a record separator the previous generation, if the input has one.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\x1e');
    const std::string main(input.substr(0, split));
    const bool has_backup = split != std::string_view::npos;
    const std::string backup = has_backup ? std::string(input.substr(split + 1)) : std::string();

    platform::testing::SimDisk disk;
    disk.make_folders("/data/blockfall");
    disk.put(kPath, main);
    if (has_backup) disk.put(kPath + ".bak", backup);

    platform::log::Capture capture;
    platform::PrefValues loaded;
    {
        platform::FilePrefStore store(kPath, kTypes, disk);
        loaded = store.values();
    }
    const platform::PrefText main_text = platform::parse_pref_text(main, kTypes);
    if (main_text.intact()) {
        check(loaded == main_text.values, "an intact file loads as it is");
        check(capture.lines().empty(), "an intact file loads quietly");
    } else {
        check(on_disk(disk, main), "a damaged file stays on the disk whole");
        const platform::PrefText backup_text = platform::parse_pref_text(backup, kTypes);
        if (has_backup && backup_text.intact())
            check(loaded == backup_text.values, "an intact generation loads whole");
        if (has_backup && !backup_text.intact())
            check(on_disk(disk, backup), "a damaged generation stays whole");
    }

    capture.clear();
    platform::FilePrefStore again(kPath, kTypes, disk);
    check(again.values() == loaded, "the next launch finds what loaded");
    check(capture.lines().empty(), "the next launch has nothing to complain about");
    return 0;
}
