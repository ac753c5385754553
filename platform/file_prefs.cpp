#include "platform/file_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "platform/log.h"
#include "platform/prefs_json.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string errno_text(int err) { return std::generic_category().message(err); }

// Reads the whole file, or gives nullopt and the reason in err.
std::optional<std::string> read_file(const fs::path& path, int& err) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            err = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

fs::path with_suffix(const fs::path& path, const std::string& suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

}  // namespace

FilePrefStore::FilePrefStore(fs::path path) : path_(std::move(path)) { load(); }

fs::path FilePrefStore::default_path() {
    const fs::path tail = fs::path("blockfall") / "prefs.json";
    // The data-folder convention ignores a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / tail;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / tail;
    }
    return tail;
}

void FilePrefStore::load() {
    int err = 0;
    auto text = read_file(path_, err);
    if (!text) {
        // No file yet, or a folder on the way is missing or is a file: the first flush reports that.
        if (err != ENOENT && err != ENOTDIR) keep_damaged("it cannot be read: " + errno_text(err));
        return;
    }
    const PrefsReading reading = read_prefs_json(*text, *this);
    if (reading.damaged()) keep_damaged(reading.problem + "; recovered " + std::to_string(reading.kept) + " keys");
}

void FilePrefStore::keep_damaged(const std::string& reason) {
    std::error_code ec;
    for (int n = 1; n <= 10000; ++n) {
        fs::path aside = with_suffix(path_, n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
        auto status = fs::symlink_status(aside, ec);
        if (status.type() != fs::file_type::not_found) {
            if (status.type() == fs::file_type::none) break;  // cannot even look: give up below
            continue;
        }
        fs::rename(path_, aside, ec);
        if (!ec) {
            log::error("prefs: " + path_.string() + " is damaged (" + reason + "); kept it as " +
                       aside.string());
            return;
        }
        break;
    }
    may_write_ = false;
    log::error("prefs: " + path_.string() + " is damaged (" + reason + ") and could not be moved aside" +
               (ec ? " (" + ec.message() + ")" : std::string()) + "; it will not be overwritten");
}

void FilePrefStore::flush() {
    if (!may_write_) {
        log::error("prefs: not saving to " + path_.string() +
                   ": the damaged file there could not be kept aside");
        return;
    }
    const std::string text = prefs_json_text(*this);

    const fs::path folder = path_.has_parent_path() ? path_.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        log::error("prefs: cannot save " + path_.string() + ": cannot create folder " + folder.string() + ": " +
                   ec.message());
        return;
    }

    // Replace the file whole: the rename is atomic, so a crash leaves the old file or the new one.
    const fs::path temp = with_suffix(path_, ".tmp");
    auto fail = [&](const char* step) {
        int err = errno;
        ::unlink(temp.c_str());
        log::error("prefs: cannot save " + path_.string() + ": " + step + ": " + errno_text(err));
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create the temporary file");
    if (!write_all(fd, text)) {
        int err = errno;
        ::close(fd);
        errno = err;
        return fail("cannot write the temporary file");
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        return fail("cannot sync the temporary file");
    }
    if (::close(fd) != 0) return fail("cannot close the temporary file");
    if (::rename(temp.c_str(), path_.c_str()) != 0) return fail("cannot rename the temporary file over it");

    // Without this the rename itself may not survive a power cut.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        int err = errno;
        if (dir >= 0) ::close(dir);
        log::error("prefs: saved " + path_.string() + " but cannot sync its folder: " + errno_text(err));
        return;
    }
    ::close(dir);
}

}  // namespace platform
