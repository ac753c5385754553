// One animation update of a scene with 20 animated objects, each posing itself and a child by
// path (position, rotation, scale, colour, sprite) and firing an event every pass.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"

namespace {

using namespace platform;

// Times the animation phase alone, on 20 copies of a three-level object that share one controller
// and clip. The clip poses the root, its Body and the Glow below it by path, swaps Body's sprite
// and names an event that this behaviour exposes as Tick. Objects and components are built before
// the timed loop, so their cost stays out of the result.
class Counter final : public Behaviour {
  public:
    // The exposed name must match the "Tick" event in the clip.
    Counter() { expose("Tick", &Counter::Tick); }
    int ticks = 0;

  private:
    void Tick() { ++ticks; }
};

std::shared_ptr<const AnimatorController> bench_controller() {
    Sprite a = std::make_shared<const SpriteArt>(SpriteArt{.name = "a"});
    Sprite b = std::make_shared<const SpriteArt>(SpriteArt{.name = "b"});
    using P = AnimatedProperty;
    // Keys are time and value pairs. Each number track ends on the value it began with, so the
    // loop restarts without a jump. An empty path means the animated object itself.
    auto idle = std::make_shared<const AnimationClip>(AnimationClip{
        .name = "idle",
        .length = 0.8f,
        .loop = true,
        .tracks = {{"", P::position_y, {{0, 0}, {0.4f, 0.2f}, {0.8f, 0}}},
                   {"Body", P::rotation, {{0, -5}, {0.4f, 5}, {0.8f, -5}}},
                   {"Body", P::scale_x, {{0, 1}, {0.4f, 1.1f}, {0.8f, 1}}},
                   {"Body", P::scale_y, {{0, 1}, {0.4f, 0.9f}, {0.8f, 1}}},
                   {"Body/Glow", P::color_a, {{0, 0.2f}, {0.4f, 1}, {0.8f, 0.2f}}}},
        .sprite_tracks = {{"Body", {{0, a}, {0.4f, b}}}},
        .events = {{0.4f, "Tick"}},
    });
    return std::make_shared<const AnimatorController>(AnimatorController{
        .states = {{"Idle", idle}, {"Hit", idle, 2}},
        .transitions = {{"Idle", "Hit", "HIT"}, {"Hit", "Idle", "", true}, {"", "Idle", "RESET"}},
    });
}

void BM_AnimationPhase20Objects(benchmark::State& state) {
    Scene scene;
    auto controller = bench_controller();
    for (int i = 0; i < 20; ++i) {
        // The child names must match the track paths "Body" and "Body/Glow".
        Object& root = scene.create("Animated");
        Object& body = scene.create("Body", &root);
        Object& glow = scene.create("Glow", &body);
        body.add<SpriteRenderer>();
        glow.add<SpriteRenderer>();
        root.add<Counter>();
        root.add<Animator>().controller = controller;
    }
    auto& system = scene.system<AnimationSystem>();
    // One iteration is one 1/60 s step, so a pass through the 0.8 s clip at normal speed takes 48
    // iterations.
    for (auto _ : state) system.animation_phase(1.0f / 60, 1.0f / 60);
}
BENCHMARK(BM_AnimationPhase20Objects);

}  // namespace
