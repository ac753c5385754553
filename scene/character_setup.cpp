#include "scene/character_setup.h"

#include "game/character/check_hit_block.h"
#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"
#include "scene/layout.h"
#include "scene/physics_layers.h"

namespace scene {

namespace {
// A knife is in reach within two units either side of the character and up to two above or below its
// feet: knives home in from above and trail a falling character by about a unit.
constexpr platform::Vec2 kKnifeReach{4, 4};
}  // namespace

CharactorControl& build_character(platform::Scene& scene, Health_Control& hearts, const CharacterLook& look) {
    platform::Object& root = scene.create("Charactor");
    root.set_tag("Player");
    root.set_layer(kPlayerLayer);
    root.set_position({0, kCharacterStartY, 0});
    root.add<platform::Body>(platform::BodyType::dynamic);
    platform::BoxCollider& box = root.add<platform::BoxCollider>();
    box.size = kCharacterSize;
    box.offset = {0, kCharacterSize.y / 2};  // the position is the point between the feet
    if (look.build_visual) look.build_visual(root);

    // The clips' impact events call methods on the animator's own object: the receiver sits beside it.
    platform::Animator& animator = root.add<platform::Animator>();
    animator.controller = look.controller;
    root.add<CheckHitBlock>();

    CharactorControl& character = root.add<CharactorControl>();
    character.anim = platform::handle_of(animator);
    character.set_health_control(hearts);
    character.KnifeAttackRange = kKnifeReach;
    character.KnifeLayerMask = layer_bit(kKnifeLayer);
    return character;
}

void bind_gestures(SwipeDetector& detector, CharactorControl& character) {
    detector.SwipeUp.add(character, &CharactorControl::HitUp);
    detector.SwipeDown.add(character, &CharactorControl::HitDown);
    detector.SwipeLeft.add(character, &CharactorControl::HitLeft);
    detector.SwipeRight.add(character, &CharactorControl::HitRight);
    detector.OnTap.add(character, &CharactorControl::Tap);
}

}  // namespace scene
