#include "game/presentation/strike_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/blocks/block_controller.h"
#include "game/comfort/comfort_settings.h"
#include "game/instance.h"
#include "game/live_object.h"
#include "game/presentation/fade_out.h"
#include "platform/draw/rect_mask.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/scene.h"

namespace {

constexpr float kSpinDegrees = 420;     // per scaled second, away from the mallet
constexpr float kFlightSquash = 0.16f;  // scaled seconds of the squash as the block leaves
constexpr float kBounceSeconds = 0.3f;
constexpr float kBounceDepth = 0.05f;  // world units, for the block just below
constexpr int kBouncing = 3;           // blocks below that settle
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeReach = 0.07f;    // world units
constexpr float kFlashSeconds = 0.14f;  // one flash, well under three a second
constexpr float kPointsAbove = 0.75f;   // world units over the block's middle
constexpr float kPointsAside = 0.95f;   // and toward the side it flies to

platform::Object* Body(platform::Object& block) {
    return block.child_count() > 0 ? block.child(0) : nullptr;
}

}  // namespace

void StrikeEffects::on_created() {
    publishInstance(instance, *this);
}

void StrikeEffects::on_removed() {
    withdrawInstance(instance, *this);
}

void StrikeEffects::BlockKnockedOut(platform::Object& block, IBlock::Direction flight, int points,
                                    bool doubled) {
    const float away = flight == IBlock::Direction::right ? 1.0f : -1.0f;
    const platform::Vec3 at = block.position();
    // The mallet meets the end the block flies away from.
    Burst({at.x - away * ContactX, at.y + ContactY, at.z}, -away, true);
    if (PointsPrefab && points > 0) {
        // Out over the side the block flies to, clear of the hero standing in the middle.
        platform::Object& label =
            scene().instantiate(PointsPrefab, {at.x + away * kPointsAside, at.y + kPointsAbove, at.z}, 0);
        if (auto* text = label.get<platform::WorldText>()) {
            text->text = "+" + std::to_string(points);
            text->color = doubled ? DoubledColor : PointsColor;
        }
    }
    Track(block, Motion::flight, 0, away);
    if (reducedMotion()) return;
    // The blocks standing below, each a little later and less, as the column takes the landing.
    const BlockController* column = BlockController::instance.get();
    if (!column) return;
    const auto& list = column->BlocksList;
    const auto here = std::find(list.begin(), list.end(), block.handle());
    for (int k = 1; k <= kBouncing && here != list.end() && here + k < list.end(); ++k)
        if (platform::Object* below = liveObject(*(here + k)))
            Track(*below, Motion::bounce, 0.1f + 0.04f * static_cast<float>(k), 1.0f / static_cast<float>(k));
}

void StrikeEffects::BlockStruck(platform::Object& block, bool wrong, int side) {
    const platform::Vec3 at = block.position();
    const float s = static_cast<float>(side);
    if (!wrong) {
        Burst({at.x + s * ContactX, at.y + ContactY, at.z}, s, false);
        return;
    }
    Track(block, Motion::shake, 0, s);
}

bool StrikeEffects::IsFlying(const platform::Object& block) const {
    const platform::Object* body = block.child_count() > 0 ? block.child(0) : nullptr;
    return body && std::any_of(moving_.begin(), moving_.end(), [body](const Moving& m) {
               return m.motion == Motion::flight && m.body.get() == body;
           });
}

void StrikeEffects::Burst(platform::Vec3 at, float side, bool big) {
    if (SparkPrefab) {
        platform::Object& spark = scene().instantiate(SparkPrefab, at, 0);
        if (!big) spark.set_local_scale({0.6f, 0.6f, 1});
    }
    if (!big || !DustPrefab) return;
    // Two puffs kicked out of the contact, up and out past the block's end.
    for (const float up : {0.25f, -0.05f}) {
        platform::Object& dust = scene().instantiate(DustPrefab, at, 0);
        if (auto* fade = dust.get<FadeOut>()) fade->Drift = {side * 0.45f, up, 0};
    }
}

void StrikeEffects::Track(platform::Object& block, Motion motion, float delay, float side) {
    platform::Object* body = Body(block);
    if (!body) return;
    // A rotating block's chevrons are clipped to a window that cannot turn: a spinning block puts them out.
    if (motion == Motion::flight && !reducedMotion())
        for (std::size_t i = 0; i < body->child_count(); ++i)
            if (body->child(i)->get<platform::RectMask>()) body->child(i)->set_active(false);
    auto* sprite = body->get<platform::SpriteRenderer>();
    for (Moving& m : moving_) {
        if (m.body != body->handle()) continue;
        if (m.motion == Motion::flight) return;  // on its way out: nothing more to show
        // The next motion starts from the rest the first one found, never from a shaken place.
        body->set_local_position(m.rest_position);
        if (sprite) sprite->color = m.rest_color;
        m.motion = motion;
        m.age = -delay;
        m.side = side;
        return;
    }
    moving_.push_back({body->handle(), motion, -delay, side, body->local_position(),
                       sprite ? sprite->color : platform::Color{1, 1, 1, 1}});
}

void StrikeEffects::on_frame() {
    const float dt = time().delta;
    std::erase_if(moving_, [dt](Moving& m) {
        m.age += dt;
        return !Animate(m);
    });
}

bool StrikeEffects::Animate(Moving& m) {
    platform::Object* body = liveObject(m.body);
    if (!body) return false;
    if (m.age < 0) return true;
    const float t = m.age;
    switch (m.motion) {
        case Motion::flight: {
            if (reducedMotion()) return true;
            // Squashed along the blow, then stretched back, spinning the way a block struck at its top
            // corner turns.
            const float k = std::clamp(t / kFlightSquash, 0.0f, 1.0f);
            const float squash = std::sin(k * 3.14159265f) * (1 - 0.4f * k);
            body->set_local_scale({1 - 0.22f * squash, 1 + 0.18f * squash, 1});
            body->set_local_rotation(-m.side * kSpinDegrees * std::max(0.0f, t - 0.03f));
            return true;  // until the block is removed at the end of its flight
        }
        case Motion::bounce: {
            const float k = t / kBounceSeconds;
            const float dip = k >= 1 ? 0 : std::sin(k * 2 * 3.14159265f) * std::exp(-3 * k);
            body->set_local_position(m.rest_position + platform::Vec3{0, -kBounceDepth * m.side * dip, 0});
            return k < 1;
        }
        case Motion::shake: {
            const float k = t / kShakeSeconds;
            const float offset =
                reducedMotion() || k >= 1 ? 0 : kShakeReach * std::sin(k * 5 * 2 * 3.14159265f) * (1 - k);
            body->set_local_position(m.rest_position + platform::Vec3{offset, 0, 0});
            if (auto* sprite = body->get<platform::SpriteRenderer>()) {
                const float flash = std::max(0.0f, 1 - t / kFlashSeconds) * 0.75f;
                sprite->color = {m.rest_color.r + (1 - m.rest_color.r) * flash,
                                 m.rest_color.g + (1 - m.rest_color.g) * flash,
                                 m.rest_color.b + (1 - m.rest_color.b) * flash, m.rest_color.a};
            }
            return k < 1;
        }
    }
    return false;
}
