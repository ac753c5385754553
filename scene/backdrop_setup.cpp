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
    // A wide screen (a tablet, a desktop browser) sees past the panel's sides: mirrored copies beside it
    // meet it edge to edge without a seam. Off the screen of a phone they are never drawn.
    constexpr int kSideCopies = 2;
    int i = 0;
    for (float panel_top = top; panel_top > bottom; panel_top -= step, ++i) {
        const std::size_t which = std::min(static_cast<std::size_t>(i), panels.size() - 1);
        for (int side = -kSideCopies; side <= kSideCopies; ++side) {
            const std::string name =
                "Panel" + std::to_string(i) + (side == 0 ? "" : "_" + std::to_string(side));
            platform::Object& panel = scene.create(name, &backdrop);
            panel.set_local_position(
                {static_cast<float>(side) * kBackgroundPanelSize.x, panel_top - step / 2, 0});
            if (side % 2 != 0) panel.set_local_scale({-1, 1, 1});
            panel.add<platform::SpriteRenderer>(panels[which]).sorting_layer = kBackgroundLayer;
        }
    }
}

}  // namespace scene
