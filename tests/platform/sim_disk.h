#pragma once
// A disk in memory for the file store, which can lose power at a chosen call. What was made durable
// survives: file data by a sync of the file, names (creations, renames, links, removals) by a sync of
// their folder. Everything else may be lost: an unsynced file comes back empty, cut short, with its old
// content or its new one; the name changes since the folder's last sync survive as a prefix of
// themselves, in their order, as on a journalling file system.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/random.h"

namespace platform::testing {

// Thrown by the call at which the power goes; the store above it is lost with the machine.
struct PowerLoss {};

class SimDisk final : public FileOps {
  public:
    SimDisk();  // with the folder "/" only

    // The power goes at the call after this many more calls that change the disk; none: it stays on.
    void lose_power_after(std::optional<int> calls) { calls_left_ = calls; }
    // Calls that changed the disk so far (reads do not count).
    int calls() const { return calls_; }
    // The machine starts again: whatever was not durable is settled by random, and open files are gone.
    void restart(Random& random);

    // Failures that last until cleared: every write fails with ENOSPC; every change fails with EROFS.
    bool full = false;
    bool read_only = false;
    // Folders whose creation fails with EACCES, as a home folder that is not there and cannot be made.
    std::set<std::string> refused_folders;
    // Files that exist but cannot be read (EACCES), as one without read permission.
    std::set<std::string> unreadable;
    // Every folder sync fails with EINVAL, as on a file system that cannot sync a folder, or with
    // EACCES for a folder the game may write in but not read; the names change all the same.
    int folder_sync_error = 0;
    // Writes take at most this many bytes at a time.
    std::size_t write_chunk = 1 << 20;

    // For tests: a file's current content, and setting one durably (as left by an earlier run).
    std::optional<std::string> content(const std::string& path) const;
    void put(const std::string& path, const std::string& text);
    void erase(const std::string& path);
    // A second name for a file, durably, as an earlier run may have left one.
    void put_link(const std::string& from, const std::string& to);
    void make_folders(const std::string& path);
    std::vector<std::string> names() const;  // every file, sorted

    int read_file(const std::string& path, std::size_t limit, std::string& text, FileKind& kind) override;
    std::string resolve(const std::string& path) override { return path; }
    int exists(const std::string& path, bool& found) override;
    int same_file(const std::string& a, const std::string& b, bool& same) override;
    int create(const std::string& path, int& fd) override;
    int write(int fd, const char* data, std::size_t size, std::size_t& written) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;
    int make_folder(const std::string& path) override;
    int sync_folder(const std::string& path) override;
    int list_folder(const std::string& path, std::vector<std::string>& names) override;
    // Every start of the machine runs the game as a new process; those before it are gone.
    int process_id() override { return process_; }
    bool process_running(int id) override { return id == process_; }

  private:
    struct File {
        std::string durable;
        std::string current;
    };
    enum class Change { add, rename, remove };
    struct NameChange {
        Change change;
        std::string from;  // the name added or removed, or renamed from
        std::string to;
        int file = 0;
    };
    using Names = std::map<std::string, int>;

    void call();  // counts a change, and loses the power when it is time
    static void apply(Names& names, const NameChange& change);
    static std::string folder_of(const std::string& path);

    std::map<int, File> files_;
    int next_file_ = 1;
    Names names_;
    Names durable_names_;
    std::vector<NameChange> pending_;
    std::set<std::string> folders_;
    std::set<int> written_;    // files written since the last restart
    std::map<int, int> open_;  // descriptor -> file
    int next_fd_ = 3;
    int process_ = 1000;
    std::optional<int> calls_left_;
    int calls_ = 0;
};

}  // namespace platform::testing
