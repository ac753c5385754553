/*
 * Puts a marker at the stored best depth and celebrates once when the run's block count passes it.
 * Place is the reset: it reads the best, notes the current count and hides the badge, and it runs
 * on activation, after a comfort setting changes and when the count drops. on_frame compares the
 * live count with those values; Celebrate starts the badge's countdown, which on_frame then
 * animates and ends.
 */
#include "game/flow/best_run_marker.h"

#include <cmath>
#include <string>

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/comfort/comfort_settings.h"
#include "game/flow/run_record.h"
#include "game/persistence/save_system.h"
#include "game/scoring/score_controller.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/scene.h"

namespace {

constexpr float kPopIn = 0.12f;   // scaled seconds to the badge's overshoot
constexpr float kSettle = 0.12f;  // and from there back to its size
constexpr float kPopFrom = 0.6f;  // of its size, as it appears
constexpr float kOvershoot = 1.18f;

int BlockCount() {
    const ScoreController* score = ScoreController::instance.get();
    return score ? score->BlockCount : 0;
}

void SetScale(platform::Object& o, float s) {
    o.set_local_scale({s, s, 1});
}

}  // namespace

void BestRunMarker::on_start() {
    if (ComfortSettings* settings = ComfortSettings::instance.get())
        settings->on_changed.add(*this, &BestRunMarker::Place);
}

void BestRunMarker::on_activated() {
    Place();
}

void BestRunMarker::Place() {
    Save_system* save = Save_system::instance.get();
    Best = save ? run_record::LoadBestDepth(*save, save->LoadDifficulty()) : 0;
    LastCount = BlockCount();
    // A run already past the best counts as celebrated, so changing a setting in mid-run does not
    // set off the fanfare again.
    Passed = LastCount > Best;
    BadgeLeft = 0;
    if (platform::Object* badge = Badge.get()) badge->set_active(false);
    platform::Object* marker = Marker.get();
    if (!marker) return;
    marker->set_active(Best > 0);
    if (Best <= 0) return;
    // The pennant points at the column from whichever side it stands.
    const bool left = leftHandedLayout();
    const float x = left ? SideX : -SideX;
    if (platform::SpriteRenderer* pennant = marker->get<platform::SpriteRenderer>()) pennant->flip_x = left;
    // Depth runs downwards: with FirstBlockY 0 and BlockSpace 0.5, a best of 12 puts the marker at
    // y = -6.
    marker->set_position({x, FirstBlockY - BlockSpace * static_cast<float>(Best), marker->position().z});
    if (platform::WorldText* text = txt_Depth.get()) {
        text->text = std::to_string(Best);
        // Clear of the star by the staff, which changes ends with the pennant.
        platform::Vec3 at = text->object().local_position();
        // Taking the absolute value first makes the side depend on the layout alone, however often
        // Place runs.
        at.x = left ? -std::abs(at.x) : std::abs(at.x);
        text->object().set_local_position(at);
    }
}

bool BestRunMarker::badgeShown() const {
    const platform::Object* badge = Badge.get();
    return badge && badge->active_in_scene();
}

void BestRunMarker::on_frame() {
    const int count = BlockCount();
    // A run restarted on the same screen starts its count again.
    if (count < LastCount) Place();
    LastCount = count;
    // Equalling the best is not enough: with a best of 12, a count of 13 celebrates.
    if (!Passed && Best > 0 && count > Best) Celebrate();
    platform::Object* badge = Badge.get();
    if (BadgeLeft <= 0 || !badge) return;
    BadgeLeft -= time().delta;
    if (BadgeLeft <= 0) {
        badge->set_active(false);
        return;
    }
    // The countdown above has already run, so a badge that does not bounce still goes away on
    // time.
    if (reducedMotion()) return;
    // Time since the badge appeared. Its scale goes from 0.6 to 1.18 in the first 0.12 s, is back
    // at 1 by 0.24 s and then stays there.
    const float t = BadgeSeconds - BadgeLeft;
    if (t < kPopIn)
        SetScale(*badge, kPopFrom + (kOvershoot - kPopFrom) * t / kPopIn);
    else if (t < kPopIn + kSettle)
        SetScale(*badge, kOvershoot + (1 - kOvershoot) * (t - kPopIn) / kSettle);
    else
        SetScale(*badge, 1);
}

void BestRunMarker::Celebrate() {
    // Set before the badge is looked up, so without one the fanfare still plays only once.
    Passed = true;
    if (SoundControl* sound = SoundControl::instance.get()) sound->PlaySound(sound_name::kBestRun);
    platform::Object* badge = Badge.get();
    if (!badge) return;
    BadgeLeft = BadgeSeconds;
    // Scaled before it is shown, so it does not appear at the size the last celebration left.
    SetScale(*badge, reducedMotion() ? 1 : kPopFrom);
    badge->set_active(true);
}
