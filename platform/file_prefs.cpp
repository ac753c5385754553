#include "platform/file_prefs.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/log.h"
#include "platform/pref_recovery.h"
#include "platform/pref_text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string errno_text(int err) {
    return std::generic_category().message(err);
}

// A bare "prefs.json" has no parent, so it gives "." and the folder can still be listed and
// synced.
std::string folder_of(const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

// One file the store may load from, as read.
struct FilePrefStore::Source {
    std::string path;
    int err = 0;
    FileKind kind = FileKind::missing;
    std::string text;
    PrefText parsed;

    // A missing file is not an error, so a default Source counts as missing and can stand for "no
    // older generation".
    bool missing() const { return err == 0 && kind == FileKind::missing; }
    // Exactly 1048576 bytes is still accepted. The test can only hold if read_file returns more
    // than the limit it was given.
    bool too_large() const { return text.size() > kMaxFileBytes; }
    bool readable() const { return err == 0 && kind == FileKind::regular && !too_large(); }
    bool intact() const { return readable() && parsed.intact(); }
    // The checks run in this order because an unreadable or oversized file is not parsed, so
    // parsed.problem says nothing about it.
    std::string problem() const {
        if (err != 0) return "it cannot be read: " + errno_text(err);
        if (too_large()) return "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return parsed.problem;
    }
};

FilePrefStore::FilePrefStore(fs::path path, PrefTypes types, FileOps& ops)
    : path_(std::move(path)), types_(std::move(types)), ops_(ops) {
    // Loading can also write: a damaged file makes recover call flush before the constructor
    // returns. ops is held by reference and must outlive the store.
    load();
}

fs::path FilePrefStore::default_path() {
    const fs::path tail = fs::path("blockfall") / "prefs.json";
    // The data-folder convention ignores a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / tail;
    }
    // An empty HOME counts as unset. With neither variable usable, the path is relative to the
    // working directory.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / tail;
    }
    return tail;
}

void FilePrefStore::load() {
    file_ = ops_.resolve(path_.string());
    backup_ = file_ + ".bak";
    const auto read = [&](const std::string& path) {
        Source source;
        source.path = path;
        source.err = ops_.read_file(path, kMaxFileBytes, source.text, source.kind);
        if (source.readable()) source.parsed = parse_pref_text(source.text, types_);
        return source;
    };

    const Source main = read(file_);
    if (main.err == 0 && main.kind == FileKind::other) {
        may_write_ = false;
        log::error("prefs: " + path_.string() +
                   " is not a regular file; the game keeps its progress in memory and leaves it as it is");
        return;
    }
    if (main.missing() && file_ != path_.string()) {
        log::info("prefs: " + path_.string() + " is a symbolic link to " + file_ +
                  ", which is not there yet; progress is saved there");
    }
    remove_stale_temporaries();
    // A save of an earlier version cut off between its two renames left both names on one file, so
    // that damage to one reached the other: the previous generation is read as missing and made anew.
    bool linked = false;
    ops_.same_file(file_, backup_, linked);
    if (linked) {
        log::warning("prefs: " + path_.string() + " and its previous generation " + backup_ +
                     " were one file; the previous generation is made a file of its own");
    }
    const Source backup = linked ? Source{} : read(backup_);
    if (main.err != 0 || backup.err != 0) return keep_unreadable(main, backup);
    if (backup.kind == FileKind::other) {
        // Writing over it would fail at every save, and the file's own saves with it.
        keep_backup_ = false;
        log::error("prefs: " + backup_ + " is not a regular file; it is left as it is and " + path_.string() +
                   " is saved without a previous generation");
    }
    if (main.intact()) {
        main_text_ = format_pref_text(main.parsed.values);
        replace_values(main.parsed.values);
        if (linked && write_whole(backup_, main_text_)) backup_text_ = main_text_;
        return;
    }
    if (main.missing()) {
        if (backup.missing() || backup.kind == FileKind::other) return;  // a fresh start
        if (backup.intact()) {
            // A save was cut off between its two renames, or the file was removed by hand.
            backup_text_ = format_pref_text(backup.parsed.values);
            replace_values(backup.parsed.values);
            log::warning("prefs: " + path_.string() + " is missing; loaded its previous generation " +
                         backup_);
            return;
        }
        recover(backup, Source{});
        return;
    }
    recover(main, backup);
}

void FilePrefStore::keep_unreadable(const Source& main, const Source& backup) {
    // Not damage: nothing is known to be wrong with it, and moving it aside or writing over it would
    // lose what it holds for good.
    may_write_ = false;
    const Source& locked = main.err != 0 ? main : backup;
    std::string line = "prefs: " + locked.path + " cannot be read (" + errno_text(locked.err) +
                       "); it is left as it is and nothing is saved: the game keeps its progress in memory";
    if (main.intact()) {
        replace_values(main.parsed.values);
    } else if (backup.intact()) {
        replace_values(backup.parsed.values);
        line += ", starting from the previous generation " + backup.path;
    }
    log::error(line);
}

void FilePrefStore::recover(const Source& damaged, const Source& generation) {
    const bool whole = generation.intact();
    damaged_ = damaged.path;
    recovery_note_ = "prefs: " + damaged.path + " is damaged (" + damaged.problem() + "); ";
    if (whole) {
        replace_values(generation.parsed.values);
        backup_text_ = format_pref_text(generation.parsed.values);
        recovery_note_ += "loaded the previous generation " + generation.path + " whole (" +
                          key_list(generation.parsed.values) + ")";
    } else {
        Salvage kept = salvage(damaged.parsed, generation.parsed);
        const PrefValues& own = damaged.parsed.values;
        recovery_note_ += "no intact previous generation: salvaged from it " + std::to_string(own.size()) +
                          " keys (" + key_list(own) + ")";
        if (!kept.from_older.empty()) {
            recovery_note_ += " and from the damaged previous generation " +
                              std::to_string(kept.from_older.size()) + " keys (" + key_list(kept.from_older) +
                              ")";
        }
        replace_values(std::move(kept.values));
    }
    if (!whole && generation.kind == FileKind::regular) {
        // Damaged too, and about to be replaced by the recovered state: a copy goes aside first, as
        // some of that state may come from it.
        const std::string aside =
            keep_aside(generation.path, generation.readable() ? &generation.text : nullptr);
        if (aside.empty()) return;
        recovery_note_ += "; kept the damaged previous generation as " + aside;
    }
    flush();
    if (!damaged_.empty() && may_write_) {
        log::error(recovery_note_ + "; it stays in place until those values can be saved");
    }
}

void FilePrefStore::save() {
    if (!may_write_) return;
    const std::string text = format_pref_text(values());

    if (!damaged_.empty()) {
        // The recovered state goes on disk, whole, before the damaged file moves: at no moment is the
        // damaged file the only copy of a value.
        const bool main_damaged = damaged_ == file_;
        std::string& held = main_damaged ? backup_text_ : main_text_;
        if (held != text) {
            if (!write_whole(main_damaged ? backup_ : file_, text)) return;
            held = text;
        }
        const std::string aside = keep_aside(damaged_);
        if (aside.empty()) return;
        log::error(recovery_note_ + "; kept it as " + aside);
        damaged_.clear();
        if (!main_damaged) {
            failing_ = false;
            return;
        }
        main_text_ = text;  // gone aside; the previous generation holds this already
    }

    // Nothing changes on disk until the new file is complete: a full disk leaves both generations be.
    const std::string temp = write_temp(file_, text);
    if (temp.empty()) return;
    // The previous generation is a copy, never a second name of the file in place: at no moment are
    // the two one file, which damage to one would reach both through.
    if (keep_backup_ && !main_text_.empty() && main_text_ != backup_text_) {
        if (!write_whole(backup_, main_text_)) {
            ops_.unlink(temp);
            return;
        }
        backup_text_ = main_text_;
    }
    if (!replace_with(temp, file_)) return;
    main_text_ = text;
    failing_ = false;
}

// A name of this process's own, so that two games on one file never write into each other's.
std::string FilePrefStore::temp_name(const std::string& path) {
    // Shared by all stores in the process, and atomic, so two threads cannot get the same number.
    // Process 1234 gets "prefs.json.tmp-1234-0", then "-1", and so on.
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(ops_.process_id()) + "-" + std::to_string(counter++);
}

// A crash between writing a temporary file and renaming it leaves the file behind; its writer is gone.
void FilePrefStore::remove_stale_temporaries() {
    const std::string folder = folder_of(file_);
    std::vector<std::string> names;
    if (ops_.list_folder(folder, names) != 0) return;
    const std::string prefixes[] = {fs::path(file_).filename().string() + ".tmp-",
                                    fs::path(backup_).filename().string() + ".tmp-"};
    for (const std::string& name : names) {
        for (const std::string& prefix : prefixes) {
            if (!name.starts_with(prefix)) continue;
            // In "prefs.json.tmp-1234-7" the prefix is 15 characters and the next dash is at 19,
            // so the four characters "1234" are the writer's process id.
            const std::string writer =
                name.substr(prefix.size(), name.find('-', prefix.size()) - prefix.size());
            // At most nine digits, so stoi cannot overflow a 32-bit int; names of another shape
            // are left alone.
            if (writer.empty() || writer.size() > 9 ||
                writer.find_first_not_of("0123456789") != std::string::npos)
                continue;
            // A running process may still be about to rename its file, so only files of ended ones
            // go.
            if (!ops_.process_running(std::stoi(writer))) ops_.unlink((fs::path(folder) / name).string());
        }
    }
}

bool FilePrefStore::write_whole(const std::string& path, const std::string& text) {
    const std::string temp = write_temp(path, text);
    return !temp.empty() && replace_with(temp, path);
}

std::string FilePrefStore::write_temp(const std::string& path, const std::string& text) {
    if (!make_folders(folder_of(path))) return {};
    std::string temp;
    int fd = -1;
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        temp = temp_name(path);
        err = ops_.create(temp, fd);
    }
    if (err != 0) {
        fail("cannot create a temporary file beside it", err);
        return {};
    }
    const auto abandon = [&](const char* step, int error) {
        ops_.unlink(temp);
        fail(step, error);
        return std::string();
    };
    for (std::size_t done = 0; done < text.size();) {
        std::size_t written = 0;
        // A write may take only part: if 60 of 100 bytes go out, the next call starts at 60 with
        // 40 left. Zero bytes without an error is treated as EIO, or the loop would never end.
        if (int e = ops_.write(fd, text.data() + done, text.size() - done, written); e != 0 || written == 0) {
            ops_.close(fd);
            return abandon("cannot write the temporary file", e != 0 ? e : EIO);
        }
        done += written;
    }
    // Synced before any rename, so that after a power cut the final name does not refer to data
    // that never reached the disk.
    if (int e = ops_.sync(fd); e != 0) {
        ops_.close(fd);
        return abandon("cannot sync the temporary file", e);
    }
    if (int e = ops_.close(fd); e != 0) return abandon("cannot close the temporary file", e);
    return temp;
}

bool FilePrefStore::replace_with(const std::string& temp, const std::string& path) {
    if (int e = ops_.rename(temp, path); e != 0) {
        ops_.unlink(temp);
        fail("cannot rename the temporary file over it", e);
        return false;
    }
    // Without this the rename itself may not survive a power cut. But the rename is done: calling the
    // save failed would keep the store's idea of its files behind them, and where a folder cannot be
    // synced at all (a file system without it, a folder the game may not read) no save would ever land.
    const std::string folder = folder_of(path);
    if (int e = ops_.sync_folder(folder); e != 0 && !unsynced_said_) {
        unsynced_said_ = true;
        log::warning("prefs: cannot sync its folder " + folder + ": " + errno_text(e) + "; " +
                     path_.string() + " is saved all the same, but a power cut may undo a save");
    }
    return true;
}

bool FilePrefStore::make_folders(const std::string& folder) {
    std::vector<fs::path> missing;
    // Walks up to the nearest existing folder. With only /a present, /a/b/c collects /a/b/c and
    // /a/b, which are then created in reverse, parent first.
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        bool found = false;
        if (int e = ops_.exists(at.string(), found); e != 0) {
            fail("cannot look for folder " + at.string(), e);
            return false;
        }
        if (found) break;
        missing.push_back(at);
        // The parent of the root is the root itself, so the walk has to stop here.
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is fine: another process may have created the folder since the check.
        if (int e = ops_.make_folder(it->string()); e != 0 && e != EEXIST) {
            fail("cannot create folder " + it->string(), e);
            return false;
        }
    }
    return true;
}

std::string FilePrefStore::keep_aside(const std::string& path, const std::string* copy) {
    const std::string folder = folder_of(path);
    std::vector<std::string> names;
    ops_.list_folder(folder, names);
    const DamagedCopy plan = plan_damaged_copy(fs::path(path).filename().string(), names);
    int err = 0;
    for (long long n = plan.number; n < plan.number + 100; ++n) {
        const std::string aside = damaged_name(path, n);
        bool taken = false;
        if (err = ops_.exists(aside, taken); err != 0) break;
        if (taken) continue;
        if (copy) {
            if (!write_whole(aside, *copy)) break;
        } else if (err = ops_.rename(path, aside); err == 0) {
            // Unsynced, the move may be undone by a power cut: the next load then recovers once more.
            ops_.sync_folder(folder);
        } else {
            break;
        }
        for (const std::string& old : plan.to_remove) ops_.unlink((fs::path(folder) / old).string());
        return aside;
    }
    may_write_ = false;
    log::error(recovery_note_ + "; it could not be moved aside" +
               (err != 0 ? " (" + errno_text(err) + ")" : "") +
               ", so it will not be overwritten: the game keeps its progress in memory");
    return {};
}

void FilePrefStore::fail(const std::string& step, int err) {
    // Only the first failure of a run is logged, even if a later one has another cause; flush
    // clears the flag after a completed save.
    if (failing_) return;
    failing_ = true;
    log::error("prefs: cannot save " + path_.string() + ": " + step + ": " + errno_text(err) +
               "; the game goes on with its progress in memory and tries again at every save");
}

}  // namespace platform
