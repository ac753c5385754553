#pragma once
// An endless-looking backdrop from two panels hung one below the other: when the camera comes down to
// the lower panel, the upper one jumps below it with the next picture of the list, until the list runs out.

#include <array>
#include <vector>

#include "platform/behaviour.h"
#include "platform/draw/sprite.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"

class BackgroundGenerator final : public platform::Behaviour {
  public:
    int BackgroundCount = 2;  // the next picture to show: how many have been shown
    std::array<platform::Handle<platform::Object>, 2> Background_List;  // each with a sprite renderer
    std::vector<platform::Sprite> Background_Sprite;                    // in order of descent

    void resetBackground();
    void HideAndReset();
    void CheckAndSwapBackground();

  protected:
    void on_start() override;
    void on_late_frame() override;

  private:
    bool SwapObject = true;  // which panel is the lower one, as an index
    platform::Vec3 CheckSwapPosition{};
    // The second panel's own y: a step from one panel to the next only while panel 0 hangs at y 0.
    float OffsetPosition = 0;
    platform::Vec3 OriginBackground1{};
    platform::Vec3 OriginBackground2{};

    std::vector<platform::SpriteRenderer*> renderers_;  // reused by every swap

    platform::Object* Panel(bool which) const;
    void Show(bool which, std::size_t picture);
};
