#include "harness/monkey.h"

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/blocks/block_controller.h"
#include "game/character/charactor_control.h"
#include "game/flow/game_manager.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/knife_handler.h"
#include "game/input/swipe_detector.h"
#include "game/scoring/score_controller.h"
#include "platform/app_events.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/script/runner.h"
#include "platform/ui/canvas.h"

namespace harness {

namespace {

using platform::TouchEventKind;

// Far above what a run makes, far below what a leak reaches in a long monkey run.
constexpr std::size_t kMaxObjects = 5000;
constexpr std::size_t kMaxRoutines = 2000;
constexpr std::size_t kMaxDelayedCalls = 1000;

bool shown(const platform::Handle<platform::Object>& object) {
    const platform::Object* o = object.get();
    return o && o->active_in_scene();
}

bool menu_shown(const GameManager& gm) {
    for (const auto& o : gm.MainMenu)
        if (shown(o)) return true;
    return false;
}

std::size_t knives_in_flight() {
    const FlyingKnifeGenerator* generator = FlyingKnifeGenerator::instance.get();
    const platform::Object* parent = generator ? generator->KnifeParent.get() : nullptr;
    std::size_t knives = 0;
    for (std::size_t i = 0; parent && i < parent->child_count(); ++i) {
        const platform::Object* knife = parent->child(i);
        knives += !knife->removal_pending() && knife->get_in_children<Knife_Handler>();
    }
    return knives;
}

// The first invariant broken, or empty.
std::string broken(platform::Scene& scene) {
    const platform::Time& time = scene.time();
    if (time.time_scale != 0 && time.time_scale != 1 && time.time_scale != 2)
        return "the time scale is " + std::to_string(time.time_scale);
    if (const CharactorControl* c = CharactorControl::instance.get();
        c && (c->Heart < 0 || c->Heart > CharactorControl::kFullHearts))
        return "hearts are " + std::to_string(c->Heart);
    if (const ScoreController* s = ScoreController::instance.get(); s && s->Score < 0)
        return "the score is " + std::to_string(s->Score);
    if (const BlockController* b = BlockController::instance.get();
        b && b->BlocksList.size() > BlockController::kMaxBlocks)
        return std::to_string(b->BlocksList.size()) + " blocks were made in one run";
    if (const GameManager* gm = GameManager::instance.get()) {
        const platform::PrefStore& prefs = scene.prefs();
        const std::pair<const char*, int> counts[] = {{"coin", gm->Coin},
                                                      {"Potion", gm->HealthPotion},
                                                      {"ScoreBooster", gm->ScoreBooster},
                                                      {"BoostStarter", gm->BoostStarter},
                                                      {"Revive", gm->Revive}};
        for (const auto& [key, count] : counts) {
            if (count < 0) return std::string(key) + " is " + std::to_string(count);
            if (prefs.get_int(key) != count)
                return std::string(key) + " is " + std::to_string(count) + " but " +
                       std::to_string(prefs.get_int(key)) + " is stored";
        }
        const int dialogs = shown(gm->Dialog_Revive) + shown(gm->Dialog_TotalScore) + shown(gm->PauseDialog);
        if (dialogs > 1) return std::to_string(dialogs) + " dialogs are open at once";
        if (const SwipeDetector* d = SwipeDetector::instance.get(); dialogs > 0 && d && d->canSwipe)
            return std::string("swiping is on while the ") +
                   (shown(gm->PauseDialog)     ? "pause"
                    : shown(gm->Dialog_Revive) ? "revive"
                                               : "result") +
                   " dialog is open";
        if (const std::size_t knives = knives_in_flight(); knives > 0 && menu_shown(*gm))
            return std::to_string(knives) + " knives fly outside a run";
    }
    if (scene.object_count() > kMaxObjects) return std::to_string(scene.object_count()) + " objects";
    if (scene.routines().running() > kMaxRoutines)
        return std::to_string(scene.routines().running()) + " routines running";
    if (scene.delayed_calls().size() > kMaxDelayedCalls)
        return std::to_string(scene.delayed_calls().size()) + " delayed calls waiting";
    return {};
}

class Monkey {
  public:
    Monkey(platform::script::Runner& runner, MonkeyGoal goal)
        : goal_(goal), random_(goal.seed), start_frame_(runner.frames_run()) {}

    void play(platform::script::Runner& runner, const std::shared_ptr<Monkey>& self) {
        if (check(runner)) return;
        if (plan_.empty()) {
            if (refocus_) {
                runner.scene().system<platform::AppEvents>().set_focused(true);
                refocus_ = false;
            }
            if (done_ >= goal_.events) return report(runner);
            ++done_;
            next_event(runner);
            if (check(runner)) return;  // a frame of its own length may have run
        }
        for (const platform::TouchEvent& e : plan_.front()) runner.queue_touch(e);
        plan_.pop_front();
        runner.run_frames(1, [self](platform::script::Runner& r) { self->play(r, self); });
    }

  private:
    using Frame = std::vector<platform::TouchEvent>;

    // True when an invariant is broken: logged, and the run ends.
    bool check(platform::script::Runner& runner) {
        const std::string problem = broken(runner.scene());
        if (problem.empty()) return false;
        platform::log::error("monkey: " + problem + " after " + std::to_string(done_) + " events");
        runner.fail("monkey: " + problem);
        return true;
    }

    platform::Vec2 anywhere(const platform::script::Runner& runner) {
        const platform::Vec2 size = runner.screen_size();
        return {random_.range_float(0, size.x), random_.range_float(0, size.y)};
    }

    void next_event(platform::script::Runner& runner) {
        switch (random_.range_int(0, 7)) {
            case 0:
                tap(anywhere(runner));
                break;
            case 1:
                tap_control(runner);
                break;
            case 2:
                stroke(runner, 0, anywhere(runner), 1 + random_.range_int(1, 6));
                break;
            case 3:
                two_fingers(runner);
                break;
            case 4:
                hold(anywhere(runner), random_.range_int(30, 120));
                break;
            case 5:
                focus(runner);
                break;
            default:
                stall(runner);
                break;
        }
    }

    void tap(platform::Vec2 at) {
        plan_.push_back({{TouchEventKind::down, 0, at}});
        plan_.push_back({{TouchEventKind::up, 0, at}});
    }

    void tap_control(platform::script::Runner& runner) {
        std::vector<platform::Vec2> centres;
        for (const auto& entry : runner.scene().system<platform::Canvas>().layout())
            if (entry.control && entry.takes_input) centres.push_back(entry.screen.centre());
        if (centres.empty()) return tap(anywhere(runner));
        tap(centres[static_cast<std::size_t>(random_.range_int(0, static_cast<int>(centres.size())))]);
    }

    // A swipe in any direction, of a random length, over moves frames.
    void stroke(platform::script::Runner& runner, int finger, platform::Vec2 from, int moves) {
        const float reach = runner.screen_size().x * 0.4f;
        const platform::Vec2 way{random_.range_float(-reach, reach), random_.range_float(-reach, reach)};
        plan_.push_back({{TouchEventKind::down, finger, from}});
        for (int i = 1; i <= moves; ++i)
            plan_.push_back({{TouchEventKind::move, finger, from + way * (static_cast<float>(i) / moves)}});
        plan_.push_back({{TouchEventKind::up, finger, from + way}});
    }

    void two_fingers(platform::script::Runner& runner) {
        const platform::Vec2 a = anywhere(runner), b = anywhere(runner);
        plan_.push_back({{TouchEventKind::down, 0, a}, {TouchEventKind::down, 1, b}});
        plan_.push_back({{TouchEventKind::move, 0, b}, {TouchEventKind::move, 1, a}});
        plan_.push_back({{TouchEventKind::up, 1, a}});
        plan_.push_back({{TouchEventKind::up, 0, b}});
    }

    void hold(platform::Vec2 at, int frames) {
        plan_.push_back({{TouchEventKind::down, 0, at}});
        for (int i = 0; i < frames; ++i) plan_.push_back({});
        plan_.push_back({{TouchEventKind::up, 0, at}});
    }

    void focus(platform::script::Runner& runner) {
        runner.scene().system<platform::AppEvents>().set_focused(false);
        for (int i = random_.range_int(1, 30); i > 0; --i) plan_.push_back({});
        refocus_ = true;  // back in focus before the next event
    }

    // A frame of its own length, 0 to 1/3 s, between the runner's fixed ones.
    void stall(platform::script::Runner& runner) {
        runner.scene().step(random_.range_float(0, 1.0f / 3.0f));
        ++stalls_;
        plan_.push_back({});
    }

    void report(platform::script::Runner& runner) {
        const nlohmann::json line{{"events", done_},
                                  {"frames", runner.frames_run() - start_frame_ + stalls_}};
        runner.trace().write("monkey: " + line.dump());
    }

    MonkeyGoal goal_;
    platform::Random random_;
    std::uint64_t start_frame_;
    std::deque<Frame> plan_;
    int done_ = 0;
    std::uint64_t stalls_ = 0;
    bool refocus_ = false;
};

}  // namespace

void run_monkey(platform::script::Runner& runner, MonkeyGoal goal) {
    auto monkey = std::make_shared<Monkey>(runner, goal);
    runner.run_frames(1, [monkey](platform::script::Runner& r) { monkey->play(r, monkey); });
}

}  // namespace harness
