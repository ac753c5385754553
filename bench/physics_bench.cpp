// One physics step of a play scene: a column of 250 blocks, the character resting on top of it,
// the spike above and two knives flying in from the sides.

#include <benchmark/benchmark.h>

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"

namespace {

using platform::Body;
using platform::BodyType;
using platform::BoxCollider;
using platform::Object;
using platform::PhysicsWorld;
using platform::Scene;
using platform::Vec2;

constexpr int kBlocks = 250;
constexpr double kStep = 0.02;

Object& add_box(Scene& scene, const char* name, Vec2 at, Vec2 size, bool trigger) {
    Object& o = scene.create(name);
    o.set_position({at.x, at.y, 0});
    auto& box = o.add<BoxCollider>();
    box.size = size;
    box.is_trigger = trigger;
    return o;
}

// Argument: 1 when the blocks are kinematic (they fly out when struck), 0 when static.
void BM_PhysicsStep(benchmark::State& state) {
    Scene scene;
    const bool kinematic_blocks = state.range(0) != 0;
    Object& column = scene.create("column");
    for (int i = 0; i < kBlocks; ++i) {
        Object& block = add_box(scene, "block", {0, -static_cast<float>(i)}, {1.6f, 1}, false);
        block.set_parent(&column);
        if (kinematic_blocks) block.add<Body>(BodyType::kinematic);
    }
    add_box(scene, "player", {0, 1}, {0.6f, 1}, false).add<Body>();
    add_box(scene, "spike", {0, 6}, {3, 1}, true);
    add_box(scene, "knife", {-4, 1.2f}, {0.8f, 0.3f}, true).add<Body>(BodyType::kinematic);
    add_box(scene, "knife", {4, 0.8f}, {0.8f, 0.3f}, true).add<Body>(BodyType::kinematic);

    PhysicsWorld& world = scene.system<PhysicsWorld>();
    for (int i = 0; i < 10; ++i) world.physics_step(kStep);  // the character comes to rest
    for (auto _ : state) world.physics_step(kStep);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->ArgName("kinematic_blocks")->Unit(benchmark::kMicrosecond);

}  // namespace
