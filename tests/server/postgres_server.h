#pragma once
// Debian's PostgreSQL server for the tests: a cluster made in a temporary folder, listening on a Unix
// socket there only, run as the unprivileged "postgres" user when the tests run as root (initdb and
// postgres refuse root), and ended with the test program whatever happens.

#include <optional>
#include <string>

namespace server_test {

class PostgresServer {
  public:
    // The one cluster of this test program, started at first use; nothing (with the reason) when it
    // cannot be: PostgreSQL not installed, or the cluster did not start.
    static PostgresServer* Shared(std::string& why);
    ~PostgresServer();

    // A fresh, empty database's address for blockfall-server's --database.
    std::string NewDatabase();

  private:
    PostgresServer() = default;
    bool Start(std::string& why);

    std::string folder_;
    int pid_ = -1;
    int databases_ = 0;
};

}  // namespace server_test
