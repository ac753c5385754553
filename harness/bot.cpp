#include "harness/bot.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/blocks/block_blackout.h"
#include "game/blocks/block_kinds.h"
#include "game/blocks/block_tap.h"
#include "game/blocks/block_twice.h"
#include "game/blocks/final_strike.h"
#include "game/blocks/i_block.h"
#include "game/character/charactor_control.h"
#include "game/hazards/knife_handler.h"
#include "game/input/swipe_detector.h"
#include "game/live_object.h"
#include "game/scoring/score_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"
#include "platform/script/runner.h"

namespace harness {

namespace {

using Strike = CharactorControl::Charactor_anim;
using platform::TouchEventKind;

// The stroke's length, in swipe thresholds: clearly a swipe, and short enough to stay on the screen.
constexpr float kStrokeThresholds = 3;

int knocked_out() {
    const ScoreController* score = ScoreController::instance.get();
    return score ? score->BlockCount : 0;
}

bool strike_can_start(const CharactorControl& c, const SwipeDetector& d) {
    return d.canSwipe && !c.PlayerDeath && c.onGround && !c.FallDown && c.CanAttack && !c.StunState;
}

// What the bot does next: a swipe (the block strikes name it, UpHit_left and DownHit_Left stand for up
// and down) or a tap.
using Move = Strike;

// The strike a block under the character takes next: its taps, a twice kind's first strike, a blackout
// kind's lighting strike (its final one does), then the final one; none when it takes no strike at all.
std::optional<Move> block_move(const CharactorControl& c) {
    const platform::Object* block = liveObject(c.ActiveBlock);
    IBlock* kind = block ? block->get<IBlock>() : nullptr;
    if (!kind) return std::nullopt;
    if (const auto* tap = block->get<Block_Tap>(); tap && !tap->activated()) return Strike::TapHit;
    if (const auto* twice = block->get<Block_Twice>(); twice && !twice->activated()) {
        const BlockKind* row = block_kind(kind->getType());
        if (row && row->before == StrikesBefore::one_RightHit) return Strike::RightHit;
        if (row && row->before == StrikesBefore::one_LeftHit) return Strike::LeftHit;
        return std::nullopt;
    }
    return final_strike(kind->getType());
}

// The knife the character's up or down strike would find now, by the same search, and the swipe its
// arrow asks for.
std::optional<Move> knife_move(const CharactorControl& c) {
    const platform::Vec3 p = c.getPosition();
    const platform::BoxCollider* found = c.scene().system<platform::PhysicsWorld>().overlap_box(
        {p.x, p.y}, c.KnifeAttackRange, c.KnifeLayerMask);
    const Knife_Handler* knife = found ? found->object().get<Knife_Handler>() : nullptr;
    if (!knife) return std::nullopt;
    return knife->k_arrow == Knife_Handler::KnifeArrow::UP ? Strike::UpHit_left : Strike::DownHit_Left;
}

platform::Vec2 stroke_of(Move move) {
    switch (move) {
        case Strike::LeftHit:
            return {-1, 0};
        case Strike::RightHit:
            return {1, 0};
        case Strike::UpHit_left:
            return {0, 1};
        default:
            return {0, -1};
    }
}

class Bot {
  public:
    Bot(platform::script::Runner& runner, BotGoal goal)
        : goal_(goal), start_count_(knocked_out()), start_frame_(runner.frames_run()) {}

    // Before each frame: this frame's touches, then the next frame unless done.
    void play(platform::script::Runner& runner, const std::shared_ptr<Bot>& self) {
        if (const char* ended = finished(runner)) {
            // Lifted out of a tap's reach of where it went down: a tap would be a strike.
            if (finger_down_) touch(runner, TouchEventKind::up, centre(runner) + lift_clear());
            report(runner, ended);
            return;
        }
        act(runner);
        runner.run_frames(1, [self](platform::script::Runner& r) { self->play(r, self); });
    }

  private:
    enum class Phase { lifted, waiting, swiped };

    double seconds(const platform::script::Runner& runner) const {
        return static_cast<double>(runner.frames_run() - start_frame_) * runner.settings().dt;
    }

    const char* finished(const platform::script::Runner& runner) {
        if (knocked_out() - start_count_ >= goal_.blocks) return "blocks";
        const CharactorControl* c = CharactorControl::instance.get();
        if (!c || c->PlayerDeath) return "death";
        if (stuck_) return "stuck";
        if (seconds(runner) >= goal_.max_seconds) return "time";
        return nullptr;
    }

    void act(platform::script::Runner& runner) {
        const CharactorControl* c = CharactorControl::instance.get();
        const SwipeDetector* d = SwipeDetector::instance.get();
        if (!c || !d) return;
        const platform::Vec2 from = centre(runner);
        switch (phase_) {
            case Phase::lifted:
                // A touch that begins while the detector is switched off is never measured from its start.
                if (d->canSwipe) {
                    touch(runner, TouchEventKind::down, from);
                    phase_ = Phase::waiting;
                }
                break;
            case Phase::waiting: {
                if (!strike_can_start(*c, *d)) break;
                // A knife in reach first: it would cost a heart.
                std::optional<Move> move = knife_move(*c);
                if (!move) move = block_move(*c);
                if (!move) {
                    stuck_ = true;
                    break;
                }
                if (*move == Strike::TapHit) {
                    // Lifted where it went down: a tap.
                    touch(runner, TouchEventKind::up, from);
                    phase_ = Phase::lifted;
                    break;
                }
                stroke_ = stroke_of(*move) * (kStrokeThresholds * d->SWIPE_THRESHOLD);
                touch(runner, TouchEventKind::move, from + stroke_);
                phase_ = Phase::swiped;
                break;
            }
            case Phase::swiped:
                // Lifted a stroke further on: out of a tap's reach of the point where the swipe fired.
                touch(runner, TouchEventKind::up, from + stroke_ * 2);
                phase_ = Phase::lifted;
                break;
        }
    }

    void touch(platform::script::Runner& runner, TouchEventKind kind, platform::Vec2 at) {
        runner.queue_touch({kind, 0, at});
        finger_down_ = kind != TouchEventKind::up;
    }

    static platform::Vec2 lift_clear() {
        const SwipeDetector* d = SwipeDetector::instance.get();
        return {0, kStrokeThresholds * (d ? d->SWIPE_THRESHOLD : 0)};
    }

    static platform::Vec2 centre(const platform::script::Runner& runner) {
        return runner.screen_size() * 0.5f;
    }

    void report(platform::script::Runner& runner, const char* ended) const {
        const nlohmann::json line{
            {"knockedOut", knocked_out() - start_count_}, {"seconds", seconds(runner)}, {"ended", ended}};
        runner.trace().write("bot: " + line.dump());
    }

    BotGoal goal_;
    int start_count_;
    std::uint64_t start_frame_;
    Phase phase_ = Phase::lifted;
    bool finger_down_ = false;
    bool stuck_ = false;
    platform::Vec2 stroke_{};
};

}  // namespace

void run_bot(platform::script::Runner& runner, BotGoal goal) {
    auto bot = std::make_shared<Bot>(runner, goal);
    runner.run_frames(1, [bot](platform::script::Runner& r) { bot->play(r, bot); });
}

}  // namespace harness
