/*
 * Moves, scores and removes one knife. The script sits on a child object, so movement and removal
 * go through the parent, while the spin and the smoke's position use the child itself. Touching
 * the character and being struck end in the same removal, and a shared check lets only the first
 * of them through.
 */
#include "game/hazards/knife_handler.h"

#include <algorithm>

#include "game/character/charactor_control.h"
#include "game/presentation/rotate_object.h"
#include "game/scoring/score_controller.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {

platform::Object& KnifeRoot(platform::Object& self) {
    platform::Object* root = self.parent();
    return root ? *root : self;
}

}  // namespace

void Knife_Handler::RotateLeft() {
    k_Fromdirection = KnifeComeFromDirection::right;
    if (auto* spin = object().get<Rotate_object>()) spin->direction = Rotate_object::Direction::left;
}

void Knife_Handler::RotateRight() {
    k_Fromdirection = KnifeComeFromDirection::left;
    if (auto* spin = object().get<Rotate_object>()) spin->direction = Rotate_object::Direction::right;
}

void Knife_Handler::on_frame() {
    const CharactorControl* character = CharactorControl::instance.get();
    if (!character) return;
    platform::Object& knife = KnifeRoot(object());
    const platform::Vec3 p = knife.position();
    // At speed 1 a frame of 0.02 s covers 2% of the remaining way, so the knife slows as it nears.
    // The clamp keeps a long frame from carrying it past the character.
    const float t = std::clamp(time().delta * speed, 0.0f, 1.0f);
    knife.set_position(p + (character->getPosition() - p) * t);
}

// Relies on the child reporting its removal as pending once its root is removed, because
// SmokeAndRemove removes the root.
bool Knife_Handler::InFlight() const {
    return !object().removal_pending();
}

void Knife_Handler::on_trigger_begin(platform::Object& other) {
    if (!other.has_tag("Player") || !InFlight()) return;
    platform::log::info("Hit Player");
    SmokeAndRemove();
}

void Knife_Handler::DestroyKnife() {
    // A knife struck twice in one frame, or struck as it touches the character, counts once.
    if (!InFlight()) return;
    if (ScoreController::instance) ScoreController::instance->ScoreIncrease(2);
    SmokeAndRemove();
}

void Knife_Handler::SmokeAndRemove() {
    if (SmokePrefab) scene().instantiate(SmokePrefab, object().position());
    scene().remove(KnifeRoot(object()));
}
