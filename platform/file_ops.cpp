/*
 * Carries out the store's disk operations with POSIX calls and std::filesystem, handing errno
 * values back instead of throwing or logging. The object holds no state: descriptors from create
 * pass through write, sync and close in the caller's hands, and the caller must close them on
 * failure too. Reading and folder syncing open and close their own descriptor within one call.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

class SystemFileOps final : public FileOps {
  public:
    int read_file(const std::string& path, std::size_t limit, std::string& text, FileKind& kind) override {
        text.clear();
        kind = FileKind::missing;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            // A loop of links is something present, not a missing file: reported as missing, it
            // would let the store start afresh and write there.
            if (errno == ELOOP) kind = FileKind::other;
            return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? 0 : errno;
        }
        kind = S_ISREG(info.st_mode) ? FileKind::regular : FileKind::other;
        if (kind != FileKind::regular) return 0;
        // Something may have replaced the file since the look: never wait on it, and look again.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return errno;
        // fstat describes the file actually opened, whatever the path names by now.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            kind = FileKind::other;
            return 0;
        }
        char buffer[4096];
        // Reading goes on until the text passes limit, so the last block may overshoot. With a
        // limit of 5000 and a large file, two reads give 8192 bytes, which are then cut to 5001,
        // enough to show it is too large.
        while (text.size() <= limit) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                // Saved first, since close may change errno.
                const int err = errno;
                ::close(fd);
                return err;
            }
            if (got == 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
        if (text.size() > limit + 1) text.resize(limit + 1);
        return 0;
    }

    std::string resolve(const std::string& path) override {
        // Link by link, so that a link whose target is not there yet still leads to it; a loop is left
        // as it is, for the read to refuse.
        namespace fs = std::filesystem;
        fs::path at = path;
        for (int hop = 0; hop < 40; ++hop) {
            std::error_code ec;
            if (!fs::is_symlink(at, ec)) return at.lexically_normal().string();
            const fs::path target = fs::read_symlink(at, ec);
            if (ec) return path;
            // A relative target counts from the link's own folder: /a/link pointing to b/f leads
            // to /a/b/f.
            at = target.is_absolute() ? target : at.parent_path() / target;
        }
        return path;
    }

    int exists(const std::string& path, bool& found) override {
        struct stat info {};
        // lstat does not follow links, so a dangling link still counts as a taken name.
        if (::lstat(path.c_str(), &info) == 0) {
            found = true;
            return 0;
        }
        found = false;
        return errno == ENOENT ? 0 : errno;
    }

    int same_file(const std::string& a, const std::string& b, bool& same) override {
        same = false;
        struct stat first {
        }, second{};
        if (::stat(a.c_str(), &first) != 0) return errno == ENOENT ? 0 : errno;
        if (::stat(b.c_str(), &second) != 0) return errno == ENOENT ? 0 : errno;
        // An inode number is unique only within its device, so both must match.
        same = first.st_dev == second.st_dev && first.st_ino == second.st_ino;
        return 0;
    }

    int create(const std::string& path, int& fd) override {
        // O_EXCL makes the check and the creation one step, so two processes cannot both get the
        // name.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        return fd < 0 ? errno : 0;
    }

    int write(int fd, const char* data, std::size_t size, std::size_t& written) override {
        for (;;) {
            const ssize_t put = ::write(fd, data, size);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return errno;
            // May be less than size; the caller loops for the rest.
            written = static_cast<std::size_t>(put);
            return 0;
        }
    }

    int sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }
    int close(int fd) override { return ::close(fd) == 0 ? 0 : errno; }
    int rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    int unlink(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
    int make_folder(const std::string& path) override { return ::mkdir(path.c_str(), 0755) == 0 ? 0 : errno; }

    int list_folder(const std::string& path, std::vector<std::string>& names) override {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        return ec ? ec.value() : 0;
    }

    int process_id() override { return static_cast<int>(::getpid()); }
    // Signal 0 only tests for the process. EPERM means it exists but belongs to another user, so
    // its temporary files must stay.
    bool process_running(int id) override { return ::kill(id, 0) == 0 || errno == EPERM; }

    int sync_folder(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        const int err = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return err;
    }
};

}  // namespace

FileOps& system_file_ops() {
    static SystemFileOps ops;
    return ops;
}

}  // namespace platform
