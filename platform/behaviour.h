#pragma once
// A behaviour: the game's logic on a scene object. The scene calls its hooks in
// scene order (the order behaviours were created).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/time.h"

namespace platform {

class Behaviour : public Component {
  public:
    // Calls a method made callable by name (see expose); false when there is none.
    bool call(std::string_view method);
    bool has_method(std::string_view method) const;

    bool started() const { return started_; }

  protected:
    Behaviour() { add_role(detail::role_bit<Behaviour>); }

    virtual void on_start() {}
    // Not overridden, each marks itself so that the scene stops calling it on this behaviour: an
    // override never calls these.
    virtual void on_physics_tick() { idle_ticks_ |= kPhysicsTick; }
    virtual void on_frame() { idle_ticks_ |= kFrameTick; }
    virtual void on_late_frame() { idle_ticks_ |= kLateFrameTick; }
    // Contacts, delivered after the physics step that found them.
    virtual void on_collision_begin(Object& /*other*/) {}
    virtual void on_collision_end(Object& /*other*/) {}
    virtual void on_trigger_begin(Object& /*other*/) {}

    // Makes a method callable by name: delayed calls, animation events, bindings.
    template <class T>
    void expose(std::string name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        methods_.push_back({std::move(name), [self, method] { (self->*method)(); }});
    }

    // Runs the routine's first step now. It ends when it returns or when this
    // object stops being active in the scene (also through an ancestor).
    void start_routine(Routine routine);

    // Delayed call of a method by name after a delay in scaled seconds. Keeps
    // running while the object is inactive; dropped when it is removed.
    void invoke(std::string_view method, float delay);
    // The same after a delay in real seconds: it runs while the game is paused (time scale 0).
    void invoke_unscaled(std::string_view method, float delay);
    void cancel_invoke(std::string_view method);
    void cancel_all_invokes();
    bool is_invoking(std::string_view method) const;

    const Time& time() const;

  private:
    friend class Scene;
    friend class PhysicsWorld;

    struct NamedMethod {
        std::string name;
        std::function<void()> call;
    };
    std::vector<NamedMethod> methods_;
    bool started_ = false;
    static constexpr std::uint8_t kPhysicsTick = 1, kFrameTick = 2, kLateFrameTick = 4;
    std::uint8_t idle_ticks_ = 0;    // the tick hooks found not overridden
    std::uint8_t asleep_ticks_ = 0;  // the tick lists it left while not live, to rejoin as it goes live
    std::uint64_t scene_order_ = 0;  // its place in scene order, which the tick lists keep
};

}  // namespace platform
