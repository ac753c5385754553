/*
 * Moves every fingertip on the page from one shared clock through HintCoach::FingerAt, so they
 * stay in step with each other.
 */
#include "game/flow/how_to_page.h"

#include "game/comfort/comfort_settings.h"
#include "platform/ui/ui_rect.h"

void HowToPage::on_activated() {
    // Each showing of the page starts the strokes from their beginning.
    age_ = 0;
}

void HowToPage::on_frame() {
    age_ += time().unscaled_delta;
    const ComfortSettings* comfort = ComfortSettings::instance.get();
    const bool still = comfort && comfort->ReduceMotion();
    for (const Finger& f : fingers)
        if (platform::Object* o = f.object.get())
            if (platform::UiRect* rect = o->get<platform::UiRect>())
                rect->position = HintCoach::FingerAt(f.motion, still ? HintCoach::kRestPose : age_, reach);
}
