/*
 * Plays the game with seeded random touches, focus changes and frames of odd length, and tests
 * invariants as it goes. run_monkey makes one Monkey, whose play re-queues itself through the
 * runner frame by frame until the events are used up or an invariant breaks. Each event fills
 * plan_ with a list of touches per frame, which play drains from the front; a new event is drawn
 * only once the plan is empty. Commands are also kept as script text, so a failure can be written
 * out as a replay, while counters gather the coverage reported after an unbroken run.
 */
#include "harness/monkey.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "game/ads/advert_card_view.h"
#include "game/blocks/block_controller.h"
#include "game/blocks/block_detail_generator.h"
#include "game/character/charactor_control.h"
#include "game/economy/item.h"
#include "game/economy/item_infomation.h"
#include "game/flow/game_manager.h"
#include "game/flow/practice_run.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/knife_handler.h"
#include "game/input/swipe_detector.h"
#include "game/scoring/score_controller.h"
#include "harness/dump.h"
#include "platform/app_events.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/replay/watch_desk.h"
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
constexpr std::size_t kEventsShown = 50;  // before a broken invariant

// Every screen the dump names, in the order the coverage line lists them.
constexpr std::array<const char*, 8> kScreens = {"menu",   "run",  "paused",    "revive",
                                                 "result", "shop", "catalogue", "advert"};

// These values index Weights::of, and kEvents, being last, is its length. A new event needs a
// place before kEvents, a weight in each row and a case in next_event; without the case it would
// run as a stall.
enum Event { tap_anywhere, tap_control, stroke_anywhere, two_fingers, long_hold, focus_away, stall, kEvents };

// How often each event comes on each screen, in thousandths. The menu mostly presses its controls (Play
// above all); a run mostly lets time pass, so the spike ends it, and rarely leaves for the pause dialog,
// which mostly resumes; the other screens mostly press their controls or wait for them (the result's
// count-up, the revive's countdown, an advert's five seconds).
struct Weights {
    const char* screen;
    std::array<int, kEvents> of;  // in the order of Event
    const char* preferred;        // half of the control taps, when shown
};
// Each row adds up to 1000, for example 50 + 700 + 50 + 20 + 50 + 30 + 100 for the menu, though
// draw_event sums the row itself. The run row must stay second, since weights_on falls back to it
// by index.
constexpr Weights kWeights[] = {
    {"menu", {50, 700, 50, 20, 50, 30, 100}, "Btn_Play"},
    {"run", {40, 5, 60, 10, 40, 3, 842}, nullptr},
    {"paused", {100, 700, 50, 30, 10, 10, 100}, "Btn_Resume"},
    {"revive", {100, 250, 50, 20, 350, 30, 200}, nullptr},
    {"result", {100, 350, 50, 20, 300, 30, 150}, nullptr},
    {"shop", {100, 650, 50, 20, 50, 30, 100}, nullptr},
    {"catalogue", {100, 500, 150, 20, 50, 30, 150}, "Btn_CatalogueClose"},  // its rows start practice
    {"advert", {100, 300, 50, 20, 400, 30, 100}, nullptr},
};

// A practice column has no spike to end it: mostly swiped at, and left by its own control.
constexpr Weights kPractice = {"run", {40, 150, 300, 10, 40, 3, 457}, "Btn_PracticeEnd"};

// Practice goes by the screen name "run" too, so it is tested before the table is searched.
const Weights& weights_on(const std::string& screen) {
    if (const PracticeRun* practice = PracticeRun::instance.get();
        screen == "run" && practice && practice->Practicing())
        return kPractice;
    for (const Weights& w : kWeights)
        if (screen == w.screen) return w;
    return kWeights[1];
}

// A handle that yields no object counts as not shown, which lets broken add these results up as a
// number of open dialogs.
bool shown(const platform::Handle<platform::Object>& object) {
    const platform::Object* o = object.get();
    return o && o->active_in_scene();
}

bool menu_shown(const GameManager& gm) {
    for (const auto& o : gm.MainMenu)
        if (shown(o)) return true;
    return false;
}

// Children already marked for removal are skipped, since they would otherwise read as knives left
// over once a run has ended. No generator or no parent gives zero.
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

// Gives the topmost ancestor: the object itself when it has no parent, null for null.
const platform::Object* root_of(const platform::Object* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

// An object counts as within itself, so a control that is itself the top layer passes.
bool is_within(const platform::Object* o, const platform::Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The card or dialog on top of the screen, whose controls alone may answer a tap; none in a run or the
// menu. A watched replay's screens are only pictures: the watch's own controls stand over them all.
const platform::Object* top_layer(platform::Scene& scene, const std::string& screen, const GameManager& gm) {
    if (const auto& desk = scene.system<platform::replay::WatchDesk>(); desk.control_at)
        return desk.controls.get();
    if (screen == "advert") {
        const AdvertCardView* card = scene.find_first<AdvertCardView>();
        return card ? card->card.get() : nullptr;
    }
    if (screen == "shop") {
        const Item_Infomation* row = scene.find_first<Item_Infomation>();
        // Climbing to the root takes in the whole screen, so controls outside this one row count
        // as on top as well.
        return row ? root_of(&row->object()) : nullptr;
    }
    if (screen == "catalogue") {
        const BlockDetail_Generator* list = scene.find_first<BlockDetail_Generator>();
        return list ? root_of(&list->object()) : nullptr;
    }
    if (screen == "result") return gm.Dialog_TotalScore.get();
    if (screen == "revive") return gm.Dialog_Revive.get();
    if (screen == "paused") return gm.PauseDialog.get();
    // Null makes broken leave out the tap check.
    return nullptr;
}

// A kind outside the four gives 0, which can never exceed a limit in counts_broken.
int count_of(const GameManager& gm, Save_system::ItemName kind) {
    switch (kind) {
        case Save_system::ItemName::HealthPotion:
            return gm.HealthPotion;
        case Save_system::ItemName::ScoreBooster:
            return gm.ScoreBooster;
        case Save_system::ItemName::BoostStarter:
            return gm.BoostStarter;
        case Save_system::ItemName::Revive:
            return gm.Revive;
    }
    return 0;
}

std::string number(float value) {
    // Nine significant digits read back as the same float.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// The monkey plans only down, move and up, so the default case stands for up.
const char* kind_word(TouchEventKind kind) {
    switch (kind) {
        case TouchEventKind::down:
            return "down";
        case TouchEventKind::move:
            return "move";
        default:
            return "up";
    }
}

// One random session. The queued callback holds a shared pointer to it and hands that on to the
// next, so the monkey lives as long as a further frame is queued and ends when play returns
// without queueing one.
class Monkey {
  public:
    // goal_ must stay declared before random_: members are initialised in declaration order, and
    // the seed is read from goal_ after the move.
    Monkey(platform::script::Runner& runner, MonkeyGoal goal, int line)
        : goal_(std::move(goal)), random_(goal_.seed), start_frame_(runner.frames_run()), line_(line) {}

    // One turn: check what the last frame left, choose an event if the plan has run out, send the
    // front frame's touches, then queue one more frame with play as its callback.
    void play(platform::script::Runner& runner, const std::shared_ptr<Monkey>& self) {
        // What a tap would reach is checked before each event: it is dear to find out every frame.
        if (check(runner, plan_.empty())) return;
        if (plan_.empty()) {
            // Focus returns once the frames spent away have drained, and before the end test, so a
            // session whose last event was focus_away still finishes in focus.
            if (refocus_) {
                runner.scene().system<platform::AppEvents>().set_focused(true);
                replay_line("focus in");
                refocus_ = false;
            }
            // With a goal of 0 events the checks run once and the report follows, which is what
            // the closing "monkey 0" line of a replay relies on.
            if (done_ >= goal_.events) return report(runner);
            ++done_;
            next_event(runner);
            if (check(runner, false)) return;  // a frame of its own length may have run
        }
        // The plan cannot be empty here, because each event pushes at least one frame; front() on
        // an empty deque would be undefined behaviour. An empty frame sends nothing and lets time
        // pass.
        for (const platform::TouchEvent& e : plan_.front()) {
            runner.queue_touch(e);
            replay_line(std::string("touch ") + kind_word(e.kind) + " " + number(e.position.x) + " " +
                        number(e.position.y) + " " + std::to_string(e.finger_id));
        }
        plan_.pop_front();
        // Recorded before the frame runs, so that a problem found after it is still reached by the
        // replay.
        replay_frame();
        runner.run_frames(1, [self](platform::script::Runner& r) { self->play(r, self); });
    }

  private:
    using Frame = std::vector<platform::TouchEvent>;

    // True when an invariant is broken: logged with the events before it, a replay written, the run ended.
    bool check(platform::script::Runner& runner, bool taps) {
        platform::Scene& scene = runner.scene();
        // Before the first frame the behaviours have not started: the counts are not loaded yet.
        if (scene.time().frame == 0) return false;
        // Once a frame: what the frame left is what every check of it sees.
        if (scene.time().frame == last_frame_) return false;
        last_frame_ = scene.time().frame;
        // Kept in a member because next_event chooses its weights by it later in the same turn.
        screen_ = current_screen(scene);
        // Must stay behind the once-a-frame guard, since play can call check twice for one frame
        // and the coverage would then count it double.
        cover(screen_, scene.system<platform::replay::WatchDesk>().watched.has_value());
        const std::string problem = broken(scene, screen_, taps);
        if (problem.empty()) return false;
        const std::string said = "monkey: " + problem + " after " + std::to_string(done_) + " events";
        platform::log::error(said);
        for (const std::string& event : recent_) platform::log::info("monkey: " + event);
        write_replay(runner, said);
        runner.fail("monkey: " + problem);
        return true;
    }

    // The first invariant broken, or empty.
    std::string broken(platform::Scene& scene, const std::string& screen, bool taps) {
        const platform::Time& time = scene.time();
        // Only the exact values 0, 1 and 2 pass; anything between them is reported.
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
            if (std::string p = counts_broken(scene, *gm); !p.empty()) return p;
            // The three bools add up to the number of open dialogs: pause and revive together give
            // 2 and end the run. Past that test at most one is open, so the swipe message can name
            // it by elimination.
            const int dialogs =
                shown(gm->Dialog_Revive) + shown(gm->Dialog_TotalScore) + shown(gm->PauseDialog);
            if (dialogs > 1) return std::to_string(dialogs) + " dialogs are open at once";
            if (const SwipeDetector* d = SwipeDetector::instance.get(); dialogs > 0 && d && d->canSwipe)
                return std::string("swiping is on while the ") +
                       (shown(gm->PauseDialog)     ? "pause"
                        : shown(gm->Dialog_Revive) ? "revive"
                                                   : "result") +
                       " dialog is open";
            // A shown main menu is the sign of being outside a run.
            if (const std::size_t knives = knives_in_flight(); knives > 0 && menu_shown(*gm))
                return std::to_string(knives) + " knives fly outside a run";
            // With taps false, or on a screen without a top layer, top is null and the loop is
            // skipped. Otherwise every control a tap reaches must lie inside that layer.
            if (const platform::Object* top = taps ? top_layer(scene, screen, *gm) : nullptr)
                for (const platform::Object* control : reachable_controls(scene))
                    if (!is_within(control, top))
                        return control->name() + " answers a tap under the " + screen + " screen";
        }
        // These limits need no GameManager, so they stand outside the block above.
        if (scene.object_count() > kMaxObjects) return std::to_string(scene.object_count()) + " objects";
        if (scene.routines().running() > kMaxRoutines)
            return std::to_string(scene.routines().running()) + " routines running";
        if (scene.delayed_calls().size() > kMaxDelayedCalls)
            return std::to_string(scene.delayed_calls().size()) + " delayed calls waiting";
        return {};
    }

    // Never negative, the manager's equal to the stored, and no item above its limit (or above what the
    // store held at the start, when that was already more).
    std::string counts_broken(platform::Scene& scene, const GameManager& gm) {
        const platform::PrefStore& prefs = scene.prefs();
        const std::pair<const char*, int> counts[] = {{"coin", gm.Coin},
                                                      {"Potion", gm.HealthPotion},
                                                      {"ScoreBooster", gm.ScoreBooster},
                                                      {"BoostStarter", gm.BoostStarter},
                                                      {"Revive", gm.Revive}};
        // The keys are the store's own: HealthPotion is kept under "Potion". As the comparison is
        // made after each frame, a change of count has to reach the store within the frame that
        // makes it.
        for (const auto& [key, count] : counts) {
            if (count < 0) return std::string(key) + " is " + std::to_string(count);
            if (prefs.get_int(key) != count)
                return std::string(key) + " is " + std::to_string(count) + " but " +
                       std::to_string(prefs.get_int(key)) + " is stored";
        }
        for (const auto& item : gm.Item) {
            if (!item) continue;
            const int count = count_of(gm, item->itemname);
            // try_emplace fixes the limit when an item is first seen, and later calls only read
            // it. With a maximum of 5 and 7 already held the limit is 7: holding 7 passes, 8 is
            // broken, and falling to 4 does not lower it.
            const int limit =
                limits_.try_emplace(item->name, std::max(item->Max_amount, count)).first->second;
            if (count > limit)
                return item->name + " is " + std::to_string(count) + ", above its limit of " +
                       std::to_string(item->Max_amount);
        }
        return {};
    }

    // A watched replay's deaths, results and coins are its recording's, not this game's: they count
    // for nothing, and nor does the swap of scenes at either end of the watch.
    void cover(const std::string& screen, bool watching) {
        ++screen_frames_[screen];
        const GameManager* gm = watching ? nullptr : GameManager::instance.get();
        const CharactorControl* hero = watching ? nullptr : CharactorControl::instance.get();
        const bool dead = hero && hero->PlayerDeath;
        const bool result = gm && shown(gm->Dialog_TotalScore);
        // Counts the change from false to true, so a death that lasts 200 frames adds one.
        runs_finished_ += dead && !was_dead_;
        results_shown_ += result && !was_result_;
        // Only rises are credited, and only against the same manager's earlier count: 10, 15, 12,
        // 20 gives 5 + 8 = 13. With a manager not seen the frame before, the first count just
        // becomes the base, so coins loaded from the store are not taken as earned.
        if (gm && coins_of_ == gm && gm->Coin > coins_) coins_credited_ += gm->Coin - coins_;
        if (gm) coins_ = gm->Coin;
        coins_of_ = gm;
        was_dead_ = dead;
        was_result_ = result;
    }

    platform::Vec2 anywhere(const platform::script::Runner& runner) {
        const platform::Vec2 size = runner.screen_size();
        return {random_.range_float(0, size.x), random_.range_float(0, size.y)};
    }

    // Each axis is clamped by itself, so a stroke that would leave the screen slides along its
    // edge.
    platform::Vec2 on_screen(const platform::script::Runner& runner, platform::Vec2 p) {
        const platform::Vec2 size = runner.screen_size();
        return {std::clamp(p.x, 0.0f, size.x), std::clamp(p.y, 0.0f, size.y)};
    }

    // Takes the weights off the pick in turn until it falls inside one. On the menu a pick of 760
    // loses 50 and then 700, and the remaining 10 is below the next weight of 50, which gives
    // stroke_anywhere.
    Event draw_event(const std::string& screen) {
        const Weights& weights = weights_on(screen);
        int total = 0;
        for (int w : weights.of) total += w;
        int pick = random_.range_int(0, total);
        for (std::size_t e = 0; e < weights.of.size(); ++e) {
            if (pick < weights.of[e]) return static_cast<Event>(e);
            pick -= weights.of[e];
        }
        return stall;
    }

    void next_event(platform::script::Runner& runner) {
        // screen_ changes only in check, so even when pause_frame steps the scene, the log line
        // below names the screen the event was chosen for.
        const std::string& screen = screen_;
        std::string what;
        switch (draw_event(screen)) {
            case tap_anywhere:
                what = tap(anywhere(runner));
                break;
            case tap_control:
                what = tap_control_on(runner, screen);
                break;
            case stroke_anywhere:
                what = stroke(runner, 0, anywhere(runner), 1 + random_.range_int(1, 6));
                break;
            case two_fingers:
                what = two_finger_touch(runner);
                break;
            case long_hold:
                what = hold(anywhere(runner), random_.range_int(30, 120));
                break;
            case focus_away:
                what = focus(runner);
                break;
            default:
                what = pause_frame(runner);
                break;
        }
        recent_.push_back("event " + std::to_string(done_) + " on the " + screen + " screen: " + what);
        if (recent_.size() > kEventsShown) recent_.pop_front();
    }

    // Down and up go into separate frames, so the press spans a frame boundary.
    std::string tap(platform::Vec2 at) {
        plan_.push_back({{TouchEventKind::down, 0, at}});
        plan_.push_back({{TouchEventKind::up, 0, at}});
        return "tap " + number(at.x) + " " + number(at.y);
    }

    std::string tap_control_on(platform::script::Runner& runner, const std::string& screen) {
        std::vector<std::pair<platform::Vec2, const platform::Object*>> controls;
        const platform::Vec2* preferred = nullptr;
        for (const auto& entry : runner.scene().system<platform::Canvas>().layout())
            if (entry.control && entry.takes_input)
                controls.push_back({entry.screen.centre(), entry.rect ? &entry.rect->object() : nullptr});
        // With nothing to press the event becomes a plain tap, which also keeps the draw below
        // from indexing an empty list.
        if (controls.empty()) return tap(anywhere(runner));
        const char* favourite = weights_on(screen).preferred;
        // preferred points into controls, which must not grow after this or the pointer would
        // dangle.
        for (const auto& [centre, o] : controls)
            if (favourite && o && o->name() == favourite) preferred = &centre;
        // The favourite is taken outright half the time and can still come up in the even draw
        // below: among 5 controls it gets 1/2 + 1/2 x 1/5, or 60 percent.
        if (preferred && random_.range_int(0, 2) == 0) return tap(*preferred) + " (" + favourite + ")";
        const auto& [centre, o] =
            controls[static_cast<std::size_t>(random_.range_int(0, static_cast<int>(controls.size())))];
        return tap(centre) + (o ? " (" + o->name() + ")" : "");
    }

    // A swipe in any direction, of a random length, over moves frames; it stays on the screen.
    std::string stroke(platform::script::Runner& runner, int finger, platform::Vec2 from, int moves) {
        // Both axes use the width: on a screen 1000 wide, each offset lies between -400 and 400.
        const float reach = runner.screen_size().x * 0.4f;
        const platform::Vec2 way{random_.range_float(-reach, reach), random_.range_float(-reach, reach)};
        plan_.push_back({{TouchEventKind::down, finger, from}});
        // The points are evenly spaced, at 1/4, 2/4, 3/4 and 4/4 of the way for four moves, and
        // the last one matches the up event. With down and up the stroke takes moves + 2 frames.
        for (int i = 1; i <= moves; ++i)
            plan_.push_back({{TouchEventKind::move, finger,
                              on_screen(runner, from + way * (static_cast<float>(i) / moves))}});
        const platform::Vec2 to = on_screen(runner, from + way);
        plan_.push_back({{TouchEventKind::up, finger, to}});
        return "swipe " + number(from.x) + " " + number(from.y) + " to " + number(to.x) + " " + number(to.y);
    }

    std::string two_finger_touch(platform::script::Runner& runner) {
        const platform::Vec2 a = anywhere(runner), b = anywhere(runner);
        // The fingers swap places within one frame and lift in separate ones, finger 1 first, so
        // finger 0 is briefly down alone.
        plan_.push_back({{TouchEventKind::down, 0, a}, {TouchEventKind::down, 1, b}});
        plan_.push_back({{TouchEventKind::move, 0, b}, {TouchEventKind::move, 1, a}});
        plan_.push_back({{TouchEventKind::up, 1, a}});
        plan_.push_back({{TouchEventKind::up, 0, b}});
        return "two fingers crossing";
    }

    std::string hold(platform::Vec2 at, int frames) {
        plan_.push_back({{TouchEventKind::down, 0, at}});
        // Empty frames send no touch, so the finger stays down and still until the up event.
        for (int i = 0; i < frames; ++i) plan_.push_back({});
        plan_.push_back({{TouchEventKind::up, 0, at}});
        return "hold " + number(at.x) + " " + number(at.y) + " for " + std::to_string(frames) + " frames";
    }

    std::string focus(platform::script::Runner& runner) {
        // Focus is lost at once, outside the plan, so the frames pushed below pass without it.
        runner.scene().system<platform::AppEvents>().set_focused(false);
        replay_line("focus out");
        const int frames = random_.range_int(1, 30);
        for (int i = frames; i > 0; --i) plan_.push_back({});
        refocus_ = true;  // back in focus before the next event
        return "away for " + std::to_string(frames) + " frames";
    }

    // A frame of its own length, 0 to 1/3 s, between the runner's fixed ones.
    std::string pause_frame(platform::script::Runner& runner) {
        const float seconds = random_.range_float(0, 1.0f / 3.0f);
        replay_line("step " + number(seconds));
        // Steps the scene directly and not through the runner, so stalls_ counts the frame for
        // report to add to the runner's own.
        runner.scene().step(seconds);
        ++stalls_;
        // play sends plan_.front() straight after an event, so one ordinary frame has to follow.
        plan_.push_back({});
        return "a frame of " + number(seconds) + " s";
    }

    // The replay keeps every command the monkey's frames amount to; runs of empty frames are merged.
    void replay_line(std::string line) {
        // Waiting frames must be written before the new command, or the replay would issue it too
        // early.
        flush_frames();
        replay_.push_back(std::move(line));
    }
    void replay_frame() {
        // A frame with touches gets its own line at once. A hold of 30 frames becomes the down
        // touch, "frames 1", "frames 30", the up touch and "frames 1".
        if (!replay_.empty() && replay_.back().rfind("touch ", 0) == 0) {
            replay_.push_back("frames 1");
            return;
        }
        ++pending_frames_;
    }
    void flush_frames() {
        if (pending_frames_ > 0) replay_.push_back("frames " + std::to_string(pending_frames_));
        pending_frames_ = 0;
    }

    void write_replay(platform::script::Runner& runner, const std::string& said) {
        flush_frames();
        std::filesystem::path path = goal_.replay;
        std::error_code error;
        // The error_code overload keeps a missing temporary directory from throwing here; whether
        // the write worked is judged by the stream below.
        if (path.empty())
            path = std::filesystem::temp_directory_path(error) /
                   ("blockfall-monkey-" + std::to_string(goal_.seed) + ".txt");
        std::ofstream out(path, std::ios::trunc);
        const platform::script::RunnerSettings& s = runner.settings();
        out << "# " << said << " (monkey seed " << goal_.seed << ").\n"
            << "# From a fresh launch with the failing run's --seed and the store it started from, and\n"
            << "# --dt " << s.dt << " --size " << s.width << "x" << s.height
            << "; the last line checks the invariants.\n";
        // The lines before the monkey's own come first because they bring the game to the state
        // the session started from.
        for (const platform::script::ScriptLine& line : runner.script().lines)
            if (line.number < line_)
                out << line.command << (line.rest.empty() ? "" : " ") << line.rest << "\n";
        for (const std::string& line : replay_) out << line << "\n";
        out << "monkey 0\n";
        // Closed before the test, so that a failed flush is noticed as well as a failed open.
        out.close();
        if (out)
            platform::log::info("monkey: the replay is in " + path.string());
        else
            platform::log::warning("monkey: could not write the replay to " + path.string());
    }

    void report(platform::script::Runner& runner) {
        // The runner's count at the start is taken off: from 100 to 700 with 12 stalls gives 612
        // frames.
        const nlohmann::json line{{"events", done_},
                                  {"frames", runner.frames_run() - start_frame_ + stalls_}};
        runner.trace().write("monkey: " + line.dump());
        nlohmann::json frames = nlohmann::json::object();
        // Indexing the map adds a zero for a screen that was not reached, so all eight names
        // appear.
        for (const char* screen : kScreens) frames[screen] = screen_frames_[screen];
        const nlohmann::json coverage{{"frames", frames},
                                      {"runsFinished", runs_finished_},
                                      {"resultsShown", results_shown_},
                                      {"coinsCredited", coins_credited_}};
        runner.trace().write("coverage: " + coverage.dump());
    }

    MonkeyGoal goal_;
    platform::Random random_;
    std::uint64_t start_frame_;
    int line_;  // the monkey's own line in the script: the replay starts with the lines before it
    // One entry for each coming frame; an empty entry is a frame without touches.
    std::deque<Frame> plan_;
    int done_ = 0;
    std::uint64_t stalls_ = 0;
    bool refocus_ = false;

    std::deque<std::string> recent_;
    std::vector<std::string> replay_;
    // Frames without touches that are not in replay_ yet; flush_frames has to run before another
    // command is added or the replay is written.
    int pending_frames_ = 0;
    // From an item's name to the limit fixed when it was first seen.
    std::map<std::string, int> limits_;

    // Zero can serve as "none yet" because check turns back at frame 0 before comparing.
    std::uint64_t last_frame_ = 0;
    std::string screen_ = "menu";  // as the last frame left it
    std::map<std::string, std::uint64_t> screen_frames_;
    int runs_finished_ = 0;
    int results_shown_ = 0;
    std::int64_t coins_credited_ = 0;
    int coins_ = 0;
    const GameManager* coins_of_ = nullptr;  // whose coins coins_ are
    bool was_dead_ = false;
    bool was_result_ = false;
};

}  // namespace

// One frame runs before the first turn, so even a goal of 0 events has a frame behind it to check.
// The callback shares ownership of the monkey, which therefore outlives this call.
void run_monkey(platform::script::Runner& runner, MonkeyGoal goal, int line) {
    auto monkey = std::make_shared<Monkey>(runner, std::move(goal), line);
    runner.run_frames(1, [monkey](platform::script::Runner& r) { monkey->play(r, monkey); });
}

}  // namespace harness
