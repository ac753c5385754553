#include "game/replay/run_player.h"

#include <algorithm>

#include "game/flow/game_manager.h"
#include "platform/host.h"
#include "platform/motion_preference.h"
#include "platform/replay/scene_tape.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace {

constexpr std::uint64_t kMaxLeadFrames = 600;

}  // namespace

std::optional<std::string> Unplayable(const platform::replay::Replay& replay) {
    if (replay.game != run_replay::GameVersion())
        return "it was recorded by " +
               (replay.game.empty() ? std::string("an unnamed game") : "\"" + replay.game + "\"") +
               "; this is \"" + run_replay::GameVersion() + "\"";
    if (auto key = run_replay::RefusedStoredValue(replay)) return "it sets the stored value \"" + *key + "\"";
    if (!run_replay::FromFigures(replay.result)) return "its result is not this game's";
    if (!run_replay::CarryInRange(replay.carry)) return "it carries values this game never has";
    return std::nullopt;
}

std::unique_ptr<platform::PrefStore> StoreFor(const platform::replay::Replay& replay) {
    auto store = std::make_unique<platform::PrefStore>();
    for (const auto& [key, value] : replay.prefs) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            store->set_int(key, *number);
        else
            store->set_string(key, std::get<std::string>(value));
    }
    return store;
}

void PrepareScene(platform::Scene& scene, const platform::replay::Replay& replay) {
    scene.system<platform::Screen>().set_size(replay.width, replay.height, replay.density);
    scene.system<platform::MotionPreference>().set_reduce(replay.reduce_motion);
}

Playback PlayBack(platform::Scene& scene, platform::Host& host, const platform::replay::Replay& replay) {
    Playback playback;
    host.set_screen(replay.width, replay.height, replay.density);
    host.set_reduce_motion(replay.reduce_motion);
    host.attach(scene);
    GameManager* manager = GameManager::instance.get();
    if (!manager || replay.frames.empty()) {
        host.detach();
        return playback;
    }
    bool firstFrame = false;  // only the replay's first frame may begin the run
    manager->onRunStarting = [&] {
        if (!firstFrame || playback.started) return;
        playback.started = true;
        platform::replay::restore_clock(scene, replay.clock);
        run_replay::RestoreCarry(replay.carry);
    };
    manager->onResultShown = [&] {
        if (playback.result || ++playback.results <= replay.earlier_runs) return;
        playback.result = run_replay::ReadResult(scene);
        playback.resultFrame = playback.frames + 1;
    };

    const float first = replay.frames.front().seconds;
    platform::HostEvents events;
    // The menu as a fresh game opens on it, for as many frames as the recorded game had run (a few
    // seconds at most: the clocks of the game's own, such as an advert loading, have settled by then),
    // the last with the fingers that were down as the run began.
    const std::uint64_t lead = std::clamp<std::uint64_t>(replay.lead_frames, 1, kMaxLeadFrames);
    for (std::uint64_t i = 1; i < lead; ++i) host.frame(first, events);
    events.touches = replay.held;
    events.away = replay.away;
    host.frame(first, events);

    for (const platform::replay::Frame& frame : replay.frames) {
        platform::replay::host_events(
            frame, playback.frames == 0 ? replay.carried : std::vector<platform::TouchEvent>{}, events);
        firstFrame = playback.frames == 0;
        host.frame(frame.seconds, events);
        firstFrame = false;
        ++playback.frames;
        if (playback.frames == 1 && !playback.started) break;  // the run did not begin where it did
        if (playback.result) break;
    }
    manager->onRunStarting = nullptr;
    manager->onResultShown = nullptr;
    host.detach();
    return playback;
}

bool Matched(const Playback& playback, const platform::replay::Replay& replay) {
    return playback.started && playback.result && playback.resultFrame == replay.frames.size() &&
           run_replay::FromFigures(replay.result) == playback.result;
}
