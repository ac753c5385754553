#include "verifier.h"

#include <mutex>

#include "game/replay/run_player.h"
#include "platform/host.h"
#include "platform/replay/replay_codec.h"
#include "platform/scene.h"
#include "scene/game_scene.h"

namespace server {

namespace {

constexpr std::size_t kVersionByte = 4;  // after "BFRP"

// The game's one-of-a-kind behaviours publish themselves in static handles (the game manager, the
// store, the spike...) and the log's sinks are process-wide, so two scenes built at once would
// answer for each other. One playback at a time; more verifiers are more processes.
std::mutex& playbackMutex() {
    static std::mutex mutex;
    return mutex;
}

Refusal refuse(int status, std::string reason) {
    return {status, std::move(reason)};
}

}  // namespace

std::variant<platform::replay::Replay, Refusal> Read(std::span<const std::uint8_t> file) {
    if (file.size() > kVersionByte && std::equal(file.begin(), file.begin() + 4, "BFRP") &&
        file[kVersionByte] != platform::replay::kFormatVersion)
        return refuse(409, "the replay is of format version " + std::to_string(file[kVersionByte]) +
                               "; this server reads version " +
                               std::to_string(platform::replay::kFormatVersion));
    std::string error;
    auto replay = platform::replay::decode(file, error);
    if (!replay) {
        // The reader's own bound on frames is the longest run the game records.
        const bool tooLong = error.find("the run is too long") != std::string::npos;
        return refuse(tooLong ? 413 : 400, "damaged replay: " + error);
    }
    if (replay->game != run_replay::GameVersion())
        return refuse(409, "the replay was recorded by another game version");
    if (auto why = Unplayable(*replay)) return refuse(400, "the replay cannot be played: " + *why);
    return std::move(*replay);
}

std::variant<Verified, Refusal> Play(const platform::replay::Replay& replay) {
    std::lock_guard lock(playbackMutex());
    auto store = StoreFor(replay);
    platform::Scene scene({1, store.get()});
    PrepareScene(scene, replay);
    scene::build_game_scene(scene);
    platform::Host host({});
    const Playback playback = PlayBack(scene, host, replay);
    if (!Matched(playback, replay))
        return refuse(400, "score not reproduced: the replay does not reach the result it claims");
    const auto claimed = run_replay::FromFigures(replay.result);
    return Verified{claimed->level, claimed->score, replay.clock.random, replay.earlier_runs,
                    playback.frames};
}

std::variant<Verified, Refusal> Verify(std::span<const std::uint8_t> file) {
    auto read = Read(file);
    if (auto* refusal = std::get_if<Refusal>(&read)) return std::move(*refusal);
    return Play(std::get<platform::replay::Replay>(read));
}

}  // namespace server
