/*
 * Reaches a block's sprites by child position and does nothing when a child or its sprite renderer
 * is absent, so block templates must keep the order of their children.
 */
#include "game/blocks/block_parts.h"

#include "game/character/charactor_control.h"
#include "platform/draw/sprite_renderer.h"

void tint_body(platform::Object& block, platform::Color color) {
    if (platform::Object* body = block.child(0))
        if (auto* sprite = body->get<platform::SpriteRenderer>()) sprite->color = color;
}

void colour_arrow(platform::Object& block, platform::Color color) {
    platform::Object* body = block.child(0);
    platform::Object* arrow = body ? body->child(1) : nullptr;
    if (!arrow) return;
    if (auto* sprite = arrow->get<platform::SpriteRenderer>()) sprite->color = color;
}

void stun_living_character() {
    CharactorControl* character = CharactorControl::instance.get();
    // Stun itself tests only StunState, so the death check has to be made here.
    if (character && !character->PlayerDeath) character->Stun();
}
