// blockfall-server: the world boards. Every submitted run is played back with the game's own code
// before it is ranked; see server/README.md.

#include <httplib.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "api.h"
#include "log_line.h"
#include "store.h"

namespace {

constexpr const char* kUsage =
    "usage: blockfall-server [--host ADDR] [--port N] [--data DIR] [--database PATH|postgresql://...]\n"
    "                        [--site DIR] [--origin ORIGIN] [--submit-rate N] [--read-rate N] [--threads "
    "N]\n";

// One limit for three waits: reading, writing, and idling between requests on a kept connection. A
// worker thread stays with its connection, so a silent client would otherwise hold one.
constexpr time_t kTimeoutSeconds = 5;
constexpr std::size_t kKeepAliveRequests = 100;

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::filesystem::path data = "data";
    std::string database;  // the data folder's file unless given
    // 0 leaves the library's own pool size; --threads cannot ask for it, since it takes 1 and up.
    std::size_t threads = 0;
    server::Settings settings;
};

template <class T>
bool Number(std::string_view text, T& value) {
    // The whole text must be used: "80x" parses as 80 but stops before the x, so it is refused, as
    // is an empty text.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Nothing on success; the reason otherwise.
std::optional<std::string> Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Every option takes a value, so options and values go in pairs, and a lone last word
        // fails here before its name is looked at.
        if (i + 1 >= argc) return std::string(option) + " takes a value";
        const std::string_view value = argv[++i];
        if (option == "--host") {
            options.host = value;
        } else if (option == "--port") {
            if (!Number(value, options.port) || options.port < 0 || options.port > 65535)
                return "--port takes 0 to 65535";
        } else if (option == "--data") {
            options.data = value;
        } else if (option == "--database") {
            options.database = value;
        } else if (option == "--site") {
            options.settings.site = std::filesystem::path(value);
        } else if (option == "--origin") {
            options.settings.origin = value;
        } else if (option == "--submit-rate") {
            if (!Number(value, options.settings.submitsPerMinute) || options.settings.submitsPerMinute < 0)
                return "--submit-rate takes submissions a minute per address (0: no limit)";
        } else if (option == "--read-rate") {
            if (!Number(value, options.settings.readsPerSecond) || options.settings.readsPerSecond < 0)
                return "--read-rate takes requests a second per address (0: no limit)";
        } else if (option == "--threads") {
            if (!Number(value, options.threads) || options.threads < 1 || options.threads > 1024)
                return "--threads takes 1 to 1024";
        } else {
            return "unknown option " + std::string(option);
        }
    }
    return std::nullopt;
}

// What the signal handler may stop: set just before main listens and null again afterwards. A
// handler gets no argument of ours, hence a global.
httplib::Server* running = nullptr;

void Stop(int) {
    if (running) running->stop();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    // Exit codes: 2 for a wrong command line, 1 when the store, the port or the listening fails, 0
    // for an ordinary stop.
    if (auto why = Parse(argc, argv, options)) {
        std::cerr << "blockfall-server: " << *why << "\n" << kUsage;
        return 2;
    }
    if (options.settings.site && !std::filesystem::is_directory(*options.settings.site)) {
        std::cerr << "blockfall-server: --site " << options.settings.site->string() << " is not a folder\n";
        return 2;
    }
    std::unique_ptr<server::Store> store;
    try {
        // The data folder is made only when no database is named, so --data has no effect beside
        // --database.
        if (options.database.empty()) {
            std::filesystem::create_directories(options.data);
            options.database = (options.data / "boards.sqlite").string();
        }
        store = server::OpenStore(options.database);
    } catch (const std::exception& e) {
        std::cerr << "blockfall-server: " << e.what() << "\n";
        return 1;
    }

    // Declared after the store, so destroyed before it, as Serve() requires.
    httplib::Server http;
    if (options.threads) http.new_task_queue = [n = options.threads] { return new httplib::ThreadPool(n); };
    http.set_read_timeout(kTimeoutSeconds);
    http.set_write_timeout(kTimeoutSeconds);
    http.set_keep_alive_timeout(kTimeoutSeconds);
    http.set_keep_alive_max_count(kKeepAliveRequests);
    server::Serve(http, *store, options.settings);

    // Binding comes before listening so that the real port is known for the lines below; port 0
    // lets the system choose one. Either way a negative result means failure.
    const int port = options.port == 0 ? http.bind_to_any_port(options.host)
                                       : (http.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port < 0) {
        std::cerr << "blockfall-server: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    running = &http;
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    // A write to a connection the client has closed raises SIGPIPE, which would end the process;
    // ignored, it is just a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    // The first line on standard output says where: tests and scripts wait for it.
    std::printf("blockfall-server: listening on http://%s:%d/\n", options.host.c_str(), port);
    // Into a pipe, standard output is held back until its buffer fills, and listening blocks until
    // the server stops, so whoever waits would not see the line.
    std::fflush(stdout);
    server::LogLine("listening on " + options.host + ":" + std::to_string(port));
    const bool ok = http.listen_after_bind();
    running = nullptr;
    server::LogLine("stopped");
    return ok ? 0 : 1;
}
