#include "harness/soak.h"

#include <sys/resource.h>

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/character/charactor_control.h"
#include "game/hazards/spike_handler.h"
#include "game/input/swipe_detector.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/script/runner.h"
#include "platform/ui/canvas.h"

namespace harness {

namespace {

using platform::TouchEventKind;

constexpr int kFiguresAfterRun = 10;
constexpr int kStrikes = 4;          // swipes at the column before the spike comes down
constexpr float kFallingSpike = 40;  // world units per second: three hits in well under a second
// The allocator's own rounding: a leak of a run's worth over a thousand runs is far beyond it.
constexpr long kPeakSlackKiB = 1024;
constexpr int kMaxFramesPerRun = 60 * 60;  // a run that has not ended by then never will

struct Figures {
    std::size_t objects = 0;
    std::size_t routines = 0;
    std::size_t delayed_calls = 0;
    long peak_kib = 0;

    bool operator==(const Figures&) const = default;

    nlohmann::json json() const {
        return {{"objects", objects},
                {"routines", routines},
                {"delayedCalls", delayed_calls},
                {"peakKiB", peak_kib}};
    }
};

long peak_resident_kib() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

Figures take_figures(platform::Scene& scene) {
    return {scene.object_count(), scene.routines().running(), scene.delayed_calls().size(),
            peak_resident_kib()};
}

class Soak {
  public:
    Soak(SoakGoal goal) : goal_(goal), random_(goal.seed) {}

    void play(platform::script::Runner& runner, const std::shared_ptr<Soak>& self) {
        if (done_) return;
        if (++frames_in_run_ > kMaxFramesPerRun)
            return stop(runner, "run " + std::to_string(runs_ + 1) + " did not end");
        act(runner);
        runner.run_frames(1, [self](platform::script::Runner& r) { self->play(r, self); });
    }

  private:
    enum class Phase { menu, run, result };

    // The middle of a usable control a tap there reaches (no advert card over it), if one is shown.
    static std::optional<platform::Vec2> control(platform::script::Runner& runner, const char* name) {
        const platform::Canvas& canvas = runner.scene().system<platform::Canvas>();
        const auto found = canvas.find_control(name);
        if (!found || !found->interactable) return std::nullopt;
        for (const platform::Object* o = canvas.element_at(found->centre); o; o = o->parent())
            if (o == found->object) return found->centre;
        return std::nullopt;
    }

    // One frame's touches: a finger goes down, moves or lifts at most once a frame.
    void act(platform::script::Runner& runner) {
        if (!later_.empty()) {
            runner.queue_touch(later_.front());
            later_.pop_front();
            return;
        }
        switch (phase_) {
            case Phase::menu:
                if (tap(runner, "Btn_AdClose")) break;  // an advert over the menu
                if (!control(runner, "Btn_Play")) break;
                // Figures are taken on the menu, where every run ends alike.
                if (runs_ == kFiguresAfterRun) first_ = take_figures(runner.scene());
                if (runs_ >= goal_.runs) return report(runner);
                tap(runner, "Btn_Play");
                begin_run();
                break;
            case Phase::run:
                strike_or_fall(runner);
                break;
            case Phase::result:
                // Both ways out, in turn: play again at once, or the menu and play from there.
                // The last run goes back to the menu.
                if (const bool again = runs_ % 2 == 0 && runs_ + 1 < goal_.runs;
                    tap(runner, again ? "Btn_Retry" : "Btn_MainMenu"))
                    end_run(again);
                break;
        }
    }

    bool tap(platform::script::Runner& runner, const char* name) {
        const std::optional<platform::Vec2> at = control(runner, name);
        if (!at) return false;
        runner.queue_touch({TouchEventKind::down, 0, *at});
        later_.push_back({TouchEventKind::up, 0, *at});
        return true;
    }

    void strike_or_fall(platform::script::Runner& runner) {
        const CharactorControl* c = CharactorControl::instance.get();
        if (!c) return stop(runner, "a run has no character");
        // The death of the run before lasts until the new run's first frame.
        if (c->PlayerDeath) {
            if (lived_ && (control(runner, "Btn_Retry") || control(runner, "Btn_MainMenu")))
                phase_ = Phase::result;
            return;
        }
        lived_ = true;
        if (strikes_ >= kStrikes) {
            // The spike's speed is set afresh on each activation, so it is held here every frame.
            if (Spike_Handler* spike = Spike_Handler::instance.get()) spike->Speed = kFallingSpike;
            return;
        }
        const SwipeDetector* d = SwipeDetector::instance.get();
        if (!d || !d->canSwipe) return;
        // Left or right at random: some knock the block out, some are wrong and stun.
        const platform::Vec2 from = runner.screen_size() * 0.5f;
        const float way = (random_.range_int(0, 2) == 0 ? -3.0f : 3.0f) * d->SWIPE_THRESHOLD;
        runner.queue_touch({TouchEventKind::down, 0, from});
        ++strikes_;
        later_.push_back({TouchEventKind::move, 0, from + platform::Vec2{way, 0}});
        // Lifted a stroke further on: out of a tap's reach of where the swipe fired.
        later_.push_back({TouchEventKind::up, 0, from + platform::Vec2{way * 2, 0}});
    }

    void begin_run() {
        phase_ = Phase::run;
        frames_in_run_ = 0;
        strikes_ = 0;
        lived_ = false;
    }

    void end_run(bool again) {
        ++runs_;
        frames_in_run_ = 0;
        if (again)
            begin_run();
        else
            phase_ = Phase::menu;
    }

    void stop(platform::script::Runner& runner, const std::string& problem) {
        platform::log::error("soak: " + problem + " after " + std::to_string(runs_) + " runs");
        runner.fail("soak: " + problem);
        done_ = true;
    }

    void report(platform::script::Runner& runner) {
        done_ = true;
        const Figures last = take_figures(runner.scene());
        const Figures first = first_.value_or(last);
        const nlohmann::json line{{"runs", runs_}, {"first", first.json()}, {"last", last.json()}};
        runner.trace().write("soak: " + line.dump());
        if (last.objects > first.objects || last.routines > first.routines ||
            last.delayed_calls > first.delayed_calls || last.peak_kib > first.peak_kib + kPeakSlackKiB)
            stop(runner, "memory grew from " + first.json().dump() + " to " + last.json().dump());
    }

    SoakGoal goal_;
    platform::Random random_;
    Phase phase_ = Phase::menu;
    int runs_ = 0;
    int frames_in_run_ = 0;
    int strikes_ = 0;
    bool lived_ = false;
    bool done_ = false;
    std::deque<platform::TouchEvent> later_;  // one a frame, after this one's
    std::optional<Figures> first_;
};

}  // namespace

void run_soak(platform::script::Runner& runner, SoakGoal goal) {
    auto soak = std::make_shared<Soak>(goal);
    runner.run_frames(1, [soak](platform::script::Runner& r) { soak->play(r, soak); });
}

}  // namespace harness
