/*
 * Writes one line to standard error, stamped with the UTC time to the second, under a mutex so
 * that threads' lines cannot interleave.
 */
#include "log_line.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace server {

void LogLine(std::string_view text) {
    static std::mutex mutex;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s %.*s\n", stamp, static_cast<int>(text.size()), text.data());
}

}  // namespace server
