#pragma once
// The real blockfall-server process for the tests: started on a free loopback port with a folder of its
// own, stopped (or killed) whatever happens.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

namespace server_test {

struct Launch {
    std::vector<std::string> args;                // beyond --port 0 and --host
    std::optional<std::uintmax_t> fileSizeLimit;  // bytes any file it writes may reach (RLIMIT_FSIZE)
};

class ServerProcess {
  public:
    // Waits for its "listening" line; started() is false (and status() says how it ended) when it exits
    // first.
    ServerProcess(const Launch& launch, const std::filesystem::path& logFile);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    std::unique_ptr<httplib::Client> client() const;
    // SIGKILL, and waits for it to be gone.
    void Kill();
    // SIGTERM and waits; the exit status (or 128 + signal).
    int Stop();
    // How it ended, once it has.
    std::optional<int> status() const { return status_; }

  private:
    int Wait();
    pid_t pid_ = -1;
    int port_ = 0;
    std::optional<int> status_;
};

}  // namespace server_test
