/*
 * Checks a rig that follows a character and a camera beneath it that shakes, both stepped frame by
 * frame in one small scene. StartFollow fixes the offset between rig and character at the moment
 * it is called, and later steps put the rig at the character's position plus that offset. Writing
 * shakeDuration starts a shake, which displaces only the camera's local position and so leaves the
 * rig alone. Tests on CameraScene take one step before they act.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/presentation/camera_follow.h"
#include "game/presentation/camera_shake.h"
#include "platform/scene.h"
#include "tests/platform/scene_fixture.h"

namespace {

using platform::Vec3;
using platform::testing::advance;
using platform::testing::kFrame;

float distance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A rig at (0, 2, -10) following a character at (0, 0, 0), with a camera beneath it that shakes.
struct CameraScene {
    CameraScene() {
        platform::Scene::Build build(scene);
        character = &scene.create("character");
        platform::Object& rig = scene.create("rig");
        rig.set_position({0, 2, -10});
        follow = &rig.add<CameraFollow>();
        follow->Charactor = character->handle();
        camera = &scene.create("camera", &rig);
        // An off-centre rest position, so that a shake ending at the rig's own position would be
        // noticed.
        camera->set_local_position({0.5f, 0, 0});
        // camTransform stays unset here, and the shake then moves the object it sits on.
        shake = &camera->add<CameraShake>();
    }
    Vec3 rig() const { return follow->object().position(); }

    platform::Scene scene;
    platform::Object* character = nullptr;
    CameraFollow* follow = nullptr;
    platform::Object* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST(CameraFollow, WaitsForTheFirstLandingThenKeepsItsOffset) {
    CameraScene s;
    s.scene.step(kFrame);
    s.character->set_position({0, -1, 0});
    s.scene.step(kFrame);
    EXPECT_EQ(s.rig(), (Vec3{0, 2, -10})) << "not following before the first landing";
    // The rig at y 2 and the character at y -1 give an offset of 3, hence the y + 3 below.
    s.follow->StartFollow();
    for (float y : {-1.5f, -4.0f, -20.0f}) {
        s.character->set_position({0.25f, y, 0});
        s.scene.step(kFrame);
        EXPECT_EQ(s.rig(), (Vec3{0.25f, y + 3, -10}));
    }
}

TEST(CameraFollow, StopsOnceTheRigIsAtOrBelowTheColumnsDepth) {
    CameraScene s;
    s.scene.step(kFrame);
    s.follow->StartFollow();  // offset (0, 2, -10)
    s.character->set_position({0, -129.3f, 0});
    s.scene.step(kFrame);
    EXPECT_FLOAT_EQ(s.rig().y, -127.3f);
    s.character->set_position({0, -140, 0});
    // Following would take the rig to -138. It stays, because -127.3 is already deep enough to
    // stop it.
    s.scene.step(kFrame);
    EXPECT_FLOAT_EQ(s.rig().y, -127.3f);
}

TEST(CameraFollow, ResetReturnsToTheStartAndFollowsAtOnceWithTheOldOffset) {
    CameraScene s;
    s.scene.step(kFrame);
    s.character->set_position({0, -1, 0});
    s.follow->StartFollow();  // offset (0, 3, -10)
    s.character->set_position({0, -200, 0});
    // These frames take the rig to -197, beyond the depth where following stops, so Reset has to
    // lift that stop as well.
    advance(s.scene, 0.1f);
    s.follow->Reset();
    EXPECT_EQ(s.rig(), (Vec3{0, 2, -10}));
    EXPECT_TRUE(s.follow->CanFollow);
    s.character->set_position({0, 0, 0});
    s.scene.step(kFrame);
    // 0 + 3: the offset from StartFollow still counts. Taken anew from these positions it would be
    // 2.
    EXPECT_EQ(s.rig(), (Vec3{0, 3, -10}));
}

TEST(CameraShake, JumpsWithinItsRadiusForTheShakeThenRestsExactly) {
    CameraScene s;
    s.scene.step(kFrame);
    const Vec3 rest{0.5f, 0, 0};
    s.shake->shakeDuration = 0.1f;
    std::set<float> xs;
    int frames = 0;
    // The limit of 20 frames ends the loop should the shake never run down.
    while (s.shake->shakeDuration > 0 && frames < 20) {
        s.scene.step(kFrame);
        ++frames;
        EXPECT_LE(distance(s.camera->local_position(), rest), 0.7f + 1e-5f);
        xs.insert(s.camera->local_position().x);
    }
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
    EXPECT_GT(xs.size(), 3u) << "a fresh point every frame";
    // The step that uses up the duration may still leave the camera displaced, so rest is checked
    // one step later.
    s.scene.step(kFrame);
    EXPECT_EQ(s.camera->local_position(), rest);
    EXPECT_EQ(s.shake->shakeDuration, 0);
}

TEST(CameraShake, PausedShakeDoesNotRunDown) {
    CameraScene s;
    s.scene.step(kFrame);
    s.shake->shakeDuration = 0.1f;
    s.scene.time().time_scale = 0;
    advance(s.scene, 1);
    EXPECT_FLOAT_EQ(s.shake->shakeDuration, 0.1f);
    // Only the countdown follows scaled time; the camera is still displaced at time scale 0.
    EXPECT_NE(s.camera->local_position(), (Vec3{0.5f, 0, 0}));
}

TEST(CameraShake, RestPositionIsTakenAgainOnEveryActivation) {
    CameraScene s;
    s.scene.step(kFrame);
    s.camera->set_active(false);
    // Moved while inactive: a rest position kept from the first activation would pull the camera
    // back to (0.5, 0, 0).
    s.camera->set_local_position({0, 1, 0});
    s.camera->set_active(true);
    s.shake->shakeDuration = 0.05f;
    advance(s.scene, 0.2f);
    EXPECT_EQ(s.camera->local_position(), (Vec3{0, 1, 0}));
}

TEST(CameraShake, ShakesTheObjectTheSceneGivesIt) {
    platform::Scene scene;
    platform::Object& target = scene.create("target");
    platform::Object& holder = scene.create("holder");
    {
        platform::Scene::Build build(scene);
        holder.add<CameraShake>().camTransform = target.handle();
    }
    scene.step(kFrame);
    holder.get<CameraShake>()->shakeDuration = 0.1f;
    scene.step(kFrame);
    EXPECT_NE(target.local_position(), (Vec3{}));
    EXPECT_EQ(holder.local_position(), (Vec3{}));
}

}  // namespace
