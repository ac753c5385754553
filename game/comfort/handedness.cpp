/*
 * Keeps a copy of each rectangle's built placement, taken once at start, and works out either
 * layout from that copy, so repeated switching never mirrors an already mirrored value.
 */
#include "game/comfort/handedness.h"

#include "game/comfort/comfort_settings.h"
#include "platform/ui/ui_rect.h"

void Handedness::on_start() {
    right_.clear();
    for (const auto& handle : mirrored) {
        const platform::UiRect* r = handle.get();
        // An empty handle still takes a slot, so right_[i] stays paired with mirrored[i].
        right_.push_back(r ? Placing{r->anchor_min, r->anchor_max, r->pivot, r->position} : Placing{});
    }
    if (ComfortSettings* settings = ComfortSettings::instance.get())
        settings->on_changed.add(*this, &Handedness::Apply);
    Apply();
}

void Handedness::Apply() {
    const bool left = leftHandedLayout();
    for (std::size_t i = 0; i < mirrored.size() && i < right_.size(); ++i) {
        platform::UiRect* r = mirrored[i].get();
        if (!r) continue;
        const Placing& p = right_[i];
        r->anchor_min = p.anchor_min;
        r->anchor_max = p.anchor_max;
        r->pivot = p.pivot;
        r->position = p.position;
        if (!left) continue;
        // The ends swap as they mirror: anchors 0.1 to 0.3 become 0.7 to 0.9, with min still below
        // max.
        r->anchor_min.x = 1 - p.anchor_max.x;
        r->anchor_max.x = 1 - p.anchor_min.x;
        r->pivot.x = 1 - p.pivot.x;
        r->position.x = -p.position.x;
    }
}
