#pragma once
// Base of everything attached to a scene object: behaviours and engine components
// (colliders, renderers, UI elements, audio sources, animators).

#include <cassert>

#include "platform/handle.h"

namespace platform {

class Object;
class Scene;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Scene& scene() const;
    HandleId id() const { return id_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Created, enabled and on an object that is active in the scene.
    bool live() const { return live_; }

  protected:
    Component() = default;

    // Lifecycle, in this order over a component's life. activated/deactivated follow
    // live() and may alternate any number of times; deactivated precedes removed.
    virtual void on_created() {}
    virtual void on_activated() {}
    virtual void on_deactivated() {}
    virtual void on_removed() {}

  private:
    friend class Object;
    friend class Scene;
    void refresh_live();

    Object* object_ = nullptr;
    HandleId id_;
    bool enabled_ = true;
    bool created_ = false;
    bool removing_ = false;
    bool live_ = false;
};

// Handle to a component (or to an interface it implements).
template <class T>
Handle<T> handle_of(T& target) {
    assert(target.id().generation != 0 &&
           "handle_of a component on no object: create it with Object::add<T>() first");
    return Handle<T>(&target, target.id());
}

}  // namespace platform
