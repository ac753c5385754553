#include "scene/animation/character_clips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/character/character_animation_names.h"

namespace scene {
namespace {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::Keyframe;
using platform::SpriteKeyframe;
using P = AnimatedProperty;
using R = CharacterRest;

constexpr const char* kShadow = "Shadow";
constexpr const char* kRig = "Rig";
constexpr const char* kBody = "Rig/Body";
constexpr const char* kFace = "Rig/Body/Face";
constexpr const char* kTool = "Rig/Tool";
constexpr const char* kStars = "Rig/Stars";
constexpr const char* kStarPaths[] = {"Rig/Stars/Star1", "Rig/Stars/Star2", "Rig/Stars/Star3"};

// Every property some clip moves, and where it rests.
struct Channel {
    const char* path;
    AnimatedProperty property;
    float rest;
};
// This table is what keeps clips independent of each other. A clip that moves a property missing
// from here would leave it displaced when another clip takes over, so a newly animated property
// needs a row with its rest value. The single stars have no rows: their positions matter only
// while their parent is active, and that rests at 0.
constexpr Channel kChannels[] = {
    {kShadow, P::scale_x, 1},
    {kShadow, P::scale_y, 1},
    {kRig, P::position_x, 0},
    {kRig, P::position_y, 0},
    {kRig, P::rotation, 0},
    {kRig, P::scale_x, 1},
    {kRig, P::scale_y, 1},
    {kBody, P::color_r, 1},
    {kBody, P::color_g, 1},
    {kBody, P::color_b, 1},
    {kFace, P::position_x, R::face.x},
    {kFace, P::position_y, R::face.y},
    {kTool, P::position_x, R::tool.x},
    {kTool, P::position_y, R::tool.y},
    {kTool, P::rotation, R::tool_rotation},
    {kStars, P::active, 0},
};

// Gathers tracks through chained calls and ends with done, which moves the clip out, so a maker
// yields one clip and must not be used after that.
class ClipMaker final {
  public:
    ClipMaker(std::string name, float length, bool loop = false) {
        clip_.name = std::move(name);
        clip_.length = length;
        clip_.loop = loop;
    }

    ClipMaker& keys(const char* path, AnimatedProperty property, std::vector<Keyframe> keys) {
        clip_.tracks.push_back({path, property, std::move(keys)});
        return *this;
    }
    // A squash or stretch: scale_x and scale_y keyed at the same times.
    ClipMaker& squash(const char* path, const std::vector<float>& times,
                      const std::vector<platform::Vec2>& scales) {
        // Both lists are read by the length of times, so scales needs an entry for each time.
        std::vector<Keyframe> x, y;
        for (std::size_t i = 0; i < times.size(); ++i) {
            x.push_back({times[i], scales[i].x});
            y.push_back({times[i], scales[i].y});
        }
        keys(path, P::scale_x, std::move(x));
        return keys(path, P::scale_y, std::move(y));
    }
    ClipMaker& faces(std::vector<SpriteKeyframe> keys) {
        clip_.sprite_tracks.push_back({kFace, std::move(keys)});
        return *this;
    }
    ClipMaker& event(float time, const char* method) {
        clip_.events.push_back({time, method});
        return *this;
    }

    // Rests whatever the clip leaves alone, so it never inherits the last clip's pose.
    ClipPtr done(const CharacterArt& art) {
        // Matching is by path and property together, so a partly keyed part still gets its other
        // channels rested. Hurt, for example, keys the body's green and blue, and this loop adds
        // red at 1. A channel the clip does key is left as it is, even if it ends away from rest,
        // as death's do.
        for (const Channel& c : kChannels) {
            const bool keyed = std::any_of(clip_.tracks.begin(), clip_.tracks.end(), [&](const auto& t) {
                return t.path == c.path && t.property == c.property;
            });
            if (!keyed) keys(c.path, c.property, {{0, c.rest}});
        }
        // The face sprite lives in a separate track list that the channel table does not cover, so
        // it gets its own default.
        if (clip_.sprite_tracks.empty()) faces({{0, art.face_open}});
        return std::make_shared<const AnimationClip>(std::move(clip_));
    }

  private:
    AnimationClip clip_;
};

// Each moving track has the same value at 0 and 1.6 s, so the loop has no jump. The blink lasts
// 0.12 s, from 1.25 to 1.37.
ClipPtr idle(const CharacterArt& art) {
    return ClipMaker("Idle", 1.6f, true)
        .squash(kRig, {0, 0.8f, 1.6f}, {{1, 1}, {0.985f, 1.035f}, {1, 1}})
        .squash(kShadow, {0, 0.8f, 1.6f}, {{1, 1}, {0.97f, 1}, {1, 1}})
        .keys(kFace, P::position_y, {{0, R::face.y}, {0.8f, R::face.y + 0.012f}, {1.6f, R::face.y}})
        .keys(kTool, P::position_y, {{0, R::tool.y}, {0.8f, R::tool.y + 0.018f}, {1.6f, R::tool.y}})
        .keys(kTool, P::rotation,
              {{0, R::tool_rotation}, {0.8f, R::tool_rotation + 4}, {1.6f, R::tool_rotation}})
        .faces({{0, art.face_open}, {1.25f, art.face_blink}, {1.37f, art.face_open}})
        .done(art);
}

// The side struck: -1 left, +1 right. The hero steps toward that end of the block as the mallet winds
// up behind, then swings it down onto the end's top corner at the impact, so the block is seen knocked
// away from the side the swipe went to; it holds there a moment and swings home.
ClipPtr strike(const CharacterArt& art, float side) {
    const float t = kImpactTime;
    return ClipMaker(side < 0 ? "StrikeLeft" : "StrikeRight", 0.32f)
        .keys(kTool, P::position_x,
              {{0, R::tool.x},
               {0.03f, -side * 0.05f},
               {t, side * 0.32f},
               {0.16f, side * 0.3f},
               {0.32f, R::tool.x}})
        .keys(kTool, P::position_y,
              {{0, R::tool.y}, {0.03f, 0.36f}, {t, 0.1f}, {0.16f, 0.1f}, {0.32f, R::tool.y}})
        .keys(kTool, P::rotation,
              {{0, R::tool_rotation},
               {0.03f, side * 50},
               {t, -side * 118},
               {0.16f, -side * 112},
               {0.32f, R::tool_rotation}})
        .keys(kRig, P::rotation,
              {{0, 0}, {0.03f, side * 6}, {t, -side * 14}, {0.16f, -side * 10}, {0.32f, 0}})
        .keys(kRig, P::position_x,
              {{0, 0}, {0.03f, -side * 0.04f}, {t, side * 0.34f}, {0.16f, side * 0.3f}, {0.32f, 0}})
        .squash(kRig, {0, 0.03f, t + 0.01f, 0.16f, 0.32f},
                {{1, 1}, {0.97f, 1.05f}, {1.1f, 0.88f}, {0.99f, 1.02f}, {1, 1}})
        .keys(kFace, P::position_x, {{0, 0}, {t, side * 0.04f}, {0.2f, side * 0.02f}, {0.32f, 0}})
        .faces({{0, art.face_fierce}, {0.22f, art.face_open}})
        .event(t, side < 0 ? character_anim::kHitLeftEvent : character_anim::kHitRightEvent)
        .done(art);
}

// A hop and a stomp on the block, mallet raised.
ClipPtr stomp(const CharacterArt& art) {
    // The rig is back at height 0 exactly at the impact, when the event fires. The deepest squash,
    // 1.24 by 0.72, comes 0.015 s later, so the body gives way after the feet land and not before.
    const float t = kImpactTime;
    return ClipMaker("Stomp", 0.34f)
        .keys(kRig, P::position_y, {{0, 0}, {0.025f, 0.1f}, {t, 0}})
        .squash(kRig, {0, 0.025f, t + 0.015f, 0.15f, 0.22f, 0.34f},
                {{1, 1}, {0.92f, 1.1f}, {1.24f, 0.72f}, {0.95f, 1.07f}, {1.02f, 0.98f}, {1, 1}})
        .squash(kShadow, {0, 0.025f, t + 0.015f, 0.2f}, {{1, 1}, {0.8f, 0.8f}, {1.18f, 1}, {1, 1}})
        .keys(kTool, P::position_y, {{0, R::tool.y}, {0.025f, 0.3f}, {t + 0.015f, 0.16f}, {0.34f, R::tool.y}})
        .keys(kTool, P::rotation,
              {{0, R::tool_rotation}, {0.025f, 8}, {t + 0.015f, -38}, {0.34f, R::tool_rotation}})
        .faces({{0, art.face_fierce}, {t, art.face_blink}, {0.22f, art.face_open}})
        .event(t, character_anim::kTapEvent)
        .done(art);
}

// Knives come at the hero's height from one side: the up swat sweeps the mallet from low on that side to
// high, the down swat chops from overhead to level.
ClipPtr swat(const CharacterArt& art, float side, bool up) {
    const float t = kImpactTime;
    // Angles are mirrored by side. On the right, an up swat turns from -150 to -35 degrees and
    // follows through to -55, while a down swat turns from 12 to -95 and eases back to -87. The
    // height keys below must agree with them: up climbs from 0.14 to 0.36, down drops from 0.42 to
    // 0.22.
    const float from = up ? -side * 150 : side * 12, to = up ? -side * 35 : -side * 95;
    const float look = up ? 0.02f : -0.015f;
    // The name carries both height and side because the controller uses clip names as state names,
    // so all four must differ. The event further down depends on height alone, and the left and
    // right versions share it.
    std::string name = std::string(up ? "SwatUp" : "SwatDown") + (side < 0 ? "Left" : "Right");
    return ClipMaker(std::move(name), 0.34f)
        .keys(kTool, P::position_x,
              {{0, R::tool.x},
               {0.025f, side * 0.12f},
               {t, side * 0.22f},
               {0.16f, side * 0.2f},
               {0.34f, R::tool.x}})
        .keys(kTool, P::position_y,
              {{0, R::tool.y},
               {0.025f, up ? 0.14f : 0.42f},
               {t, up ? 0.36f : 0.22f},
               {0.16f, up ? 0.34f : 0.2f},
               {0.34f, R::tool.y}})
        .keys(kTool, P::rotation,
              {{0, R::tool_rotation},
               {0.025f, from},
               {t, to},
               {0.16f, to + side * (up ? -20 : 8)},
               {0.34f, R::tool_rotation}})
        .keys(kRig, P::rotation, {{0, 0}, {t, -side * 8}, {0.16f, -side * 6}, {0.34f, 0}})
        .keys(kRig, P::position_y, {{0, 0}, {t, up ? 0.05f : 0.02f}, {0.16f, 0.03f}, {0.26f, 0}})
        .squash(
            kRig, {0, t, 0.16f, 0.34f},
            {{1, 1}, up ? platform::Vec2{0.93f, 1.1f} : platform::Vec2{1.08f, 0.92f}, {0.98f, 1.02f}, {1, 1}})
        .keys(kFace, P::position_x, {{0, 0}, {t, side * 0.03f}, {0.34f, 0}})
        .keys(kFace, P::position_y, {{0, R::face.y}, {t, R::face.y + look}, {0.34f, R::face.y}})
        .faces({{0, art.face_fierce}, {0.22f, art.face_open}})
        .event(t, up ? character_anim::kHitUpEvent : character_anim::kHitDownEvent)
        .done(art);
}

// Stretched with surprise on the way down, a squash where the next block usually arrives.
ClipPtr fall(const CharacterArt& art) {
    // The landing squash sits at a fixed 0.3 s and the clip has no event, so it does not react to
    // when the block really arrives.
    return ClipMaker("Fall", 0.38f)
        .squash(kRig, {0, 0.06f, 0.24f, 0.3f, 0.38f},
                {{1, 1}, {0.9f, 1.12f}, {0.92f, 1.09f}, {1.12f, 0.86f}, {1, 1}})
        .squash(kShadow, {0, 0.06f, 0.24f, 0.3f}, {{1, 1}, {0.6f, 0.6f}, {0.7f, 0.7f}, {1, 1}})
        .keys(kTool, P::rotation,
              {{0, R::tool_rotation}, {0.06f, 14}, {0.24f, 10}, {0.34f, R::tool_rotation}})
        .keys(kTool, P::position_y, {{0, R::tool.y}, {0.06f, 0.3f}, {0.24f, 0.28f}, {0.34f, R::tool.y}})
        .faces({{0, art.face_wide}, {0.3f, art.face_open}})
        .done(art);
}

// A bonk, then three big stars circling the head while it wobbles and the mallet droops.
ClipPtr stun(const CharacterArt& art) {
    constexpr float kLength = 1.0f;
    constexpr float kTurns = 1.5f;
    constexpr int kSteps = 18;      // straight pieces of the orbit
    constexpr float kWide = 1.35f;  // the orbit, for stars half as big again as at rest
    ClipMaker clip("Stun", kLength);
    for (int s = 0; s < 3; ++s) {
        std::vector<Keyframe> x, y, scale;
        for (int i = 0; i <= kSteps; ++i) {
            const float time = kLength * static_cast<float>(i) / kSteps;
            const float a =
                2 * platform::kPi * (kTurns * static_cast<float>(i) / kSteps + static_cast<float>(s) / 3);
            x.push_back({time, kWide * R::star_orbit_x * std::cos(a)});
            y.push_back({time, kWide * R::star_orbit_y * std::sin(a)});
            // Seen a little from above, the far side of the orbit is the higher one: smaller there.
            scale.push_back({time, 1.35f - 0.3f * std::sin(a)});
        }
        clip.keys(kStarPaths[s], P::position_x, std::move(x))
            .keys(kStarPaths[s], P::position_y, std::move(y))
            .keys(kStarPaths[s], P::scale_x, scale)
            .keys(kStarPaths[s], P::scale_y, std::move(scale));
    }
    return clip.keys(kStars, P::active, {{0, 1}, {0.95f, 1}, {0.96f, 0}})
        .squash(kRig, {0, 0.05f, 0.18f, 0.3f}, {{1, 1}, {1.14f, 0.84f}, {0.97f, 1.03f}, {1, 1}})
        .keys(kRig, P::rotation, {{0, 0}, {0.2f, 6}, {0.35f, -6}, {0.5f, 5}, {0.65f, -5}, {0.8f, 3}, {1, 0}})
        .keys(kTool, P::rotation, {{0, R::tool_rotation}, {0.12f, -62}, {0.85f, -58}, {1, R::tool_rotation}})
        .keys(kTool, P::position_y, {{0, R::tool.y}, {0.12f, 0.14f}, {0.85f, 0.15f}, {1, R::tool.y}})
        .faces({{0, art.face_ouch}, {0.1f, art.face_dizzy}, {0.92f, art.face_open}})
        .done(art);
}

// One red flash (well under three a second) with a flinch.
ClipPtr hurt(const CharacterArt& art) {
    // Dropping green and blue to 0.32 while red stays at 1 is what tints the body red. It holds
    // until 0.14 s and then fades out by 0.42 s.
    const std::vector<Keyframe> flash{{0, 1}, {0.04f, 0.32f}, {0.14f, 0.32f}, {0.42f, 1}};
    return ClipMaker("Hurt", 0.5f)
        .keys(kBody, P::color_g, flash)
        .keys(kBody, P::color_b, flash)
        .squash(kRig, {0, 0.05f, 0.16f, 0.3f}, {{1, 1}, {1.12f, 0.86f}, {0.97f, 1.04f}, {1, 1}})
        .keys(kRig, P::rotation, {{0, 0}, {0.05f, 7}, {0.12f, -5}, {0.2f, 2}, {0.3f, 0}})
        .keys(kRig, P::position_y, {{0, 0}, {0.08f, 0.05f}, {0.18f, 0}})
        .keys(kTool, P::rotation, {{0, R::tool_rotation}, {0.06f, -40}, {0.4f, R::tool_rotation}})
        .faces({{0, art.face_ouch}, {0.36f, art.face_open}})
        .done(art);
}

// Knocked up, turned over and laid on its side on the block, greyed, the mallet dropped beside it.
// The lying pose: the rig turned a quarter about the feet and raised by the body's half width.
constexpr float kLieX = 0.29f, kLieY = 0.29f, kLieTurn = 90;
// The mallet on the block to the right, in the turned rig's space.
constexpr float kDroppedX = -0.21f, kDroppedY = -0.31f, kDroppedTurn = -180;

// The last keys are deliberately not rest values, since this pose is held until a revival. The
// mallet is a child of the rig, so its dropped position turns with it: (-0.21, -0.31) turned by 90
// degrees becomes (0.31, -0.21), and the rig's offset of 0.29 on both axes puts it at about (0.60,
// 0.08), right of the body and near the ground.
ClipPtr death(const CharacterArt& art) {
    // Red and green sink to 0.72 but blue only to 0.82, which leaves the grey slightly cold.
    const std::vector<Keyframe> grey{{0, 1}, {0.6f, 0.72f}};
    return ClipMaker("Death", 1.042f)
        .keys(kRig, P::position_x, {{0, 0}, {0.15f, 0.05f}, {0.45f, kLieX}})
        .keys(kRig, P::position_y,
              {{0, 0}, {0.15f, 0.32f}, {0.45f, kLieY}, {0.55f, kLieY + 0.05f}, {0.65f, kLieY}})
        .keys(kRig, P::rotation, {{0, 0}, {0.15f, 30}, {0.45f, kLieTurn}})
        .squash(kRig, {0, 0.45f, 0.5f, 0.65f}, {{1, 1}, {1, 1}, {0.9f, 1.08f}, {1, 1}})
        .squash(kShadow, {0, 0.15f, 0.45f}, {{1, 1}, {0.7f, 0.7f}, {1.35f, 1}})
        .keys(kBody, P::color_r, grey)
        .keys(kBody, P::color_g, grey)
        .keys(kBody, P::color_b, {{0, 1}, {0.6f, 0.82f}})
        .keys(kTool, P::position_x, {{0, R::tool.x}, {0.2f, 0.1f}, {0.5f, kDroppedX}})
        .keys(kTool, P::position_y, {{0, R::tool.y}, {0.2f, 0.5f}, {0.5f, kDroppedY}})
        .keys(kTool, P::rotation, {{0, R::tool_rotation}, {0.2f, -90}, {0.5f, kDroppedTurn}})
        .faces({{0, art.face_ouch}, {0.3f, art.face_dead}})
        .done(art);
}

// Up from the lying pose with a hop, colour back, a happy squint.
ClipPtr revive(const CharacterArt& art) {
    // The first keys of this clip repeat death's last ones for the rig, mallet, shadow scale (1.35
    // by 1) and colours (0.72, 0.72, 0.82). Change one clip's values and the other's must follow,
    // or the hero jumps at the start of the revival.
    const std::vector<Keyframe> colour{{0, 0.72f}, {0.2f, 1}};
    return ClipMaker("Revive", 0.6f)
        .keys(kRig, P::position_x, {{0, kLieX}, {0.2f, 0}})
        .keys(kRig, P::position_y, {{0, kLieY}, {0.2f, 0.28f}, {0.32f, 0}})
        .keys(kRig, P::rotation, {{0, kLieTurn}, {0.2f, -8}, {0.32f, 0}})
        .squash(kRig, {0, 0.2f, 0.34f, 0.46f, 0.6f},
                {{1, 1}, {0.9f, 1.12f}, {1.18f, 0.82f}, {0.97f, 1.04f}, {1, 1}})
        .squash(kShadow, {0, 0.2f, 0.32f}, {{1.35f, 1}, {0.7f, 0.7f}, {1, 1}})
        .keys(kBody, P::color_r, colour)
        .keys(kBody, P::color_g, colour)
        .keys(kBody, P::color_b, {{0, 0.82f}, {0.2f, 1}})
        .keys(kTool, P::position_x, {{0, kDroppedX}, {0.25f, R::tool.x}})
        .keys(kTool, P::position_y, {{0, kDroppedY}, {0.25f, R::tool.y}})
        .keys(kTool, P::rotation, {{0, kDroppedTurn}, {0.25f, R::tool_rotation}})
        .faces({{0, art.face_wide}, {0.3f, art.face_blink}, {0.52f, art.face_open}})
        .done(art);
}

}  // namespace

// The clips come from the given art and fixed numbers alone, so one set can be shared. Designated
// initialisers must keep the order of the struct's fields.
CharacterClips make_character_clips(const CharacterArt& art) {
    return {
        .idle = idle(art),
        .strike_left = strike(art, -1),
        .strike_right = strike(art, 1),
        .stomp = stomp(art),
        .swat_up_left = swat(art, -1, true),
        .swat_up_right = swat(art, 1, true),
        .swat_down_left = swat(art, -1, false),
        .swat_down_right = swat(art, 1, false),
        .fall = fall(art),
        .stun = stun(art),
        .hurt = hurt(art),
        .death = death(art),
        .revive = revive(art),
    };
}

}  // namespace scene
