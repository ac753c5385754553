#include "scene/challenge_opening.h"

#include "game/flow/game_manager.h"
#include "game/replay/challenge_link.h"
#include "game/replay/run_player.h"
#include "game/scoring/score_controller.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/replay/replay_codec.h"
#include "platform/scene.h"
#include "scene/game_scene.h"

namespace scene {

namespace {

// An hour at 60 frames a second: a longer replay would hold the game's start up for seconds, and a
// 32 KiB one of a real run is far shorter.
constexpr std::size_t kMostGhostFrames = 216000;

}  // namespace

std::vector<GhostStep> ghost_of(const platform::replay::Replay& replay) {
    if (replay.frames.size() > kMostGhostFrames) {
        platform::log::warning("challenge: its replay is too long to follow; no ghost");
        return {};
    }
    std::unique_ptr<platform::PrefStore> store = StoreFor(replay);
    std::vector<GhostStep> steps;
    {
        platform::Scene scene(platform::SceneSettings{replay.clock.random, store.get()});
        PrepareScene(scene, replay);
        build_game_scene(scene);
        // Each frame begins on what the frames before did.
        scene.on_frame_begin = [&steps](platform::Scene& s) {
            const GameManager* manager = GameManager::instance.get();
            const ScoreController* score = ScoreController::instance.get();
            if (!manager || !score || !manager->RunColumnKnown) return;
            if (!steps.empty() && steps.back().depth == score->BlockCount) return;
            steps.push_back({s.time().time - manager->RunStartTime, score->BlockCount});
        };
        platform::Host host({});
        const Playback playback = PlayBack(scene, host, replay);
        if (!Matched(playback, replay)) steps.clear();
    }
    return steps;
}

std::function<void(platform::Scene&)> read_challenge(const std::string& text) {
    std::string error;
    std::vector<GhostStep> ghost;
    if (auto opened = challenge::Read(text, error); opened && !opened->replay.empty()) {
        // Read() has checked that it decodes.
        if (auto replay = platform::replay::decode(opened->replay, error)) ghost = ghost_of(*replay);
    }
    return [text, ghost = std::move(ghost)](platform::Scene&) {
        ChallengeRun* challenge = ChallengeRun::instance.get();
        if (!challenge || !challenge->Open(text)) return;
        challenge->SetGhost(ghost);
    };
}

}  // namespace scene
