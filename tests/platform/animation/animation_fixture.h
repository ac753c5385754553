#pragma once
// Builds just enough for animator tests: clips, controllers and a behaviour that counts the
// animation events it receives.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/scene.h"
#include "tests/platform/scene_fixture.h"

namespace platform::testing {

using ClipPtr = std::shared_ptr<const AnimationClip>;

inline ClipPtr make_clip(AnimationClip clip) {
    return std::make_shared<const AnimationClip>(std::move(clip));
}

// A clip of `length` seconds that moves its object's x from 0 to `length`, so x reads the clip time.
inline ClipPtr timed_clip(std::string name, float length, bool loop = false,
                          std::vector<AnimationEvent> events = {}) {
    return make_clip({.name = std::move(name),
                      .length = length,
                      .loop = loop,
                      .tracks = {{.path = "",
                                  .property = AnimatedProperty::position_x,
                                  .keys = {{0, 0}, {length, length}}}},
                      .events = std::move(events)});
}

inline std::shared_ptr<const AnimatorController> make_controller(AnimatorController c) {
    return std::make_shared<const AnimatorController>(std::move(c));
}

// Records the animation events "Hit" and "Land" it receives, in order; also as "<object>.<method>"
// in a shared journal when given one.
class EventReceiver final : public Behaviour {
  public:
    EventReceiver() {
        expose("Hit", &EventReceiver::Hit);
        expose("Land", &EventReceiver::Land);
    }
    int count(std::string_view method) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), method));
    }
    std::vector<std::string> journal;
    std::vector<std::string>* shared = nullptr;

  private:
    void note(const char* method) {
        journal.emplace_back(method);
        if (shared) shared->push_back(object().name() + "." + method);
    }
    void Hit() { note("Hit"); }
    void Land() { note("Land"); }
};

inline Animator& add_animator(Object& object, std::shared_ptr<const AnimatorController> controller) {
    auto& animator = object.add<Animator>();
    animator.controller = std::move(controller);
    return animator;
}

}  // namespace platform::testing
