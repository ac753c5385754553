#include "platform/file_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "platform/log.h"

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

// Walks the parse events and keeps every top-level key whose value is a 32-bit integer or a string,
// up to the point where the text breaks off. Anything else marks the file damaged but reading goes on,
// so one bad value does not cost the keys after it.
class Salvage final : public nlohmann::json_sax<Json> {
public:
    Salvage(PrefStore& store, bool ends_in_digit) : store_(store), ends_in_digit_(ends_in_digit) {}

    bool damaged() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }
    int kept() const { return kept_; }

    bool null() override { return wrong_type("null"); }
    bool boolean(bool) override { return wrong_type("a boolean"); }
    bool number_float(number_float_t, const string_t&) override { return wrong_type("a fraction"); }
    bool binary(binary_t&) override { return wrong_type("binary"); }
    bool number_integer(number_integer_t value) override { return integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // Anything past 2^63 is out of range anyway; clamp it so the check below sees it that way.
        constexpr auto max = static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        return integer(static_cast<std::int64_t>(value > max ? max : value));
    }

    bool string(string_t& value) override {
        if (!at_top_value()) return wrong_type("a string");
        store_.set_string(key_, value);
        ++kept_;
        return true;
    }

    bool key(string_t& name) override {
        if (depth_ == 1) {
            commit_pending();
            key_ = name;
        }
        return true;
    }

    bool start_object(std::size_t) override {
        if (depth_ == 0) {
            top_is_object_ = true;
        } else {
            wrong_type("an object");
        }
        ++depth_;
        return true;
    }

    bool end_object() override {
        if (--depth_ == 0) commit_pending();
        return true;
    }

    bool start_array(std::size_t) override {
        wrong_type("a list");
        ++depth_;
        return true;
    }

    bool end_array() override {
        --depth_;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        // A number that runs up to the end of a cut-off text may itself be cut short: drop it.
        if (!ends_in_digit_) commit_pending();
        std::string what = error.what();
        if (auto bracket = what.find("] "); bracket != std::string::npos) what.erase(0, bracket + 2);
        note(what);
        return false;
    }

private:
    // A value directly under the top-level object, where a key names it.
    bool at_top_value() const { return depth_ == 1 && top_is_object_; }

    bool integer(std::int64_t value) {
        if (!at_top_value()) return wrong_type("a number");
        using Limits = std::numeric_limits<std::int32_t>;
        if (value < Limits::min() || value > Limits::max()) {
            note("\"" + key_ + "\" is outside 32 bits");
            return true;
        }
        pending_ = static_cast<std::int32_t>(value);
        pending_key_ = key_;
        return true;
    }

    bool wrong_type(const char* what) {
        if (depth_ == 0) {
            note(std::string("the top level is ") + what + ", not an object");
        } else if (at_top_value()) {
            note("\"" + key_ + "\" holds " + what);
        }
        return true;
    }

    void commit_pending() {
        if (!pending_) return;
        store_.set_int(pending_key_, *pending_);
        ++kept_;
        pending_.reset();
    }

    void note(const std::string& problem) {
        if (problem_.empty()) problem_ = problem;
    }

    PrefStore& store_;
    bool ends_in_digit_;
    int depth_ = 0;
    bool top_is_object_ = false;
    std::string key_;
    std::optional<std::int32_t> pending_;
    std::string pending_key_;
    std::string problem_;
    int kept_ = 0;
};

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
    bool ends_in_digit = !text->empty() && text->back() >= '0' && text->back() <= '9';
    Salvage salvage(*this, ends_in_digit);
    Json::sax_parse(*text, &salvage);
    if (salvage.damaged()) {
        keep_damaged(salvage.problem() + "; recovered " + std::to_string(salvage.kept()) + " keys");
    }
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
    // Invalid UTF-8 cannot go into JSON; replacing it beats throwing away the whole save.
    const std::string text = to_json().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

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
