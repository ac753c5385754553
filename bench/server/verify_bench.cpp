// What the server's check of one run costs: the bot's 200-block run on impossible (about three minutes
// of play) verified as a submission is (read, played back in a fresh game, its result compared). The
// playbacks run one at a time, so runs verified per second per core is one over the time per run.

#include <benchmark/benchmark.h>

#include "../bot_run.h"
#include "platform/replay/replay_codec.h"
#include "verifier.h"

namespace {

std::vector<std::uint8_t> BotRunFile() {
    std::string error;
    return platform::replay::encode(record_bot_run(), error).value_or(std::vector<std::uint8_t>{});
}

void BM_ServerVerifiesThreeMinuteRun(benchmark::State& state) {
    static const std::vector<std::uint8_t> file = BotRunFile();
    std::size_t frames = 0;
    for (auto _ : state) {
        const auto outcome = server::Verify(file);
        if (const auto* refusal = std::get_if<server::Refusal>(&outcome)) {
            state.SkipWithError(("refused: " + refusal->reason).c_str());
            return;
        }
        frames = std::get<server::Verified>(outcome).frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["seconds_of_play"] = static_cast<double>(frames) / 60;
    state.counters["runs_per_s_per_core"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ServerVerifiesThreeMinuteRun)->Unit(benchmark::kMillisecond);

// The most one submission can cost the verifier: the longest run the reader takes (1,048,576 frames),
// paused in its second frame so that no result ever opens, played to its last frame and refused.
void BM_ServerRefusesLongestRun(benchmark::State& state) {
    static const std::vector<std::uint8_t> file = [] {
        std::string error;
        auto replay = platform::replay::decode(BotRunFile(), error).value();
        replay.frames.resize(2);
        replay.frames[1].pause = true;
        replay.frames.resize(platform::replay::kMaxFrames, platform::replay::Frame{replay.frames[0].seconds});
        return platform::replay::encode(replay, error).value();
    }();
    for (auto _ : state) {
        const auto outcome = server::Verify(file);
        if (!std::holds_alternative<server::Refusal>(outcome)) {
            state.SkipWithError("a paused run of no result was taken");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_ServerRefusesLongestRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
