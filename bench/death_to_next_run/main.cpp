// How long a player waits from the lethal hit to the next run's first strike, taking the quickest way:
// plays a run headless (the bot knocks out eight blocks, then stands still) until the spike ends it, then
// taps each control the moment it shows (the revive offer's "No thanks" when a revive is owned, the result
// card to finish its count, "Play again") and swipes as soon as the next run's character can strike. Prints
// the frames of each stretch and the whole in seconds of game time, once with no revive owned and once with
// one declined.
//
// usage: death_to_next_run [--seed N] [--difficulty 0..3]

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "game/character/charactor_control.h"
#include "game/flow/game_manager.h"
#include "harness/script_commands.h"
#include "platform/scene.h"
#include "platform/script/scripted_run.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "scene/game_scene.h"

namespace {

using platform::TouchEvent;
using platform::TouchEventKind;
using platform::Vec2;

constexpr double kDt = 1.0 / 60;
constexpr int kGiveUp = 60 * 600;  // frames: a run that never ends is a failure, not a figure

struct Figures {
    int to_dialog = -1;  // the lethal hit to the first dialog on screen
    int to_retry = -1;   // to "Play again" showing
    int to_run = -1;     // to the next run under way
    int to_strike = -1;  // to its first strike accepted
};

bool shown(const platform::Handle<platform::Object>& o) {
    return o && o->active_in_scene();
}

class QuickestWay {
  public:
    QuickestWay(std::uint64_t seed, int difficulty, int revives)
        : run_(platform::script::parse_script("press Btn_Play\nbot 8\nframes 100000000\n",
                                              "eight blocks, then stand still"),
               {kDt, 1080, 1920}, {}, {harness::add_game_commands, [=](platform::Scene& scene) {
                                           scene.prefs().set_int("DIFFICULTY", difficulty);
                                           scene.prefs().set_int("Revive", revives);
                                           scene::build_game_scene(scene);
                                       }}) {
        run_.start(seed, {}, trace_);
    }

    const std::ostringstream& trace() const { return trace_; }

    std::optional<Figures> measure() {
        if (!run_until([] { return CharactorControl::instance && CharactorControl::instance->PlayerDeath; }))
            return std::nullopt;
        Figures f;
        for (int frame = 1; frame <= kGiveUp; ++frame) {
            act(f, frame);
            if (!run_.runner().step()) return std::nullopt;
            if (f.to_strike >= 0) return f;
        }
        return std::nullopt;
    }

  private:
    template <class Done>
    bool run_until(Done done) {
        for (int frame = 0; frame < kGiveUp; ++frame) {
            if (done()) return true;
            if (!run_.runner().step()) return false;
        }
        return false;
    }

    // Queues this frame's touches: the lift of last frame's tap, or the next step of the quickest way.
    void act(Figures& f, int frame) {
        const GameManager& manager = *GameManager::instance;
        const CharactorControl& hero = *CharactorControl::instance;
        if (f.to_dialog < 0 && (shown(manager.Dialog_Revive) || shown(manager.Dialog_TotalScore)))
            f.to_dialog = frame - 1;
        const bool retry_shown = shown(manager.Dialog_TotalScore) && control("Btn_Retry").has_value();
        if (f.to_retry < 0 && retry_shown) f.to_retry = frame - 1;
        if (f.to_retry >= 0 && f.to_run < 0 && !shown(manager.Dialog_TotalScore) && !hero.PlayerDeath) {
            f.to_run = frame - 1;
            strike_mark_ = trace_.str().size();
        }
        if (f.to_run >= 0 && trace_.str().find("sound: BeginHit", strike_mark_) != std::string::npos) {
            f.to_strike = frame - 1;
            return;
        }
        if (finger_down_) {
            if (swiping_ && swipe_step_ < kSwipeSteps) {
                ++swipe_step_;
                touch(TouchEventKind::move, swipe_from_ + Vec2{kSwipeReach * swipe_step_ / kSwipeSteps, 0});
                return;
            }
            touch(TouchEventKind::up, swiping_ ? swipe_from_ + Vec2{kSwipeReach, 0} : tap_at_);
            finger_down_ = swiping_ = false;
            return;
        }
        if (shown(manager.Dialog_Revive)) {
            if (auto no = control("Btn_NoThanks")) tap(*no);
        } else if (shown(manager.Dialog_TotalScore)) {
            if (auto again = control("Btn_Retry"))
                tap(*again);
            else if (const auto* card = manager.Dialog_TotalScore->get<platform::UiRect>())
                tap(card->screen_rect().centre());
        } else if (f.to_run >= 0 && !hero.PlayerDeath && hero.onGround && hero.CanAttack && !hero.StunState &&
                   !hero.FallDown) {
            swiping_ = true;
            swipe_step_ = 0;
            swipe_from_ = {540, 960};
            touch(TouchEventKind::down, swipe_from_);
            finger_down_ = true;
        }
    }

    std::optional<Vec2> control(std::string_view name) {
        const auto found = run_.scene().system<platform::Canvas>().find_control(name);
        if (!found || !found->interactable) return std::nullopt;
        return found->centre;
    }
    void tap(Vec2 at) {
        tap_at_ = at;
        touch(TouchEventKind::down, at);
        finger_down_ = true;
    }
    // Straight to the scene: the runner holds touches back for a command's next frames.
    void touch(TouchEventKind kind, Vec2 at) { run_.scene().input().queue({kind, 0, at}); }

    static constexpr int kSwipeSteps = 3;      // moves, a frame apart, as the runner's swipe makes them
    static constexpr float kSwipeReach = 300;  // pixels: well past the detector's threshold

    platform::script::ScriptedRun run_;
    std::ostringstream trace_;
    std::size_t strike_mark_ = 0;
    bool finger_down_ = false, swiping_ = false;
    int swipe_step_ = 0;
    Vec2 swipe_from_{}, tap_at_{};
};

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 5;
    int difficulty = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--seed") {
            seed = std::stoull(argv[i + 1]);
        } else if (flag == "--difficulty") {
            difficulty = std::stoi(argv[i + 1]);
        } else {
            std::cerr << "usage: death_to_next_run [--seed N] [--difficulty 0..3]\n";
            return 2;
        }
    }
    bool all_within = true;
    for (const auto& [name, revives] : {std::pair{"no_revive", 0}, std::pair{"revive_declined", 1}}) {
        QuickestWay way(seed, difficulty, revives);
        const std::optional<Figures> f = way.measure();
        if (!f) {
            const std::string trace = way.trace().str();
            std::cerr << "death_to_next_run: " << name
                      << ": the way to the next run's strike never came; the trace ends\n"
                      << trace.substr(trace.size() > 2000 ? trace.size() - 2000 : 0);
            return 1;
        }
        const double seconds = f->to_strike * kDt;
        all_within = all_within && seconds < 2;
        std::printf(
            "%s frames_to_dialog %d frames_to_retry %d frames_to_run %d frames_to_strike %d seconds %.3f\n",
            name, f->to_dialog, f->to_retry, f->to_run, f->to_strike, seconds);
    }
    std::printf("goal %s (under 2 s each)\n", all_within ? "met" : "missed");
    return all_within ? 0 : 1;
}
