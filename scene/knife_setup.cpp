/*
 * Makes the templates for the knives, their warning sign and their smoke, and sets up the
 * generator that holds them. Each template is a name and a function that fills an empty root
 * object when a copy is made. The art and animation controllers are captured by value when the
 * template is built, so the copies share one controller and the KnifeArt passed in need not
 * outlive the call. A knife's template carries the smoke's template inside it, ready for its
 * Knife_Handler.
 */
#include "scene/knife_setup.h"

#include <memory>

#include "game/presentation/particle_destroy.h"
#include "game/presentation/rotate_object.h"
#include "platform/animation/animator.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"
#include "scene/art/sorting_layers.h"
#include "scene/physics_layers.h"
#include "scene/stay_in_view.h"

namespace scene {

namespace {

using platform::AnimatedProperty;

// The sign's middle stays this far inside the view: clear of the score and hearts at the top.
constexpr float kSignBelowTop = 1.75f;
constexpr float kSignAboveBottom = 0.6f;

// A controller with a single state and no transitions, named after its clip. The name is read
// before the clip is moved from, because a braced list is evaluated from left to right; swapping
// the two or using a plain call would lose that order.
std::shared_ptr<const platform::AnimatorController> one_clip(std::shared_ptr<platform::AnimationClip> clip) {
    auto c = std::make_shared<platform::AnimatorController>();
    c->states = {{clip->name, std::move(clip)}};
    return c;
}

// Gives both axes the same keys so that the picture keeps its proportions. The path names a child
// of the animated object, and an empty path means that object itself. The first track copies the
// keys and the second takes them over, so the order of the two lines matters.
void scale_track(platform::AnimationClip& clip, const char* path, std::vector<platform::Keyframe> keys) {
    clip.tracks.push_back({path, AnimatedProperty::scale_x, keys});
    clip.tracks.push_back({path, AnimatedProperty::scale_y, std::move(keys)});
}

// Pops in and swells once more before the knife comes: two beats in half a second, no flashing.
std::shared_ptr<const platform::AnimatorController> warning_pulse() {
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = "WarnPulse";
    clip->length = 0.5f;
    scale_track(*clip, "Sign", {{0, 0.3f}, {0.08f, 1.2f}, {0.16f, 1}, {0.32f, 1.14f}, {0.5f, 1}});
    return one_clip(std::move(clip));
}

// The puff grows from 0.45 to 1.6 of its size while it fades from 0.95 to nothing. The last keys
// lie at kSmokeSeconds, the same figure that smoke_template gives as the destroy delay, so the
// smoke is fully faded by the time it is due to go. The keys at 0.15 and 0.2 must stay below that
// figure if it is shortened.
std::shared_ptr<const platform::AnimatorController> smoke_puff() {
    auto clip = std::make_shared<platform::AnimationClip>();
    clip->name = "Puff";
    clip->length = kSmokeSeconds;
    scale_track(*clip, "", {{0, 0.45f}, {0.15f, 1.2f}, {kSmokeSeconds, 1.6f}});
    clip->tracks.push_back({"", AnimatedProperty::color_a, {{0, 0.95f}, {0.2f, 0.8f}, {kSmokeSeconds, 0}}});
    return one_clip(std::move(clip));
}

}  // namespace

platform::ObjectTemplate knife_template(Knife_Handler::KnifeArrow arrow, const KnifeArt& art) {
    const bool up = arrow == Knife_Handler::KnifeArrow::UP;
    return {up ? "KnifeUp" : "KnifeDown",
            [arrow, mark = up ? art.mark_up : art.mark_down, blade_art = up ? art.dagger : art.cleaver,
             smoke = smoke_template(art)](platform::Object& root) {
                // The mark rides on the root, which does not spin; the blade turns behind it.
                auto& sign = root.add<platform::SpriteRenderer>(mark);
                sign.sorting_layer = kHazardLayer;
                // One above the blade's order of 5 in the same layer, so the mark is drawn over
                // the spinning blade.
                sign.order = 6;
                platform::Object& blade = root.scene().create("Blade", &root);
                // The tag, layer, collider and Knife_Handler all go on the blade and not on the
                // root, so code that meets the collider finds the tag and the handler on that same
                // object.
                blade.set_tag("Knife");
                blade.set_layer(kKnifeLayer);
                auto& box = blade.add<platform::BoxCollider>();
                box.size = kKnifeBox;
                box.is_trigger = true;
                auto& picture = blade.add<platform::SpriteRenderer>(blade_art);
                picture.sorting_layer = kHazardLayer;
                picture.order = 5;
                auto& spin = blade.add<Rotate_object>();
                spin.RotateAmount = kKnifeSpin;
                spin.speed = 1;
                auto& knife = blade.add<Knife_Handler>();
                knife.k_arrow = arrow;
                knife.SmokePrefab = smoke;
            }};
}

// The clearance list is shared, not copied, when the template is made. Its contents are read each
// time a sign is created, so figures added to the list after this call still count for later
// signs. A null list leaves the sign's keep_clear at its default.
platform::ObjectTemplate warning_template(const KnifeArt& art, SignClearance keep_clear) {
    return {"WarningSign",
            [pulse = warning_pulse(), picture = art.warning, keep_clear](platform::Object& root) {
                // The name must match the "Sign" path in warning_pulse: the animator sits on the
                // root and scales this child through it.
                platform::Object& sign = root.scene().create("Sign", &root);
                auto& r = sign.add<platform::SpriteRenderer>(picture);
                r.sorting_layer = kEffectLayer;
                auto& fit = sign.add<StayInView>();
                fit.below_top = kSignBelowTop;
                fit.above_bottom = kSignAboveBottom;
                if (keep_clear) fit.keep_clear = *keep_clear;
                root.add<platform::Animator>().controller = pulse;
            }};
}

platform::ObjectTemplate smoke_template(const KnifeArt& art) {
    return {"Smoke", [puff = smoke_puff(), picture = art.smoke](platform::Object& root) {
                root.add<platform::SpriteRenderer>(picture).sorting_layer = kEffectLayer;
                root.add<platform::Animator>().controller = puff;
                root.add<ParticleDestroy>().DestroyDelay = kSmokeSeconds;
            }};
}

FlyingKnifeGenerator& build_knives(platform::Scene& scene, const KnifeArt& art, platform::Object& camera,
                                   SignClearance keep_clear) {
    platform::Object& parent = scene.create("KnifeParent");
    FlyingKnifeGenerator& generator = scene.create("FlyingKnifeGenerator").add<FlyingKnifeGenerator>();
    generator.KnifeParent = parent.handle();
    generator.Knifeprefab = {knife_template(Knife_Handler::KnifeArrow::UP, art),
                             knife_template(Knife_Handler::KnifeArrow::DOWN, art)};
    generator.offset = kKnifeOffset;
    generator.CameraObject = camera.handle();
    generator.WarningPrefab = warning_template(art, std::move(keep_clear));
    return generator;
}

}  // namespace scene
