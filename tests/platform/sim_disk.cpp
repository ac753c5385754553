/*
 * Keeps two views of one disk: what the running program sees, and what would be left if the power
 * went. Names map a path to a file's number, so a rename or a link leaves the data alone. A change
 * of names shows at once and is queued; syncing its folder, or the random prefix taken in restart,
 * plays it onto the durable names. Operations that change the disk begin with call(), which may
 * throw before they have done anything; restart then settles what survives.
 */
#include "sim_disk.h"

#include <cerrno>
#include <filesystem>

namespace platform::testing {

SimDisk::SimDisk() {
    folders_.insert("/");
}

std::string SimDisk::folder_of(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

void SimDisk::call() {
    // After lose_power_after(2) two calls pass while the counter goes 2, 1, 0, and the third
    // throws. The counter is cleared first, so calls after the loss work again, and the lost call
    // is not counted.
    if (calls_left_ && (*calls_left_)-- <= 0) {
        calls_left_.reset();
        throw PowerLoss{};
    }
    ++calls_;
}

void SimDisk::apply(Names& names, const NameChange& change) {
    switch (change.change) {
        case Change::add:
            names[change.from] = change.file;
            break;
        case Change::remove:
            names.erase(change.from);
            break;
        case Change::rename:
            if (auto it = names.find(change.from); it != names.end()) {
                // The number is copied before the erase, which invalidates the iterator. A name
                // already at the target is replaced, and a source that is not there changes
                // nothing.
                const int file = it->second;
                names.erase(it);
                names[change.to] = file;
            }
            break;
    }
}

void SimDisk::restart(Random& random) {
    // A prefix of the unsynced name changes, in order.
    const int kept = random.range_int(0, static_cast<int>(pending_.size()) + 1);
    // With three changes pending, kept runs from 0 to 3. Being a prefix, it can keep a creation
    // without the rename after it, but not that rename alone.
    for (int i = 0; i < kept; ++i) apply(durable_names_, pending_[static_cast<std::size_t>(i)]);
    names_ = durable_names_;
    pending_.clear();
    for (const int id : written_) {
        File& file = files_[id];
        // Only a write makes the two contents differ, so files outside written_ need no look, and
        // those synced after their last write are left whole.
        if (file.current == file.durable) continue;
        switch (random.range_int(0, 4)) {
            case 0:
                file.current = file.durable;
                break;
            case 1:
                file.current.clear();
                break;
            case 2:
                file.current.resize(
                    static_cast<std::size_t>(random.range_int(0, static_cast<int>(file.current.size()) + 1)));
                break;
            default:
                break;  // all of it reached the disk
        }
        // What came back is now what the disk holds, so without further writes a second restart
        // cannot change it again.
        file.durable = file.current;
    }
    written_.clear();
    open_.clear();
    ++process_;
    calls_left_.reset();
}

std::optional<std::string> SimDisk::content(const std::string& path) const {
    const auto it = names_.find(path);
    if (it == names_.end()) return std::nullopt;
    return files_.at(it->second).current;
}

void SimDisk::put(const std::string& path, const std::string& text) {
    make_folders(folder_of(path));
    const int id = next_file_++;
    files_[id] = {text, text};
    names_[path] = id;
    durable_names_[path] = id;
}

void SimDisk::erase(const std::string& path) {
    names_.erase(path);
    durable_names_.erase(path);
}

void SimDisk::put_link(const std::string& from, const std::string& to) {
    // at() throws when from has no file. Both names then share one number, so a write to the file
    // shows under either.
    names_[to] = names_.at(from);
    durable_names_[to] = names_[to];
}

void SimDisk::make_folders(const std::string& path) {
    for (std::filesystem::path at = path; !at.empty() && at != at.parent_path(); at = at.parent_path())
        folders_.insert(at.string());
}

std::vector<std::string> SimDisk::names() const {
    std::vector<std::string> out;
    for (const auto& entry : names_) out.push_back(entry.first);
    return out;
}

int SimDisk::read_file(const std::string& path, std::size_t limit, std::string& text, FileKind& kind) {
    text.clear();
    kind = FileKind::missing;
    if (folders_.count(path)) {
        kind = FileKind::other;
        return 0;
    }
    const auto it = names_.find(path);
    if (it == names_.end()) return 0;
    kind = FileKind::regular;
    if (unreadable.count(path)) return EACCES;
    // One byte past the limit is handed out, so that a caller can tell a file of exactly limit
    // bytes from a longer one.
    text = files_[it->second].current.substr(0, limit + 1);
    return 0;
}

int SimDisk::exists(const std::string& path, bool& found) {
    found = names_.count(path) || folders_.count(path);
    return 0;
}

int SimDisk::create(const std::string& path, int& fd) {
    call();
    if (read_only) return EROFS;
    if (!folders_.count(folder_of(path))) return ENOENT;
    if (names_.count(path) || folders_.count(path)) return EEXIST;
    const int id = next_file_++;
    files_[id] = {};
    names_[path] = id;
    // Until the folder is synced the name is pending: syncing the file itself makes only its data
    // durable.
    pending_.push_back({Change::add, path, {}, id});
    fd = next_fd_++;
    open_[fd] = id;
    return 0;
}

int SimDisk::write(int fd, const char* data, std::size_t size, std::size_t& written) {
    call();
    const auto it = open_.find(fd);
    if (it == open_.end()) return EBADF;
    if (full) return ENOSPC;
    // Ten bytes with write_chunk 4 need three calls, taking 4, 4 and 2.
    written = std::min(size, write_chunk);
    written_.insert(it->second);
    files_[it->second].current.append(data, written);
    return 0;
}

int SimDisk::sync(int fd) {
    call();
    const auto it = open_.find(fd);
    if (it == open_.end()) return EBADF;
    File& file = files_[it->second];
    file.durable = file.current;
    return 0;
}

int SimDisk::close(int fd) {
    call();
    return open_.erase(fd) ? 0 : EBADF;
}

int SimDisk::rename(const std::string& from, const std::string& to) {
    call();
    if (read_only) return EROFS;
    const auto it = names_.find(from);
    if (it == names_.end()) return ENOENT;
    if (folders_.count(to)) return EISDIR;
    const NameChange change{Change::rename, from, to, it->second};
    apply(names_, change);
    pending_.push_back(change);
    return 0;
}

int SimDisk::same_file(const std::string& a, const std::string& b, bool& same) {
    const auto first = names_.find(a);
    const auto second = names_.find(b);
    same = first != names_.end() && second != names_.end() && first->second == second->second;
    return 0;
}

int SimDisk::unlink(const std::string& path) {
    call();
    if (read_only) return EROFS;
    if (!names_.count(path)) return ENOENT;
    const NameChange change{Change::remove, path, {}, 0};
    // The content stays in files_, since a durable name may still bring it back after a restart.
    apply(names_, change);
    pending_.push_back(change);
    return 0;
}

int SimDisk::make_folder(const std::string& path) {
    call();
    if (folders_.count(path) || names_.count(path)) return EEXIST;
    if (read_only) return EROFS;
    if (refused_folders.count(path)) return EACCES;
    if (!folders_.count(folder_of(path))) return ENOENT;
    folders_.insert(path);  // folders themselves are durable at once: the store's files live in one
    return 0;
}

int SimDisk::list_folder(const std::string& path, std::vector<std::string>& names) {
    if (!folders_.count(path)) return ENOENT;
    for (const auto& entry : names_)
        if (folder_of(entry.first) == path)
            names.push_back(std::filesystem::path(entry.first).filename().string());
    return 0;
}

int SimDisk::sync_folder(const std::string& path) {
    call();
    if (!folders_.count(path)) return ENOENT;
    if (folder_sync_error != 0) return folder_sync_error;
    // Every change so far in this folder becomes durable; the store keeps all of its files in one.
    std::vector<NameChange> others;
    for (const NameChange& change : pending_) {
        // A rename counts by the folder of its old name; changes of other folders keep their order
        // for a later sync.
        if (folder_of(change.from) == path) {
            apply(durable_names_, change);
        } else {
            others.push_back(change);
        }
    }
    pending_ = std::move(others);
    return 0;
}

}  // namespace platform::testing
