/*
 * Builds, from keyframes written in code, the clips and transition tables that make a block's
 * badge and chevrons react to a strike. Each controller holds its own clips and is handed out as a
 * shared pointer to const. Idle carries no clip, so movement comes from the states that triggers
 * lead to.
 */
#include "scene/animation/block_clips.h"

#include <string>
#include <utility>
#include <vector>

namespace scene {
namespace {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::Keyframe;
using P = AnimatedProperty;

constexpr const char* kBadge = "Body/Badge";
constexpr const char* kArrow = "Body/Arrow";
constexpr const char* kFirst = "Body/First";

void scale(AnimationClip& clip, const char* path, const std::vector<Keyframe>& keys) {
    clip.tracks.push_back({path, P::scale_x, keys});
    clip.tracks.push_back({path, P::scale_y, keys});
}

// The scale starts and ends at 1, so the badge is left at full size for the next bounce.
std::shared_ptr<const AnimationClip> tap_next() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "TapNext";
    clip->length = 0.2f;
    scale(*clip, kBadge, {{0, 1}, {0.06f, 1.28f}, {0.14f, 0.94f}, {0.2f, 1}});
    return clip;
}

// The chevron lights as the badge is at its biggest, then the badge is gone and the chevron pops.
std::shared_ptr<const AnimationClip> tap_activate() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "TapActivate";
    clip->length = 0.3f;
    scale(*clip, kBadge, {{0, 1}, {0.07f, 1.25f}, {0.16f, 0.2f}});
    // The badge goes at 0.16 s, just as its scale reaches 0.2, so it vanishes while small. Nothing
    // in this clip brings it back.
    clip->tracks.push_back({kBadge, P::active, {{0, 1}, {0.16f, 0}}});
    scale(*clip, kArrow, {{0.07f, 1}, {0.17f, 1.45f}, {0.3f, 1}});
    clip->events.push_back({0.07f, "ChangeColor"});
    return clip;
}

// The first chevron ends at 0.22 alpha and 0.75 scale, not at rest: that is its spent look.
std::shared_ptr<const AnimationClip> twice_next() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "TwiceNext";
    clip->length = 0.4f;
    clip->tracks.push_back({kFirst, P::color_a, {{0, 1}, {0.12f, 0.22f}}});
    scale(*clip, kFirst, {{0, 1}, {0.06f, 1.3f}, {0.16f, 0.75f}});
    // The behaviour lights the final chevron 0.25 s after the strike; it pops as it lights.
    scale(*clip, kArrow, {{0.2f, 1}, {0.3f, 1.4f}, {0.4f, 1}});
    return clip;
}

}  // namespace

std::shared_ptr<const platform::AnimatorController> make_tap_block_controller() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->states = {{"Idle", nullptr}, {"Next", tap_next()}, {"Activate", tap_activate()}};
    // Next falls back to Idle when its clip ends, while no row leads from Activate to Idle.
    c->transitions = {{"", "Activate", "Activate"}, {"", "Next", "Next"}, {"Next", "Idle", "", true}};
    return c;
}

std::shared_ptr<const platform::AnimatorController> make_twice_block_controller() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->states = {{"Idle", nullptr}, {"Next", twice_next()}};
    // Next has no way out, so the spent look stays.
    c->transitions = {{"Idle", "Next", "Next"}};
    return c;
}

}  // namespace scene
