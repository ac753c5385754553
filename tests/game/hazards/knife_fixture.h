/*
 * Builds a small live world in which a test can drive the knife generator and then look at what it
 * put into the scene. KnifeTemplate makes the prefabs and KnifeScene wires the generator to them,
 * to the camera and to the knives' parent. Results are read back through the hierarchy: warning
 * signs are looked for under the camera and knives under the parent, with the last child taken as
 * the newest. Time passes only when a test asks for it.
 */
#pragma once
// A scene for the knives: an orthographic camera over a portrait screen, the knives' parent, a
// character to home in on, a score to credit, and knife, sign and smoke templates of the shape the
// knives rely on.

#include <string>

#include "game/character/charactor_control.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/knife_handler.h"
#include "game/presentation/rotate_object.h"
#include "game/scoring/score_controller.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "tests/platform/scene_fixture.h"

namespace knife_testing {

using Arrow = Knife_Handler::KnifeArrow;
using From = Knife_Handler::KnifeComeFromDirection;

// The handler sits on a child of the root, so tests reach it through child(0), and a knife that
// ends has to take its root along. The arrow is captured by value because the builder runs later,
// when a knife is instantiated.
inline platform::ObjectTemplate KnifeTemplate(std::string name, Arrow arrow) {
    return {std::move(name), [arrow](platform::Object& root) {
                platform::Object& blade = root.scene().create("Blade", &root);
                blade.set_tag("Knife");
                auto& box = blade.add<platform::BoxCollider>();
                box.size = {0.4f, 0.4f};
                box.is_trigger = true;
                auto& spin = blade.add<Rotate_object>();
                spin.RotateAmount = 360;
                spin.speed = 1;
                auto& knife = blade.add<Knife_Handler>();
                knife.k_arrow = arrow;
                knife.SmokePrefab = {"Smoke", [](platform::Object&) {}};
            }};
}

struct KnifeScene {
    static constexpr float kHalfHeight = 5.5f;
    static constexpr platform::Vec3 kCamera{0, -10, 0};

    // Declared before the scene, so it is capturing while the scene is built and until after the
    // scene is torn down.
    platform::log::Capture log;
    platform::Scene scene;
    platform::Object* camera = nullptr;
    platform::Object* parent = nullptr;
    FlyingKnifeGenerator* generator = nullptr;
    CharactorControl* character = nullptr;
    ScoreController* score = nullptr;

    explicit KnifeScene(std::uint64_t seed = 1, int width = 1080, int height = 1921)
        : scene(platform::SceneSettings{seed}) {
        scene.system<platform::Screen>().set_size(width, height);
        // Components start up when this guard leaves scope at the end of the constructor, so the
        // generator's fields set below are in place by then.
        platform::Scene::Build build(scene);
        camera = &scene.create("MainCamera");
        camera->set_position(kCamera);
        camera->add<platform::Camera>().half_height = kHalfHeight;
        parent = &scene.create("KnifeParent");
        parent->set_position({0, 0, 0.5f});
        score = &scene.create("Score").add<ScoreController>();
        platform::Object& hero = scene.create("Charactor");
        hero.set_tag("Player");
        hero.set_position({0, kCamera.y, 0});
        character = &hero.add<CharactorControl>();
        generator = &scene.create("Knives").add<FlyingKnifeGenerator>();
        generator->KnifeParent = parent->handle();
        generator->CameraObject = camera->handle();
        generator->Knifeprefab = {KnifeTemplate("Up", Arrow::UP), KnifeTemplate("Down", Arrow::DOWN)};
        generator->WarningPrefab = {"Warning", [](platform::Object&) {}};
        generator->offset = 0.7f;
    }

    void Advance(float seconds) { platform::testing::advance(scene, seconds); }

    // The block counts at which a launch began (its warning sign went up), feeding counts first..last.
    std::vector<int> LaunchesOver(int first, int last) {
        std::vector<int> at;
        for (int n = first; n <= last; ++n) {
            const std::size_t signs = camera->child_count();
            generator->FlyingKnifeSpawnCheck(n);
            // Compared straight after the call, before time moves on, so a sign that goes away
            // during the 0.6 seconds cannot hide a launch.
            if (camera->child_count() > signs) at.push_back(n);
            Advance(0.6f);
        }
        return at;
    }

    platform::Object* Sign() const {
        return camera->child_count() ? camera->child(camera->child_count() - 1) : nullptr;
    }
    platform::Object* Knife() const {
        return parent->child_count() ? parent->child(parent->child_count() - 1) : nullptr;
    }
    // Half the visible width with its sign: 5.5 * 1080 / 1921 is about 3.09, so the edges lie at x
    // -3.09 and 3.09. This holds for a scene built with the default width and height.
    float Edge(bool left) const { return (left ? -1.0f : 1.0f) * kHalfHeight * 1080.0f / 1921.0f; }
};

}  // namespace knife_testing
