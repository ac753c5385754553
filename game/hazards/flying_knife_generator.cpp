/*
 * Drives knife launches from the block count: FlyingKnifeSpawnCheck arms on a multiple of the
 * period, counts further blocks, then starts Spawnknife, a routine that shows a sign, waits and
 * creates the knife. Launches can overlap, so each keeps its side, positions and sign in the
 * routine's locals. WarnSigns and ClearedLaunches are the shared state through which
 * ClearAllObject reaches launches that are still waiting.
 */
#include "game/hazards/flying_knife_generator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/character/charactor_control.h"
#include "game/hazards/knife_handler.h"
#include "game/instance.h"
#include "game/live_object.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/vec_text.h"

namespace {

void PlaySound(const char* name) {
    if (SoundControl::instance) SoundControl::instance->PlaySound(name);
}

}  // namespace

void FlyingKnifeGenerator::on_created() {
    publishInstance(instance, *this);
}

void FlyingKnifeGenerator::on_removed() {
    withdrawInstance(instance, *this);
}

void FlyingKnifeGenerator::FlyingKnifeSpawnCheck(int BlockCount) {
    // A non-positive period would divide by zero: such a generator never arms.
    if (MinimunRandomKnife > 0 && BlockCount % MinimunRandomKnife == 0) {
        // The upper bound is exclusive. A multiple reached while already armed draws a new length
        // but leaves the blocks counted so far.
        RandomSpawn = scene().random().range_int(4, 6);
        ReachMinimum = true;
    }
    // The arming block is itself counted. With a period of 5 and a draw of 4, block 5 arms and
    // makes SpawnIn 1, block 8 makes it 4 and block 9 launches.
    if (ReachMinimum && SpawnIn < RandomSpawn) {
        ++SpawnIn;
    } else if (ReachMinimum) {
        start_routine(Spawnknife());
        SpawnIn = 0;
        ReachMinimum = false;
    }
}

void FlyingKnifeGenerator::RandomSide() {
    // Draws 0 or 1, so both sides are equally likely.
    left = scene().random().range_int(0, 2) == 1;
}

platform::Routine FlyingKnifeGenerator::Spawnknife() {
    const CharactorControl* character = CharactorControl::instance.get();
    // The generator has disarmed by now, so a launch given up here is not made up later; the next
    // one waits for another multiple.
    if (character && character->Boosting) co_return;
    // Only the first two templates are drawn from; with none there is nothing to warn of.
    const int kinds = static_cast<int>(std::min<std::size_t>(Knifeprefab.size(), 2));
    const platform::Camera* camera = platform::Camera::main_camera(scene());
    if (kinds == 0 || !camera) co_return;

    RandomSide();
    const bool from_left = left;  // a second launch meanwhile must not turn this one round
    const platform::Screen& screen = scene().system<platform::Screen>();
    const auto W = static_cast<float>(screen.width());
    const auto H = static_cast<float>(screen.height());
    // An offset beyond half the screen would put the lower end above the upper: it stops at the top.
    const float lowest = std::min(offset + std::floor(H / 2), H);
    // On a screen 1920 high with an offset of 100, the height falls between 1060 and 1920.
    const float h = scene().random().range_float(lowest, H);
    auto world = [camera](float x, float y) { return camera->screen_to_world({x, y}); };

    // The pair holds different things by side: the launch height is in EndLeft for a knife from
    // the left but in BeginLeft for one from the right, which is why the sign and launch positions
    // below read different ends.
    platform::Vec3 BeginLeft, EndLeft;
    if (from_left) {
        BeginLeft = world(0, H);
        EndLeft = world(0, h);
        platform::log::info("BEINGLEFT : " + platform::to_text(BeginLeft) +
                            " | ENDLEFT : " + platform::to_text(EndLeft));
    } else {
        BeginLeft = world(W, h);
        EndLeft = world(W, H);
        platform::log::info("EndRight : " + platform::to_text(EndLeft) +
                            " | BeginRight : " + platform::to_text(BeginLeft));
    }
    const platform::Object* parent = KnifeParent.get();
    const float z = parent ? parent->position().z : 0;

    // The sign stands inside the screen edge, a little above the launch height on the left and a
    // little below it on the right.
    const platform::Vec3 sign_at = from_left
                                       ? platform::Vec3{BeginLeft.x + kSignInset, EndLeft.y + kSignInset, z}
                                       : platform::Vec3{EndLeft.x - kSignInset, BeginLeft.y - kSignInset, z};
    platform::Handle<platform::Object> WarnSign;
    if (WarningPrefab) {
        WarnSign = scene().instantiate(WarningPrefab, sign_at, 0, CameraObject.get()).handle();
        WarnSigns.push_back(WarnSign);
    }
    PlaySound(sound_name::kWarnKnife);
    // Remembered across the wait: if ClearAllObject raises the counter from 2 to 3 meanwhile, the
    // values differ and no knife is made.
    const int cleared_before = ClearedLaunches;

    co_await platform::wait_seconds(kWarningTime);

    std::erase(WarnSigns, WarnSign);
    // ClearAllObject may have removed the sign during the wait, so it is looked up again and
    // removed only if still live.
    if (platform::Object* sign = liveObject(WarnSign)) scene().remove(*sign);
    if (ClearedLaunches != cleared_before) co_return;  // the run was left meanwhile
    // Built from world positions taken before the wait, so camera movement since then does not
    // shift the starting point.
    const platform::Vec3 launch_at = from_left ? platform::Vec3{BeginLeft.x - offset, EndLeft.y, z}
                                               : platform::Vec3{EndLeft.x + offset, BeginLeft.y, z};
    platform::log::info(platform::to_text(launch_at));

    const int pick = scene().random().range_int(0, kinds);
    platform::Object& knife =
        scene().instantiate(Knifeprefab[static_cast<std::size_t>(pick)], launch_at, 0, KnifeParent.get());
    (from_left ? KnifeLeft : KnifeRight) = knife.handle();
    if (Knife_Handler* handler = knife.get_in_children<Knife_Handler>()) {
        if (from_left)
            handler->RotateRight();
        else
            handler->RotateLeft();
    }
    PlaySound(sound_name::kWhoose);
}

// Removes whatever hangs under KnifeParent, so nothing but knives belongs there. Walking by index
// relies on removed children keeping their places until the loop ends.
void FlyingKnifeGenerator::DestroyKnives() {
    if (platform::Object* parent = KnifeParent.get())
        for (std::size_t i = 0; i < parent->child_count(); ++i) scene().remove(*parent->child(i));
}

void FlyingKnifeGenerator::ClearAllObject() {
    DestroyKnives();
    // Outside a run no knife may come: the launches under way end with their signs.
    ++ClearedLaunches;
    for (const auto& sign : WarnSigns)
        if (platform::Object* s = liveObject(sign)) scene().remove(*s);
    WarnSigns.clear();
}

void FlyingKnifeGenerator::ResetKnife() {
    DestroyKnives();
    KnifeLeft.reset();
    KnifeRight.reset();
    ReachMinimum = false;
}
