/*
 * Builds small physics scenes for tests and records their callbacks as text. Each object from
 * box() carries a collider and a ContactProbe that writes to the scene's one journal, so the order
 * of events across objects can be compared; trigger() and player() start from box() and adapt it.
 * A test places objects, calls run(), then reads the journal or a position.
 */
#pragma once
// A scene with boxes that write what they touch into a shared journal.

#include <algorithm>
#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"

namespace platform::testing {

// Notes "<self> touches|leaves|enters <other>".
class ContactProbe final : public Behaviour {
  public:
    // Keeps a reference, so the vector has to outlast any callback that writes to it.
    explicit ContactProbe(std::vector<std::string>& journal) : journal_(journal) {}

  protected:
    void on_collision_begin(Object& other) override { note("touches", other); }
    void on_collision_end(Object& other) override { note("leaves", other); }
    // Trigger exits are not noted; a test can see one by the second entry that follows it.
    void on_trigger_begin(Object& other) override { note("enters", other); }

  private:
    void note(const char* what, const Object& other) {
        journal_.push_back(object().name() + " " + what + " " + other.name());
    }
    std::vector<std::string>& journal_;
};

struct PhysicsScene {
    Scene scene;
    // Initialised from scene, so scene must stay declared above it.
    PhysicsWorld& world = scene.system<PhysicsWorld>();
    std::vector<std::string> journal;

    Object& box(std::string name, Vec2 at, Vec2 size = {1, 1}, Object* parent = nullptr) {
        Object& o = scene.create(std::move(name), parent);
        o.set_position({at.x, at.y, 0});
        o.add<BoxCollider>().size = size;
        o.add<ContactProbe>(journal);
        return o;
    }
    Object& trigger(std::string name, Vec2 at, Vec2 size = {1, 1}) {
        Object& o = box(std::move(name), at, size);
        o.get<BoxCollider>()->is_trigger = true;
        return o;
    }
    // A 0.5 x 1 dynamic body.
    Object& player(Vec2 at) {
        Object& o = box("player", at, {0.5f, 1});
        o.add<Body>();
        return o;
    }
    Vec2 where(const Object& o) const { return {o.position().x, o.position().y}; }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
    void run(float seconds) { advance(scene, seconds); }
};

}  // namespace platform::testing
