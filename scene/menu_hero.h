#pragma once
// The hero on the main menu, idling on a slab beside Play in the look it wears; under less motion it
// stands still.

#include <memory>

#include "platform/animation/animator_controller.h"
#include "platform/object.h"
#include "scene/art/block_art.h"
#include "scene/art/character_art.h"

namespace platform {
class Scene;
}

namespace scene {

// Returns the object holding the hero's tree, for whoever dresses it.
platform::Object& build_menu_hero(platform::Scene& scene, platform::Object& menu, const CharacterArt& art,
                                  std::shared_ptr<const platform::AnimatorController> idle,
                                  const BlockArt& blocks, platform::Color slab);

}  // namespace scene
