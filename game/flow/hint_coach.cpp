/*
 * Shows one teaching hint at a time during a run and remembers which have been shown. Each frame
 * either runs down the hint on screen or asks Due for the next one, judged from the knives in
 * flight and the top standing block. A positive left_ is what marks a hint as showing. The switch
 * and the seen bits are cached by Reload, so a change to the store takes effect here only after
 * another Reload; Show updates the cache and the store together.
 */
#include "game/flow/hint_coach.h"

#include <cmath>

#include "game/blocks/block_controller.h"
#include "game/blocks/block_kinds.h"
#include "game/comfort/comfort_settings.h"
#include "game/flow/flow_shown.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/instance.h"
#include "game/live_object.h"
#include "game/persistence/save_system.h"
#include "game/scoring/score_controller.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace {

constexpr float kShown = 3.5f;  // real seconds
// Indexed by the value of Hint, so the rows must stay in the enum's order.
constexpr HintText kTexts[kHintCount] = {
    {"first", "Swipe the way\nthe arrow points"},
    {"reverse", "Stripes: swipe\nthe other way"},
    {"tap", "Tap it down,\nthen swipe"},
    {"rotating", "Only the arrows'\nway counts"},
    {"twice", "Two swipes: the\nsecond when it lights"},
    {"blackout", "Strike once to\nlight its arrow"},
    {"knives", "Swipe up or down\nas the knife's arrow"},
};

bool RunOnScreen() {
    const GameManager* manager = GameManager::instance.get();
    return manager && runOnScreen(*manager);
}

// A kind whose final strike is anything but LeftHit is shown as a swipe to the right.
HintMotion SwipeOf(const BlockKind& kind) {
    return kind.final_strike == Charactor_anim::LeftHit ? HintMotion::swipe_left : HintMotion::swipe_right;
}

// The top block standing: the first of the list not yet knocked out.
IBlock* TopBlock() {
    const BlockController* column = BlockController::instance.get();
    const ScoreController* score = ScoreController::instance.get();
    if (!column) return nullptr;
    const int out = score ? score->BlockCount : 0;
    // BlockCount serves as the index of the first block still standing. A negative count is taken
    // as 0 before the cast, which would otherwise turn it into a huge index and skip the whole
    // list.
    for (std::size_t i = out > 0 ? static_cast<std::size_t>(out) : 0; i < column->BlocksList.size(); ++i)
        if (const platform::Object* block = liveObject(column->BlocksList[i]))
            if (IBlock* kind = block->get<IBlock>()) return kind;
    return nullptr;
}

// Any child under the generator's KnifeParent counts as a knife in flight.
bool KnifeInFlight() {
    const FlyingKnifeGenerator* generator = FlyingKnifeGenerator::instance.get();
    const platform::Object* parent = generator ? liveObject(generator->KnifeParent) : nullptr;
    return parent && parent->child_count() > 0;
}

}  // namespace

const HintText& hint_text(Hint hint) {
    return kTexts[static_cast<int>(hint)];
}

// Bit i stands for the Hint of value i: a stored 5 has bits 0 and 2 set and gives "first" and
// "tap". Bits past the last hint are ignored.
std::vector<std::string> hints_seen(int stored) {
    std::vector<std::string> names;
    for (int i = 0; i < kHintCount; ++i)
        if (stored & (1 << i)) names.emplace_back(kTexts[i].name);
    return names;
}

platform::Vec2 HintCoach::FingerAt(HintMotion motion, float seconds, float reach) {
    // t runs from 0 to 1 over each loop, and the stroke takes the first 0.7 of it, slowing towards
    // its end. At 0.385 seconds t is 0.35 and eased is 1 - 0.5 * 0.5 = 0.75, so with a reach of 90
    // a swipe to the right stands at 22.5, on its way from -45 to 45.
    const float t = std::fmod(seconds, kLoopSeconds) / kLoopSeconds;
    const float eased = t < 0.7f ? 1 - std::pow(1 - t / 0.7f, 2.0f) : 1;  // a stroke, then a rest
    switch (motion) {
        case HintMotion::swipe_left:
            return {reach * (0.5f - eased), 0};
        case HintMotion::swipe_right:
            return {reach * (eased - 0.5f), 0};
        case HintMotion::swipe_up:
            return {0, reach * (eased - 0.5f)};
        case HintMotion::tap:
            // Two bounces a loop, each peaking at 18 whatever the reach: the offset is 0 at t = 0
            // and 0.5, and highest at 0.25 and 0.75.
            return {0, 18 * std::abs(std::sin(t * 3.14159f * 2))};
    }
    return {0, 0};
}

void HintCoach::on_created() {
    publishInstance(instance, *this);
}

void HintCoach::on_activated() {
    Reload();
}

void HintCoach::Reload() {
    Save_system* save = Save_system::instance.get();
    // Hints are on when nothing has been stored yet, but off when there is no save system at all.
    on_ = save && save->LoadInt(Save_system::kHints, 1) != 0;
    seen_ = save ? save->LoadInt(Save_system::kHintsSeen, 0) : 0;
    // Switching hints off takes down the one on screen at once rather than letting it run out.
    if (!on_ && left_ > 0) Hide();
}

void HintCoach::on_removed() {
    withdrawInstance(instance, *this);
}

bool HintCoach::Done() const {
    // Seven hints make the mask 127; stray higher bits in the stored value do not affect the
    // answer.
    constexpr int kAll = (1 << kHintCount) - 1;
    return !on_ || (seen_ & kAll) == kAll;
}

std::optional<std::pair<Hint, HintMotion>> HintCoach::Due() const {
    if (Done()) return std::nullopt;
    const int seen = seen_;
    const auto unseen = [seen](Hint h) { return (seen & (1 << static_cast<int>(h))) == 0; };
    // A knife goes before the block below it: while one is in flight and its hint is unseen, the
    // block's hint waits for a later frame.
    if (KnifeInFlight() && unseen(Hint::knives)) return std::pair{Hint::knives, HintMotion::swipe_up};
    IBlock* top = TopBlock();
    const BlockKind* kind = top ? block_kind(top->getType()) : nullptr;
    if (!kind) return std::nullopt;
    // A first run's first block is taught whatever its family: by its family's own hint when it has one.
    const bool first = unseen(Hint::first);
    // While the first hint is unseen, a family's own hint is due even if its bit is already set. A
    // normal block has no hint of its own, so once the first lesson is over it gives nothing.
    switch (kind->family) {
        case BlockFamily::normal:
            if (first) return std::pair{Hint::first, SwipeOf(*kind)};
            return std::nullopt;
        case BlockFamily::reverse:
            if (first || unseen(Hint::reverse)) return std::pair{Hint::reverse, SwipeOf(*kind)};
            break;
        case BlockFamily::tap:
            if (first || unseen(Hint::tap)) return std::pair{Hint::tap, HintMotion::tap};
            break;
        case BlockFamily::rotating:
            if (first || unseen(Hint::rotating)) return std::pair{Hint::rotating, SwipeOf(*kind)};
            break;
        case BlockFamily::twice:
            if (first || unseen(Hint::twice)) return std::pair{Hint::twice, SwipeOf(*kind)};
            break;
        case BlockFamily::blackout:
            if (first || unseen(Hint::blackout)) return std::pair{Hint::blackout, HintMotion::tap};
            break;
    }
    return std::nullopt;
}

void HintCoach::on_frame() {
    const float dt = time().unscaled_delta;
    if (left_ > 0) {
        left_ -= dt;
        age_ += dt;
        // A hint also ends early when the run leaves the screen. Its bit was set as it was shown,
        // so one cut short does not come back.
        if (left_ <= 0 || !RunOnScreen()) return Hide();
        const ComfortSettings* comfort = ComfortSettings::instance.get();
        // Under less motion the finger holds the end of its stroke, while the hint still times out
        // as usual.
        const bool still = comfort && comfort->ReduceMotion();
        if (platform::Object* f = finger.get())
            if (platform::UiRect* rect = f->get<platform::UiRect>())
                rect->position = FingerAt(motion_, still ? kRestPose : age_, reach);
        return;
    }
    // Both are plain questions: the cheap one first, as most runs have seen every hint.
    if (Done() || !RunOnScreen()) return;
    if (const auto due = Due()) Show(due->first, due->second);
}

void HintCoach::Show(Hint hint, HintMotion motion) {
    // Whatever is shown first is the first run's lesson.
    const int bits = (1 << static_cast<int>(hint)) | (1 << static_cast<int>(Hint::first));
    // A tap hint gives 4 | 1 = 5, so it also uses up the first lesson.
    seen_ |= bits;
    // The new bits are merged into the value read from the store just now, not written over it
    // from the cache, so bits stored since the last Reload survive.
    if (Save_system* save = Save_system::instance.get())
        save->SaveInt(Save_system::kHintsSeen, save->LoadInt(Save_system::kHintsSeen, 0) | bits);
    if (platform::UiText* text = line.get()) text->text = hint_text(hint).line;
    if (platform::Object* p = panel.get()) p->set_active(true);
    motion_ = motion;
    left_ = kShown;
    age_ = 0;
}

void HintCoach::Hide() {
    left_ = 0;
    if (platform::Object* p = panel.get()) p->set_active(false);
}
