/*
 * Drives one effect by a single progress value t, from 0 to 1. The start captures the resting
 * place and alpha and draws t = 0; each frame then ages the effect, redraws it and removes the
 * object at t = 1.
 */
#include "game/presentation/fade_out.h"

#include <algorithm>

#include "game/comfort/comfort_settings.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/scene.h"

void FadeOut::on_start() {
    start_ = object().local_position();
    still_ = reducedMotion();
    sprite_ = object().get<platform::SpriteRenderer>();
    text_ = object().get<platform::WorldText>();
    if (sprite_) base_alpha_ = sprite_->color.a;
    if (text_) base_alpha_ = text_->color.a;
    if (still_) {
        object().set_local_scale({1, 1, 1});
        object().set_local_position(start_);
    }
    Show(0);
}

void FadeOut::on_frame() {
    age_ += time().delta;
    // A Life of 0 or less counts as finished, so the first frame removes the object.
    const float t = Life > 0 ? std::clamp(age_ / Life, 0.0f, 1.0f) : 1;
    Show(t);
    if (t >= 1) scene().remove(object());
}

void FadeOut::Show(float t) {
    // Fast out of the contact, easing to a stop.
    if (!still_) {
        // At t = 0.5 this is already 0.75.
        const float eased = 1 - (1 - t) * (1 - t);
        const float scale = StartScale + (EndScale - StartScale) * eased;
        object().set_local_scale({scale, scale, 1});
        object().set_local_position(start_ + Drift * eased);
    }
    // With FadeFrom 0.5, t = 0.75 leaves half the starting alpha.
    const float alpha =
        base_alpha_ * (t <= FadeFrom ? 1 : 1 - (t - FadeFrom) / std::max(1 - FadeFrom, 1e-3f));
    if (sprite_) sprite_->color.a = alpha;
    if (text_) text_->color.a = alpha;
}
