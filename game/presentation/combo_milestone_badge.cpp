/*
 * Turns a rising combo into a rank that only climbs. Each late frame it fades the running burst,
 * then compares the shared score's combo with the last one seen; a higher rank resizes the badge,
 * changes its word and fires the clip.
 */
#include "game/presentation/combo_milestone_badge.h"

#include <algorithm>

#include "game/scoring/combo_milestones.h"
#include "game/scoring/score_controller.h"
#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace {
// Indexed by Rank, which is 0 before the first milestone, so comboMilestone must stay within 0 to
// 4.
constexpr const char* kWords[] = {"COMBO", "GREAT!", "SUPER!", "AWESOME!", "MAX!"};
}  // namespace

void ComboMilestoneBadge::on_activated() {
    Show();
}

void ComboMilestoneBadge::on_deactivated() {
    // The badge's size lives on its container, which outlasts it.
    if (platform::Object* container = object().parent()) container->set_local_scale({1, 1, 1});
}

void ComboMilestoneBadge::on_late_frame() {
    if (BurstLeft > 0) {
        BurstLeft -= time().delta;
        if (platform::UiImage* ring = burst.get())
            ring->color.a = 0.85f * std::max(0.0f, BurstLeft) / BurstSeconds;
    }
    const ScoreController* score = ScoreController::instance.get();
    if (!score || score->Combo == LastCombo) return;
    const bool rose = score->Combo > LastCombo;
    LastCombo = score->Combo;
    const int rank = comboMilestone(LastCombo);
    // A falling combo updates LastCombo but keeps Rank, so climbing back through a milestone
    // already reached plays nothing.
    if (!rose || rank <= Rank) return;
    Rank = rank;
    Show();
    if (platform::Animator* a = animator.get()) {
        a->reset_trigger("Combo");
        a->set_trigger("Milestone");
        BurstLeft = BurstSeconds;
    }
}

void ComboMilestoneBadge::Show() {
    if (platform::Object* container = object().parent()) {
        // Rank 4 at the default growth gives 1 + 0.09 * 4 = 1.36.
        const float size = 1 + GrowthPerRank * static_cast<float>(Rank);
        container->set_local_scale({size, size, 1});
    }
    if (platform::UiText* text = caption.get()) text->text = kWords[Rank];
}
