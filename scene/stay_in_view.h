#pragma once
// Keeps its object's height inside a band of the main camera's view, by moving it within its parent:
// the knife's warning sign stays whole on the screen and clear of the score and hearts at the top,
// whatever height the knife comes in at. It also keeps out of the boxes of the figures beside the column
// (the combo badge, the best-run pennant), moving up or down past whichever it would cover, every frame:
// the pennant scrolls with the column while the sign rides with the view.

#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/rect.h"

namespace platform {
class UiRect;
}

namespace scene {

class StayInView final : public platform::Behaviour {
  public:
    float below_top = 0;     // world units from the view's top edge to the highest place allowed
    float above_bottom = 0;  // from the bottom edge to the lowest
    // Canvas objects count by what is shown below them (a popup), world ones by their sprite.
    std::vector<platform::Handle<platform::Object>> keep_clear;

  protected:
    void on_activated() override;
    void on_late_frame() override;

  private:
    void Fit();
    std::optional<platform::Rect> Box(const platform::Object& o);

    // Kept between frames: a frame that makes nothing allocates nothing.
    std::vector<platform::UiRect*> rects_;
    std::vector<platform::Rect> obstacles_;
    float fitted_view_ = 0;  // the view's height at the last fit
    std::size_t fitted_shown_ = 0;
};

}  // namespace scene
