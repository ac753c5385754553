// A bounded load test of a running blockfall-server over loopback: N clients for T seconds submitting
// genuine runs (recorded here by the bot, each a minute or so of play), then N clients for T seconds
// reading boards; it stops by itself and prints each phase's rate and latencies (p50, p99).
//
//   server_load --port P [--clients N] [--seconds T] [--runs K]

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "game/replay/replay_recorder.h"
#include "harness/script_commands.h"
#include "platform/base64.h"
#include "platform/replay/replay_codec.h"
#include "platform/scene.h"
#include "platform/script/scripted_run.h"
#include "scene/game_scene.h"
#include "submission_rules.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int port = 8080;
    int clients = 8;
    int seconds = 10;
    int runs = 300;
};

// Distinct runs from the menu, the bot knocking out 1 to 5 blocks before the spike ends each.
std::vector<std::string> RecordRuns(int count) {
    ::setenv("BLOCKFALL_AD_FILL", "0", 1);  // no advert card over the menu to take the next tap
    std::string script;
    for (int i = 0; i < count; ++i)
        script +=
            "press Btn_Play\nbot " + std::to_string(i % 5 + 1) + "\nwait 120\npress Btn_MainMenu\nwait 4\n";
    std::vector<std::string> bodies;
    std::ostream nowhere(nullptr);
    platform::script::ScriptedRun run(
        platform::script::parse_script(script, "load"), {}, {},
        {harness::add_game_commands, [](platform::Scene& scene) { scene::build_game_scene(scene); }});
    run.start(1, {}, nowhere);
    ReplayRecorder recorder(run.scene(), [&](platform::replay::Replay replay) {
        std::string error;
        const auto bytes = platform::replay::encode(replay, error);
        if (!bytes) return;
        char key[33];
        std::snprintf(key, sizeof key, "%032x", static_cast<unsigned>(bodies.size()));
        bodies.push_back(nlohmann::json{{"name", "Load " + std::to_string(bodies.size() % 1000)},
                                        {"key", key},
                                        {"replay", platform::base64_encode(*bytes)}}
                             .dump());
    });
    while (run.runner().step()) {
    }
    return bodies;
}

struct Phase {
    std::mutex mutex;
    std::vector<double> millis;
    std::size_t failures = 0;
};

// Each client repeats `request` until the time is up; the latencies of the answered ones are kept.
template <class Request>
void RunPhase(const char* name, const Options& options, Phase& phase, Request request) {
    const auto end = Clock::now() + std::chrono::seconds(options.seconds);
    std::vector<std::thread> clients;
    for (int c = 0; c < options.clients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", options.port);
            client.set_read_timeout(60);
            std::vector<double> mine;
            std::size_t failed = 0;
            for (std::size_t i = 0; Clock::now() < end; ++i) {
                const auto start = Clock::now();
                if (request(client, c, i))
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                else
                    ++failed;
            }
            std::lock_guard lock(phase.mutex);
            phase.millis.insert(phase.millis.end(), mine.begin(), mine.end());
            phase.failures += failed;
        });
    }
    for (std::thread& t : clients) t.join();
    std::sort(phase.millis.begin(), phase.millis.end());
    const auto percentile = [&](double p) {
        return phase.millis.empty() ? 0.0
                                    : phase.millis[static_cast<std::size_t>(p * (phase.millis.size() - 1))];
    };
    std::printf("%s: %zu in %d s = %.0f/s, p50 %.2f ms, p99 %.2f ms, %zu failed (%d clients)\n", name,
                phase.millis.size(), options.seconds,
                static_cast<double>(phase.millis.size()) / options.seconds, percentile(0.5), percentile(0.99),
                phase.failures, options.clients);
    std::fflush(stdout);
}

bool Number(const char* text, int& value) {
    const std::string_view view(text);
    const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
    return ec == std::errc() && end == view.data() + view.size() && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        int* target = option == "--port"      ? &options.port
                      : option == "--clients" ? &options.clients
                      : option == "--seconds" ? &options.seconds
                      : option == "--runs"    ? &options.runs
                                              : nullptr;
        if (!target || !Number(argv[i + 1], *target)) {
            std::fprintf(stderr, "usage: server_load --port P [--clients N] [--seconds T] [--runs K]\n");
            return 2;
        }
    }
    const auto recordStart = Clock::now();
    const std::vector<std::string> bodies = RecordRuns(options.runs);
    std::printf("recorded %zu runs in %.1f s\n", bodies.size(),
                std::chrono::duration<double>(Clock::now() - recordStart).count());
    if (bodies.empty()) return 1;

    // New runs while they last, then the same again: a stored run is still played back before it is
    // found, so each costs the server the same.
    std::atomic<std::size_t> next{0};
    Phase submits;
    RunPhase("submissions", options, submits, [&](httplib::Client& client, int, std::size_t) {
        const auto reply = client.Post("/api/runs", bodies[next++ % bodies.size()], "application/json");
        return reply && reply->status == 200;
    });
    Phase reads;
    RunPhase("board reads", options, reads, [&](httplib::Client& client, int c, std::size_t i) {
        const std::string path =
            i % 2 ? "/api/boards/Easy?player=" + std::to_string((c * 7 + i) % 200 + 1) : "/api/boards/Easy";
        const auto reply = client.Get(path.c_str());
        return reply && reply->status == 200;
    });
    return submits.failures + reads.failures == 0 ? 0 : 1;
}
