#include "scene/hud_setup.h"

#include <memory>
#include <string>

#include "game/character/charactor_control.h"
#include "game/comfort/still_under_reduced_motion.h"
#include "game/scoring/combo_prefab_handler.h"
#include "platform/animation/animator.h"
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
// Seven digits on their backdrop, between the hearts and where the pause control will go.
constexpr platform::Vec2 kScoreSize{420, 150};
constexpr float kScoreText = 100;
constexpr platform::Vec2 kHeartSize{84, 77};  // the pictures' own shape
constexpr float kHeartGap = 10;
// Right of the character and a little above its head.
constexpr platform::Vec2 kComboOffset{290, 150};
constexpr platform::Vec2 kComboSize{240, 240};

std::shared_ptr<const platform::AnimatorController> combo_bounce() {
    auto bounce = std::make_shared<platform::AnimationClip>();
    bounce->name = "ComboBounce";
    bounce->length = 0.24f;
    for (auto axis : {platform::AnimatedProperty::scale_x, platform::AnimatedProperty::scale_y})
        bounce->tracks.push_back({"", axis, {{0, 1}, {0.07f, 1.35f}, {0.16f, 0.92f}, {0.24f, 1}}});
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->states = {{"Idle", nullptr}, {"Bounce", bounce}};
    controller->transitions = {{"", "Bounce", "Combo"}, {"Bounce", "Idle", "", true}};
    return controller;
}

void build_score(platform::Scene& scene, ScoreController& score, const HudSprites& art) {
    platform::Object& holder = scene.create("ScoreHolder");
    add_rect(holder, {0.5f, 1}, {0.5f, 1}, {0, -kTopMargin}, kScoreSize);
    holder.add<platform::UiImage>(art.score_backdrop);
    platform::Object& label = scene.create("txt_Score", &holder);
    add_fill(label);
    // The count-up reads the label back, so it starts as a number in the label's own format.
    platform::UiText& text = add_text(label, "0000000", kScoreText, platform::FontRole::title);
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
    return {"ComboPopup", [bounce = combo_bounce(), badge = art.combo_badge](platform::Object& root) {
                platform::Scene& scene = root.scene();
                add_fill(root);
                root.add<platform::UiImage>(badge);
                // The number on the badge's disc, the caption under the badge.
                platform::Object& number = scene.create("txt_combo", &root);
                add_rect(number, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 110});
                platform::UiText& text = add_text(number, "", 92, platform::FontRole::title);
                platform::Object& caption = scene.create("Caption", &root);
                add_rect(caption, {0.5f, 0}, {0.5f, 1}, {0, 6}, {kComboSize.x, 56});
                add_text(caption, "COMBO", 46, platform::FontRole::title);
                platform::Animator& animator = root.add<platform::Animator>();
                animator.controller = bounce;
                root.add<StillUnderReducedMotion>().animator = platform::handle_of(animator);
                root.add<ComboPrefab_Handler>().txt_combo = platform::handle_of(text);
            }};
}

Hud build_hud(platform::Scene& scene, const HudSprites& art) {
    ScoreController& score = scene.create("ScoreControl").add<ScoreController>();
    build_score(scene, score, art);
    Health_Control& hearts = build_hearts(scene, art);
    build_combo(scene, score, art);
    return {&score, &hearts};
}

}  // namespace scene
