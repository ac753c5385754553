/*
 * Defines fsync and rename in the test binary itself, so calls to them land here, are noted in the
 * active journal and go on to the C library. The journal's constructor points active_entries at
 * its own list and its destructor clears it, so only one journal may live at a time.
 */
#include "sync_journal.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform::testing {
namespace {

std::vector<std::string>* active_entries = nullptr;

std::string fd_path(int fd) {
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    // readlink adds no terminating zero, so the length it returns bounds the text.
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : "?";
}

template <class Fn>
Fn next_definition(const char* name) {
    // RTLD_NEXT skips this binary's own definition; a plain lookup by name could find it and
    // recurse without end.
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

SyncJournal::SyncJournal() {
    active_entries = &entries_;
}

SyncJournal::~SyncJournal() {
    active_entries = nullptr;
}

}  // namespace platform::testing

using platform::testing::active_entries;

// Both keep the C library's own declarations (rename is declared noexcept in C++).
extern "C" int fsync(int fd) {
    static const auto real = platform::testing::next_definition<int (*)(int)>("fsync");
    if (active_entries) {
        struct stat info {};
        ::fstat(fd, &info);
        const std::string path = platform::testing::fd_path(fd);
        // Noted before the real call, so the size is the one at the sync and a failed sync is
        // listed too.
        active_entries->push_back(S_ISDIR(info.st_mode)
                                      ? "fsync folder " + path
                                      : "fsync file " + path + " " + std::to_string(info.st_size));
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = platform::testing::next_definition<int (*)(const char*, const char*)>("rename");
    if (active_entries) active_entries->push_back(std::string("rename ") + from + " " + to);
    return real(from, to);
}
