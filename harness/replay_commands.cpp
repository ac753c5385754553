/*
 * Records runs as they finish and plays recorded ones back for scripts. The recorder passes each
 * replay to one callback, which offers it as a best, queues it for the world server when a sender
 * is connected, and writes it to disk when a path names a file. Playback goes the other way: a
 * file is read, decoded and checked before the runner's scene is renewed for it, and the outcome
 * goes to the trace as JSON.
 */
#include "harness/replay_commands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "game/flow/challenge_run.h"
#include "game/replay/best_replay.h"
#include "game/replay/replay_recorder.h"
#include "game/replay/run_player.h"
#include "game/world/world_sender.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/replay/replay_codec.h"
#include "platform/replay/replay_file.h"
#include "platform/script/command_registry.h"
#include "platform/script/excerpt.h"
#include "platform/script/runner.h"
#include "platform/script/trace.h"

namespace harness {
// The callback holds the scene by reference, so the returned handle must not outlive the scene.
std::shared_ptr<void> record_runs(platform::Scene& scene, const std::optional<std::filesystem::path>& path) {
    // Shared because the callback runs after this function has returned, and a lambda's own copies
    // are const and could not be counted up.
    auto runs = std::make_shared<int>(0);
    return std::make_shared<ReplayRecorder>(scene, [&scene, path, runs](platform::replay::Replay replay) {
        best_replay::KeepIfBest(scene, replay);
        WorldSender* sender = WorldSender::instance.get();
        const bool sent = sender && sender->Connected();
        // With no path and no connected sender nobody needs the bytes, so the run is not encoded.
        if (!path && !sent) return;
        std::string error;
        auto bytes = platform::replay::encode(replay, error);
        if (sent && bytes) sender->Queue(*bytes, world::DailyDay(scene, replay));
        if (!path) return;
        // A challenge made of the run carries it.
        if (ChallengeRun* challenge = ChallengeRun::instance.get(); challenge && bytes)
            challenge->KeepReplay(*bytes);
        if (path->empty()) return;
        ++*runs;
        // With --record out the first run goes to out, the second to out-2. The count goes up
        // before the write, so the numbers follow the runs even when one of them fails to be
        // written.
        const std::string name = *runs == 1 ? path->string() : path->string() + "-" + std::to_string(*runs);
        if (bytes && platform::replay::write_file(name, *bytes, error)) return;
        platform::log::error("replay: run " + std::to_string(*runs) + " not written: " + error);
    });
}

namespace {

nlohmann::json outcome(const platform::replay::Replay& replay, const Playback& playback) {
    // A playback that reached no result reports the score and blocks of a default Result. Level
    // and seed below come from the recording, not from the playback.
    const run_replay::Result result = playback.result.value_or(run_replay::Result{});
    return {{"score", result.score},
            {"blocks", result.blocks},
            {"level", run_replay::FromFigures(replay.result)->level},
            {"seed", replay.clock.random},
            {"frames", playback.frames},
            {"matched", Matched(playback, replay)}};
}

void play(platform::script::Runner& runner, const std::string& file) {
    std::string error;
    auto bytes = platform::replay::read_file(file, error);
    auto replay = bytes ? platform::replay::decode(*bytes, error) : std::nullopt;
    if (replay) {
        if (auto why = Unplayable(*replay)) {
            error = "this game cannot play it: " + *why;
            // Dropping the replay sends this case through the same failure report as a file that
            // could not be read or decoded.
            replay.reset();
        }
    }
    if (!replay) {
        runner.fail("replay: " + platform::script::excerpt(file) + ": " + error);
        return;
    }
    platform::Scene* fresh =
        runner.renew_scene(StoreFor(*replay), [&](platform::Scene& scene) { PrepareScene(scene, *replay); });
    if (!fresh) {
        runner.fail("replay: plays only in a headless run");
        return;
    }
    platform::Host host({});
    const Playback playback = PlayBack(*fresh, host, *replay);
    runner.trace().write("replay: " + outcome(*replay, playback).dump());
}

}  // namespace

void add_replay_command(platform::script::CommandRegistry& registry) {
    registry.add({"replay",
                  [](const platform::script::ScriptLine& line) {
                      if (line.rest.empty())
                          return std::string("replay takes a replay file (usage: replay FILE)");
                      return std::string();
                  },
                  [](platform::script::Runner& runner, const platform::script::ScriptLine& line) {
                      play(runner, line.rest);
                  }});
}

}  // namespace harness
