/*
 * Replays a recorded run by feeding its frames through a step function and listening to the game
 * manager's two callbacks. The menu is led in first, then the first recorded frame must start the
 * run, at which moment the clock and the carried values are restored. Later frames follow until
 * the awaited result opens or the frames run out. The callbacks write into the same playback
 * record that decides when to stop, so Lead() has to come before the first Next().
 */
#include "game/replay/run_player.h"

#include <algorithm>

#include "game/flow/game_manager.h"
#include "platform/host.h"
#include "platform/motion_preference.h"
#include "platform/replay/scene_tape.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/script/excerpt.h"

namespace {

constexpr std::uint64_t kMaxLeadFrames = 600;

}  // namespace

// The replay's own text is shown as an excerpt: it comes from outside.
std::optional<std::string> Unplayable(const platform::replay::Replay& replay) {
    if (replay.game != run_replay::GameVersion())
        return "it was recorded by " +
               (replay.game.empty() ? std::string("an unnamed game")
                                    : platform::script::excerpt(replay.game)) +
               "; this is \"" + run_replay::GameVersion() + "\"";
    if (auto key = run_replay::RefusedStoredValue(replay))
        return "it sets the stored value " + platform::script::excerpt(*key);
    // Callers rely on this refusal: after a replay has passed, they read its converted figures
    // without testing them.
    if (!run_replay::FromFigures(replay.result)) return "its result is not this game's";
    if (!run_replay::CarryInRange(replay.carry)) return "it carries values this game never has";
    return std::nullopt;
}

// Copies the values as they are; which keys and types are allowed is decided in Unplayable(), so
// that check belongs before this call.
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

RunPlayer::RunPlayer(platform::Scene& scene, const platform::replay::Replay& replay)
    : scene_(scene), replay_(replay) {
    GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    manager->onRunStarting = [this] {
        // Only a start during the first recorded frame counts, and only once. A later "Play again"
        // within the replay must keep the clock and carried values the run before left, not go
        // back to the recorded ones.
        if (!firstFrame_ || playback_.started) return;
        playback_.started = true;
        platform::replay::restore_clock(scene_, replay_.clock);
        run_replay::RestoreCarry(replay_.carry);
    };
    manager->onResultShown = [this] {
        // With two earlier runs, the first and second results raise the count to 1 and 2 and are
        // passed over; the third makes it 3 and is taken.
        if (playback_.result || ++playback_.results <= replay_.earlier_runs) return;
        playback_.result = run_replay::ReadResult(scene_);
        // Next() raises the frame count after its step, so a result opening during the step for
        // index 4 still sees 4 and is noted as frame 5.
        playback_.resultFrame = playback_.frames + 1;
    };
}

RunPlayer::~RunPlayer() {
    // The callbacks hold a pointer to this player and must not outlive it. ReplayRecorder sets the
    // same two slots, so the two cannot listen to one manager at the same time.
    if (GameManager* manager = GameManager::instance.get()) {
        manager->onRunStarting = nullptr;
        manager->onResultShown = nullptr;
    }
}

void RunPlayer::Lead(const Step& step) {
    if (replay_.frames.empty()) return;
    const float first = replay_.frames.front().seconds;
    platform::HostEvents events;
    // The menu as a fresh game opens on it, for as many frames as the recorded game had run (a few
    // seconds at most: the clocks of the game's own, such as an advert loading, have settled by then),
    // the last with the fingers that were down as the run began.
    const std::uint64_t lead = std::clamp<std::uint64_t>(replay_.lead_frames, 1, kMaxLeadFrames);
    for (std::uint64_t i = 1; i < lead; ++i) step(first, events);
    events.touches = replay_.held;
    events.away = replay_.away;
    step(first, events);
}

bool RunPlayer::Done() const {
    // Once the first frame has been played without starting the run, the rest would only act on
    // the menu, so playback gives up.
    return !GameManager::instance.get() || playback_.result || playback_.frames >= replay_.frames.size() ||
           (playback_.frames >= 1 && !playback_.started);
}

bool RunPlayer::Next(const Step& step) {
    if (Done()) return false;
    const platform::replay::Frame& frame = replay_.frames[playback_.frames];
    platform::HostEvents events;
    platform::replay::host_events(
        frame, playback_.frames == 0 ? replay_.carried : std::vector<platform::TouchEvent>{}, events);
    // The flag is up only while the first frame is stepped, which is when the run's start may
    // restore the clock.
    firstFrame_ = playback_.frames == 0;
    step(frame.seconds, events);
    firstFrame_ = false;
    ++playback_.frames;
    return true;
}

Playback PlayBack(platform::Scene& scene, platform::Host& host, const platform::replay::Replay& replay) {
    host.set_screen(replay.width, replay.height, replay.density);
    host.set_reduce_motion(replay.reduce_motion);
    host.attach(scene);
    Playback playback;
    {
        // This inner scope destroys the player, and so clears its callbacks, before the scene is
        // detached.
        RunPlayer player(scene, replay);
        const RunPlayer::Step step = [&](double seconds, const platform::HostEvents& events) {
            host.frame(seconds, events);
        };
        if (GameManager::instance.get() && !replay.frames.empty()) {
            player.Lead(step);
            while (player.Next(step)) {
            }
        }
        playback = player.playback();
    }
    host.detach();
    return playback;
}

bool Matched(const Playback& playback, const platform::replay::Replay& replay) {
    // The frame has to agree as well as the figures: a replay of 300 frames must open its result
    // in the 300th, so the same score reached earlier does not match.
    return playback.started && playback.result && playback.resultFrame == replay.frames.size() &&
           run_replay::FromFigures(replay.result) == playback.result;
}
