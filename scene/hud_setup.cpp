#include "scene/hud_setup.h"

#include <memory>
#include <string>

#include "game/character/charactor_control.h"
#include "game/comfort/still_under_reduced_motion.h"
#include "game/presentation/combo_milestone_badge.h"
#include "game/presentation/leading_zeros.h"
#include "game/scoring/combo_prefab_handler.h"
#include "platform/animation/animator.h"
#include "platform/draw/paint_ahead.h"
#include "platform/scene.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "scene/layout.h"
#include "scene/ui_build.h"

namespace scene {

namespace {

// Reference pixels of the 1080 x 1920 layout.
constexpr float kEdgeMargin = 40;
constexpr float kTopMargin = 72;  // clear of a phone's status bar and notch
// Seven digits well inside their backdrop's straight part, between the hearts and the pause control.
constexpr platform::Vec2 kScoreSize{460, 150};
constexpr float kScoreText = 82;
constexpr float kScoreInset = 50;  // from the backdrop's ends to the digits, past its round corners
constexpr platform::Color kLeadingZeros{1, 1, 1, 0.3f};
constexpr platform::Vec2 kHeartSize{72, 66};  // the pictures' own shape
constexpr float kHeartGap = 8;
// Right of the character and a little above its head.
constexpr platform::Vec2 kComboOffset{290, 150};
constexpr platform::Vec2 kComboSize{240, 240};
constexpr float kComboNumber = 92;  // em
constexpr float kComboCaption = 46;

std::shared_ptr<const platform::AnimatorController> combo_bounce() {
    auto bounce = std::make_shared<platform::AnimationClip>();
    bounce->name = "ComboBounce";
    bounce->length = 0.24f;
    for (auto axis : {platform::AnimatedProperty::scale_x, platform::AnimatedProperty::scale_y})
        bounce->tracks.push_back({"", axis, {{0, 1}, {0.07f, 1.35f}, {0.16f, 0.92f}, {0.24f, 1}}});
    // A milestone: a bigger swell, and a ring of light bursting off the badge.
    auto milestone = std::make_shared<platform::AnimationClip>();
    milestone->name = "ComboMilestone";
    milestone->length = 0.5f;
    for (auto axis : {platform::AnimatedProperty::scale_x, platform::AnimatedProperty::scale_y}) {
        milestone->tracks.push_back({"", axis, {{0, 1}, {0.09f, 1.7f}, {0.22f, 0.9f}, {0.34f, 1}}});
        milestone->tracks.push_back({"Burst", axis, {{0, 0.8f}, {0.45f, 2.1f}}});
    }
    milestone->tracks.push_back({"Burst", platform::AnimatedProperty::active, {{0, 1}, {0.46f, 0}}});
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->states = {{"Idle", nullptr}, {"Bounce", bounce}, {"Milestone", milestone}};
    controller->transitions = {{"", "Milestone", "Milestone"},
                               {"", "Bounce", "Combo"},
                               {"Bounce", "Idle", "", true},
                               {"Milestone", "Idle", "", true}};
    return controller;
}

void build_score(platform::Scene& scene, ScoreController& score, const HudSprites& art) {
    platform::Object& holder = scene.create("ScoreHolder");
    add_rect(holder, {0.5f, 1}, {0.5f, 1}, {0, -kTopMargin}, kScoreSize);
    holder.add<platform::UiImage>(art.score_backdrop);
    const auto digits_rect = [](platform::Object& o) {
        platform::UiRect& r = add_fill(o);
        r.position = {0, 4};  // the backdrop's shadow takes the bottom of its box
        r.size = {-2 * kScoreInset, 0};
    };
    platform::Object& label = scene.create("txt_Score", &holder);
    digits_rect(label);
    // The count-up reads the label back, so it starts as a number in the label's own format. The padding
    // is dimmed; the digits that count are drawn bright over it.
    platform::UiText& text = add_text(label, "0000000", kScoreText, platform::FontRole::title);
    text.align = platform::HAlign::right;
    text.color = kLeadingZeros;
    platform::Object& bright = scene.create("Digits", &holder);
    digits_rect(bright);
    platform::UiText& digits = add_text(bright, "0", kScoreText, platform::FontRole::title);
    digits.align = platform::HAlign::right;
    LeadingZeros& zeros = holder.add<LeadingZeros>();
    zeros.padded = platform::handle_of(text);
    zeros.digits = platform::handle_of(digits);
    score.ScoreHolder = holder.handle();
    score.txt_Score = platform::handle_of(text);
}

Health_Control& build_hearts(platform::Scene& scene, const HudSprites& art) {
    platform::Object& row = scene.create("Hearts");
    constexpr int kSlots = CharactorControl::kFullHearts;
    const platform::Vec2 size{kSlots * kHeartSize.x + (kSlots - 1) * kHeartGap, kHeartSize.y};
    add_rect(row, {0, 1}, {0, 1}, {kEdgeMargin, -kTopMargin - (kScoreSize.y - kHeartSize.y) / 2}, size);
    // The display's first children are its slots.
    for (int i = 0; i < kSlots; ++i) {
        platform::Object& slot = scene.create("Heart" + std::to_string(i), &row);
        add_rect(slot, {0, 0.5f}, {0, 0.5f}, {static_cast<float>(i) * (kHeartSize.x + kHeartGap), 0},
                 kHeartSize);
        slot.add<platform::UiImage>(art.heart_full);
    }
    Health_Control& hearts = row.add<Health_Control>();
    hearts.FullHeart = art.heart_full;
    hearts.EmptyHeart = art.heart_empty;
    return hearts;
}

void build_combo(platform::Scene& scene, ScoreController& score, const HudSprites& art) {
    platform::Object& container = scene.create("ComboComponent");
    // Anchored where the character stands on any screen: the world's view fills the screen's height.
    add_rect(container, {0.5f, 1 - kCharacterDownTheView}, {0.5f, 0.5f}, kComboOffset, kComboSize);
    score.ComboComponent = container.handle();
    score.ComboPrefab = combo_popup_template(art);
}

}  // namespace

platform::ObjectTemplate combo_popup_template(const HudSprites& art) {
    return {"ComboPopup", [bounce = combo_bounce(), badge = art.combo_badge,
                           ring = art.combo_burst](platform::Object& root) {
                platform::Scene& scene = root.scene();
                add_fill(root);
                root.add<platform::UiImage>(badge);
                // The number on the badge's disc, the caption under the badge.
                platform::Object& number = scene.create("txt_combo", &root);
                add_rect(number, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 110});
                platform::UiText& text = add_text(number, "", kComboNumber, platform::FontRole::title);
                platform::Object& caption = scene.create("Caption", &root);
                add_rect(caption, {0.5f, 0}, {0.5f, 1}, {0, 6}, {kComboSize.x, 56});
                platform::UiText& word = add_text(caption, "COMBO", kComboCaption, platform::FontRole::title);
                platform::Object& burst = scene.create("Burst", &root);
                add_fill(burst);
                burst.add<platform::UiImage>(ring).color = {1, 1, 1, 0};
                burst.set_active(false);
                platform::Animator& animator = root.add<platform::Animator>();
                animator.controller = bounce;
                root.add<StillUnderReducedMotion>().animator = platform::handle_of(animator);
                root.add<ComboPrefab_Handler>().txt_combo = platform::handle_of(text);
                ComboMilestoneBadge& milestones = root.add<ComboMilestoneBadge>();
                milestones.caption = platform::handle_of(word);
                milestones.animator = platform::handle_of(animator);
                milestones.burst = platform::handle_of(*burst.get<platform::UiImage>());
            }};
}

Hud build_hud(platform::Scene& scene, const HudSprites& art) {
    ScoreController& score = scene.create("ScoreControl").add<ScoreController>();
    build_score(scene, score, art);
    Health_Control& hearts = build_hearts(scene, art);
    build_combo(scene, score, art);
    // Hidden until a run, and the popup a copy made mid-run: painted up front.
    platform::PaintAhead& ahead = scene.system<platform::PaintAhead>();
    ahead.tree(*score.ScoreHolder);
    ahead.tree(hearts.object());
    ahead.ui_sprite(art.heart_empty, kHeartSize);
    ahead.ui_sprite(art.combo_badge, kComboSize);
    ahead.ui_sprite(art.combo_burst, kComboSize);
    ahead.ui_text(platform::FontRole::title, kComboNumber, "");
    ahead.ui_text(platform::FontRole::title, kComboCaption, "A!");  // its milestones' words
    return {&score, &hearts};
}

}  // namespace scene
