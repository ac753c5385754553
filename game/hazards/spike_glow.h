#pragma once
// The red glow under the spike's teeth: invisible while the spike rests, full as the teeth reach the
// character's head.

#include "platform/behaviour.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/handle.h"
#include "platform/object.h"

class SpikeGlow final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> character;  // its position is the point between its feet
    platform::Handle<platform::SpriteRenderer> glow;
    float head_height = 0;  // above the character's position
    float full_at = 0;      // teeth-to-head distance at which the glow is invisible, world units

    // 0 at full_at or farther, 1 at touching: the glow's opacity.
    static float opacity(float gap, float full_at);

  protected:
    // After the rig has followed the character, so both stand where they are drawn.
    void on_late_frame() override;
};
