/*
 * Runs the server's executable as a child process for a test and ends it. The constructor forks,
 * reads the child's standard output until the line that names the port, and keeps that port for
 * client(). Kill() and Stop() signal the child, then reap it through Wait(), which sets status_;
 * from then on neither signals that pid again.
 */
#include "server_process.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace server_test {

namespace {

constexpr int kStartSeconds = 60;

}  // namespace

ServerProcess::ServerProcess(const Launch& launch, const std::filesystem::path& logFile) {
    std::vector<std::string> args = {BLOCKFALL_SERVER_BINARY, "--host", "127.0.0.1", "--port", "0"};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    int out[2];
    // Close-on-exec drops both pipe ends at execv, leaving the server only its stdout copy, so the
    // read below meets end of file when the server exits.
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) ::dup2(log, STDERR_FILENO);
        if (launch.fileSizeLimit) {
            const rlimit limit{*launch.fileSizeLimit, *launch.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // A write past the limit then fails with EFBIG instead of killing the process.
            ::signal(SIGXFSZ, SIG_IGN);
        }
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The first line says the port; the pipe closes without one when the server exits first.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    // One read may end in the middle of the port number, so reading goes on to the newline.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{out[0], POLLIN, 0};
        if (::poll(&ready, 1, 1000) <= 0) continue;
        char chunk[256];
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        if (n <= 0) break;
        line.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    const std::string marker = "listening on http://127.0.0.1:";
    if (const auto at = line.find(marker); at != std::string::npos)
        port_ = std::atoi(line.c_str() + at + marker.size());
    // Until it is reaped, the pid still belongs to this child, and one that has already exited
    // keeps its own exit code.
    if (!started()) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
}

ServerProcess::~ServerProcess() {
    if (!status_) Kill();
}

std::unique_ptr<httplib::Client> ServerProcess::client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_connection_timeout(10);
    client->set_read_timeout(60);
    client->set_write_timeout(60);
    return client;
}

int ServerProcess::Wait() {
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    // An exit with code 1 gives 1; death by SIGKILL (9) gives 128 + 9 = 137.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return *status_;
}

void ServerProcess::Kill() {
    if (status_) return;
    ::kill(pid_, SIGKILL);
    Wait();
}

int ServerProcess::Stop() {
    if (status_) return *status_;
    ::kill(pid_, SIGTERM);
    return Wait();
}

}  // namespace server_test
