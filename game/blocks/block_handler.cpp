/*
 * Judges a strike on a single-hit block and either hands the block to BlockController::Slide or
 * stuns the character. The rule comes from the kind table through check_final_strike, which also
 * fills in the flight direction. Separately, on_start prepares the arrows of rotating kinds and
 * on_physics_tick scrolls them; the scroll has no part in judging a strike.
 */
#include "game/blocks/block_handler.h"

#include "game/blocks/block_controller.h"
#include "game/blocks/block_kinds.h"
#include "game/blocks/block_parts.h"
#include "game/blocks/final_strike.h"
#include "platform/scene.h"

namespace {
// A kind of another family fails here even on its own final strike, so with such a blocktype every
// strike stuns.
bool Recognised(IBlock::BlockType type) {
    const BlockKind* kind = block_kind(type);
    return kind && single_hit(kind->family);
}
}  // namespace

void Block_Handler::set(platform::Color color) {
    tint_body(object(), color);
}

void Block_Handler::CheckHit(Charactor_anim anim) {
    if (CheckDirection(anim)) {
        // direction is current at this point, because CheckDirection writes it whenever it returns
        // true.
        if (BlockController::instance) BlockController::instance->Slide(object(), direction);
        return;
    }
    stun_living_character();
}

bool Block_Handler::CheckDirection(Charactor_anim anim) {
    return check_final_strike(blocktype, Recognised(blocktype), anim, direction);
}

bool Block_Handler::IsRotating() const {
    const BlockKind* kind = block_kind(blocktype);
    return kind && kind->family == BlockFamily::rotating;
}

void Block_Handler::on_start() {
    if (IsRotating()) StartRotate();
}

void Block_Handler::StartRotate() {
    PositionStart = 2.2f;
    const bool from_right = scene().random().range_int(0, 2) == 0;
    platform::Object* body = object().child(0);
    platform::Object* arrows = body ? body->child(0) : nullptr;
    // CanRoate stays false on this path, so the physics tick leaves the block alone.
    if (!arrows) return;  // a template without arrows has nothing to scroll
    // The container may sit in a window that clips it; the window stays put.
    if (arrows->child_count() > 0) arrows = arrows->child(0);
    ArrowContainer = arrows->handle();
    platform::Vec3 p = arrows->local_position();
    // Starts at the edge the arrows move away from: those moving left begin at +2.2.
    p.x = from_right ? PositionStart : -PositionStart;
    arrows->set_local_position(p);
    RotateLeft = from_right;
    CanRoate = true;
}

void Block_Handler::on_physics_tick() {
    if (!IsRotating() || !CanRoate) return;
    platform::Object* arrows = ArrowContainer.get();
    if (!arrows) return;
    const auto step = static_cast<float>(scene().time().fixed_step);
    platform::Vec3 p = arrows->local_position();
    if (RotateLeft) {
        p.x -= step * Speed;
        // Jumps to the opposite edge once the limit is reached. At Speed 1, one pass over the 4.4
        // units takes about 4.4 seconds.
        if (p.x <= -PositionStart) p.x = PositionStart;
    } else {
        p.x += step * Speed;
        if (p.x >= PositionStart) p.x = -PositionStart;
    }
    arrows->set_local_position(p);
}
