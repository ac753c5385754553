#include "postgres_server.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pqxx/pqxx>
#include <thread>
#include <vector>

namespace server_test {

namespace {

const std::string kBin = "/usr/lib/postgresql/15/bin/";
constexpr int kReadySeconds = 60;

// Runs a program of the cluster's, as the postgres user when we are root; the child ends with us.
pid_t Spawn(std::vector<std::string> args, const std::string& log) {
    if (::geteuid() == 0)
        args.insert(args.begin(), {"/usr/bin/setpriv", "--reuid=postgres", "--regid=postgres",
                                   "--init-groups", "--pdeathsig=SIGQUIT", "--"});
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
        std::freopen(log.c_str(), "a", stdout);
        std::freopen(log.c_str(), "a", stderr);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

std::string Uri(const std::string& folder, const std::string& database) {
    return "postgresql://postgres@/" + database + "?host=" + folder;
}

}  // namespace

PostgresServer* PostgresServer::Shared(std::string& why) {
    static std::unique_ptr<PostgresServer> shared;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto server = std::unique_ptr<PostgresServer>(new PostgresServer());
        if (server->Start(failure)) shared = std::move(server);
    }
    why = failure;
    return shared.get();
}

bool PostgresServer::Start(std::string& why) {
    if (!std::filesystem::exists(kBin + "postgres")) {
        why = "PostgreSQL 15 is not installed (" + kBin + "postgres): scripts/setup installs it";
        return false;
    }
    // /tmp itself: the socket's path must stay short, and the postgres user must reach the folder.
    std::string pattern = "/tmp/bfs-pg-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        why = "cannot make a folder for the cluster";
        return false;
    }
    folder_ = pattern;
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam("postgres");
        if (!user || ::chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            why = "no postgres user to run the cluster as";
            return false;
        }
    }
    const std::string log = folder_ + "/log";
    const std::string data = folder_ + "/data";
    if (WaitFor(Spawn({kBin + "initdb", "-D", data, "-U", "postgres", "-A", "trust", "--no-sync"}, log)) !=
        0) {
        why = "initdb failed (see " + log + ")";
        return false;
    }
    // The server is the tests' to lose: the server under test makes every run durable by committing,
    // which a test need not wait on the disk for.
    pid_ = Spawn({kBin + "postgres", "-D", data, "-k", folder_, "-c", "listen_addresses=", "-c", "fsync=off",
                  "-c", "max_connections=200"},
                 log);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kReadySeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        try {
            pqxx::connection probe(Uri(folder_, "postgres"));
            return true;
        } catch (const std::exception&) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;
            // Until it accepts connections: a fresh cluster takes a moment to open.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    why = "the PostgreSQL server did not start (see " + log + ")";
    return false;
}

PostgresServer::~PostgresServer() {
    if (pid_ > 0) {
        // SIGQUIT: the immediate shutdown; nothing in a test cluster needs keeping.
        ::kill(pid_, SIGQUIT);
        WaitFor(pid_);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string PostgresServer::NewDatabase() {
    const std::string name = "boards" + std::to_string(++databases_);
    pqxx::connection admin(Uri(folder_, "postgres"));
    pqxx::nontransaction work(admin);
    work.exec("CREATE DATABASE " + work.quote_name(name));
    return Uri(folder_, name);
}

}  // namespace server_test
