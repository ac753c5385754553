#pragma once
// The best run, in the run: a marker beside the column at the depth (the block count) where the deepest
// finished run of this level ended, and a short celebration the moment a run goes past it: the
// "BestRun" fanfare and a badge that pops in under the score and goes after a moment. Nothing shows
// before a level's first finished run.

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class WorldText;
}

class BestRunMarker final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> Marker;  // in the world, a child of this object
    platform::Handle<platform::WorldText> txt_Depth;
    platform::Handle<platform::Object> Badge;  // on the canvas
    float FirstBlockY = 0;                     // world y of the first block's middle
    float BlockSpace = 0.5f;                   // world units from one block to the next
    float SideX = 1.7f;                        // world units from the column's middle to the marker's
    float BadgeSeconds = 1.4f;                 // scaled

    // Reads the level's best depth and puts the marker there, on the side the layout asks for.
    void Place();

    bool badgeShown() const;

  protected:
    void on_start() override;
    void on_activated() override;
    void on_frame() override;

  private:
    void Celebrate();

    int Best = 0;
    int LastCount = 0;
    bool Passed = false;
    float BadgeLeft = 0;
};
