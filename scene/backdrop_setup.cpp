#include "scene/backdrop_setup.h"

#include <string>

#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "scene/art/background_art.h"
#include "scene/art/sorting_layers.h"
#include "scene/column_setup.h"
#include "scene/layout.h"

namespace scene {

void build_backdrop(platform::Scene& scene, const std::vector<platform::Sprite>& panels) {
    if (panels.empty()) return;
    platform::Object& backdrop = scene.create("Backdrop");
    // From the top of the view at the start to the bottom of the view over the end of the column; the
    // last panel repeats if the list is short.
    const float top = kCharacterStartY + (kCameraHalfHeight - kCharacterAboveCentre);
    const float bottom =
        kColumnTop - kBlockSize.y * static_cast<float>(kColumnLength) - 2 * kCameraHalfHeight;
    const float step = kBackgroundPanelSize.y;
    int i = 0;
    for (float panel_top = top; panel_top > bottom; panel_top -= step, ++i) {
        const std::size_t which = std::min(static_cast<std::size_t>(i), panels.size() - 1);
        platform::Object& panel = scene.create("Panel" + std::to_string(i), &backdrop);
        panel.set_local_position({0, panel_top - step / 2, 0});
        panel.add<platform::SpriteRenderer>(panels[which]).sorting_layer = kBackgroundLayer;
    }
}

}  // namespace scene
