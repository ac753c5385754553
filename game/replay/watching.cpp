/*
 * Plays a recorded run by hooking itself into the scene's WatchDesk, whose take_frame then calls
 * Frame. Frame reads the player's touches first, steps the scene with recorded input next and
 * draws last. During the played steps the controls are hidden and on_draw is taken out; both are
 * back before the single draw.
 */
#include "game/replay/watching.h"

#include <limits>

#include "game/replay/run_replay.h"
#include "platform/host.h"
#include "platform/object.h"
#include "platform/replay/watch_desk.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_text.h"

Watching::Watching(platform::Scene& scene, platform::replay::Replay replay, platform::Object& controls,
                   platform::Handle<platform::UiText> speedLabel)
    : scene_(scene), replay_(std::move(replay)), controls_(controls), speedLabel_(speedLabel) {
    // Built from the member, since the parameter has already been moved from.
    player_ = std::make_unique<RunPlayer>(scene_, replay_);
    auto& desk = scene_.system<platform::replay::WatchDesk>();
    // Both callbacks capture this, so the object must stay where it is while they are set.
    desk.take_frame = [this](float real_seconds) { Frame(real_seconds); };
    desk.control_at = [this](platform::Vec2 at) { return ControlAt(at); };
    desk.controls = controls_.handle();
    // The menu's frames before the run, at once and undrawn.
    controls_.set_active(false);
    auto draw = std::exchange(scene_.on_draw, nullptr);
    player_->Lead([this](double seconds, const platform::HostEvents& events) {
        platform::deliver(scene_, events);
        scene_.step(static_cast<float>(seconds));
    });
    scene_.on_draw = std::move(draw);
    Show();
}

// Unhooks the callbacks, which would otherwise call into a destroyed object.
Watching::~Watching() {
    auto& desk = scene_.system<platform::replay::WatchDesk>();
    desk.take_frame = nullptr;
    desk.control_at = nullptr;
    desk.controls.reset();
    desk.watched.reset();
}

void Watching::Frame(float real_seconds) {
    // The player's touches, read against the watch's own controls only.
    scene_.input().take_queued(own_);
    // Handled before playing, so a change of speed or a skip already counts in this frame's Play.
    for (const platform::TouchEvent& touch : own_)
        if (touch.kind == platform::TouchEventKind::down) Press(touch.position);
    // An exit just pressed ends the frame here, with nothing stepped or drawn.
    if (scene_.system<platform::replay::WatchDesk>().leaving()) return;

    controls_.set_active(false);
    auto draw = std::exchange(scene_.on_draw, nullptr);
    if (player_->Done())
        scene_.step(real_seconds);  // the result as it stands, no one's input
    else
        Play(skip_ ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(speed_));
    scene_.on_draw = std::move(draw);
    Show();
    if (scene_.on_draw) scene_.on_draw(scene_);
}

// The first match wins, so where controls overlap, exit goes before skip and skip before speed.
const platform::Object* Watching::ControlAt(platform::Vec2 at) const {
    const platform::Canvas& canvas = scene_.system<platform::Canvas>();
    for (const char* name : {"Btn_WatchExit", "Btn_WatchSkip", "Btn_WatchSpeed"})
        if (const auto control = canvas.find_control(name);
            control && control->interactable && control->screen.contains(at))
            return control->object;
    return nullptr;
}

void Watching::Press(platform::Vec2 at) {
    const platform::Object* control = ControlAt(at);
    if (!control) return;
    if (control->name() == "Btn_WatchExit")
        scene_.system<platform::replay::WatchDesk>().leave();
    else if (control->name() == "Btn_WatchSkip")
        skip_ = true;
    else
        speed_ = speed_ == 1 ? 2 : 1;
}

// The limit is 1 or 2 by speed; after a skip it is the largest size_t, and only Next returning
// false ends the loop.
void Watching::Play(std::size_t frames) {
    const RunPlayer::Step step = [this](double seconds, const platform::HostEvents& events) {
        platform::deliver(scene_, events);
        scene_.step(static_cast<float>(seconds));
    };
    for (std::size_t i = 0; i < frames && player_->Next(step); ++i) {
    }
}

// Publishes the state after each frame; a result that FromFigures cannot read gives level 0.
void Watching::Show() {
    controls_.set_active(true);
    if (platform::UiText* label = speedLabel_.get()) label->text = speed_ == 1 ? "1x" : "2x";
    const auto result = run_replay::FromFigures(replay_.result);
    scene_.system<platform::replay::WatchDesk>().watched =
        platform::replay::WatchDesk::Watched{result ? static_cast<int>(result->level) : 0, speed_,
                                             player_->playback().frames, replay_.frames.size()};
}
