#include "game/hazards/spike_glow.h"

#include <algorithm>

float SpikeGlow::opacity(float gap, float full_at) {
    if (full_at <= 0) return gap <= 0 ? 1.0f : 0.0f;
    return std::clamp(1 - gap / full_at, 0.0f, 1.0f);
}

void SpikeGlow::on_late_frame() {
    const platform::Object* hero = character.get();
    platform::SpriteRenderer* renderer = glow.get();
    if (!hero || !renderer) return;
    // The glow hangs from the tips: its object stands on their line.
    const float gap = renderer->object().position().y - (hero->position().y + head_height);
    renderer->color.a = opacity(gap, full_at);
}
