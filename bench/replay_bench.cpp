// What verifying a replay costs: the bot's 200-block run on impossible (about three minutes of play),
// recorded once, then read, played back in a freshly built game and checked against its result, as a
// server that ranks runs would. Also the file's size, as recorded headless (one frame time throughout)
// and with the frame times of a 60 Hz display read by a microsecond clock.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "bot_run.h"
#include "counters.h"
#include "game/replay/replay_recorder.h"
#include "game/replay/run_player.h"
#include "harness/script_commands.h"
#include "platform/host.h"
#include "platform/random.h"
#include "platform/replay/replay_codec.h"
#include "platform/scene.h"
#include "platform/script/scripted_run.h"
#include "scene/game_scene.h"

namespace {

constexpr double kThreeMinutesOfFrames = 3 * 60 * 60;

const std::vector<std::uint8_t>& bot_run_file() {
    static const std::vector<std::uint8_t> file = [] {
        std::string error;
        return platform::replay::encode(record_bot_run(), error).value_or(std::vector<std::uint8_t>{});
    }();
    return file;
}

void BM_VerifyThreeMinuteReplay(benchmark::State& state) {
    const std::vector<std::uint8_t>& file = bot_run_file();
    std::size_t frames = 0;
    for (auto _ : state) {
        std::string error;
        const auto replay = platform::replay::decode(file, error);
        if (!replay) {
            state.SkipWithError(("the replay does not read: " + error).c_str());
            return;
        }
        auto store = StoreFor(*replay);
        platform::Scene scene({1, store.get()});
        PrepareScene(scene, *replay);
        scene::build_game_scene(scene);
        platform::Host host({});
        const Playback playback = PlayBack(scene, host, *replay);
        if (!Matched(playback, *replay)) {
            state.SkipWithError("the playback does not reach the recorded result");
            return;
        }
        frames = playback.frames;
    }
    const double per_run = static_cast<double>(frames);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames_per_s"] =
        benchmark::Counter(per_run, benchmark::Counter::kIsIterationInvariantRate);
    // The time for three minutes of frames at this rate (the run is a few frames longer).
    state.counters["per_3min"] = bench::time_per(per_run / kThreeMinutesOfFrames);
    state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_VerifyThreeMinuteReplay)->Unit(benchmark::kMillisecond);

// The same run's file with a display's frame times: 60 Hz, each frame's time read to the microsecond
// with a jitter of up to the argument's microseconds either way (uniform: more than a display gives).
void BM_ReplaySizeWithDisplayFrameTimes(benchmark::State& state) {
    std::string error;
    auto replay = platform::replay::decode(bot_run_file(), error);
    if (!replay) {
        state.SkipWithError("no replay");
        return;
    }
    platform::Random jitter(7);
    const auto spread = static_cast<float>(state.range(0));
    for (platform::replay::Frame& frame : replay->frames)
        frame.seconds = static_cast<float>(std::round(16667.0 + jitter.range_float(-spread, spread)) / 1e6);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto file = platform::replay::encode(*replay, error);
        bytes = file ? file->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["frames"] = static_cast<double>(replay->frames.size());
}
BENCHMARK(BM_ReplaySizeWithDisplayFrameTimes)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
