#pragma once
// Base of everything attached to a scene object: behaviours and engine components
// (colliders, renderers, UI elements, audio sources, animators).

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/handle.h"

namespace platform {

class Behaviour;
class Control;
class Object;
class Scene;

namespace detail {
// One address per class: lookups by a final class (a component, a scene system) compare it instead of
// casting or comparing type names.
template <class T>
inline constexpr char type_tag = 0;
// The bases that lookups ask for by name (every behaviour, every control) carry a bit of their own.
template <class T>
inline constexpr std::uint8_t role_bit = 0;
template <>
inline constexpr std::uint8_t role_bit<Behaviour> = 1;
template <>
inline constexpr std::uint8_t role_bit<Control> = 2;
}  // namespace detail

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    // Components come and go with the copies of templates (a sound, a spark, a block's parts): their
    // storage is kept by size and given out again, so a run that has warmed up allocates none for them.
    // Not for over-aligned classes.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage, std::size_t size) noexcept;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Scene& scene() const;
    HandleId id() const { return id_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Created, enabled and on an object that is active in the scene.
    bool live() const { return live_; }

    // The component as a T (a class, a base or an interface it implements), or nullptr.
    template <class T>
    T* as() {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_final_v<U>)
            return kind_ == &detail::type_tag<U> ? static_cast<T*>(this) : nullptr;
        else if constexpr (detail::role_bit<U> != 0)
            return (roles_ & detail::role_bit<U>) != 0 ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<const T>();
    }

  protected:
    Component() = default;
    // Called by the constructors of the bases that have a role bit.
    void add_role(std::uint8_t bit) { roles_ |= bit; }

    // Lifecycle, in this order over a component's life. activated/deactivated follow
    // live() and may alternate any number of times; deactivated precedes removed.
    virtual void on_created() {}
    virtual void on_activated() {}
    virtual void on_deactivated() {}
    virtual void on_removed() {}

    // What the UI's layout reads: only these components' liveness, and their objects' scale, re-lay it.
    virtual bool shapes_ui_layout() const { return false; }

  private:
    friend class Object;
    friend class Scene;
    void refresh_live();

    Object* object_ = nullptr;
    const void* kind_ = nullptr;  // the class it was added as, which is its own (Object::add)
    HandleId id_;
    bool enabled_ = true;
    bool created_ = false;
    bool removing_ = false;
    bool live_ = false;
    std::uint8_t roles_ = 0;
};

// Handle to a component (or to an interface it implements).
template <class T>
Handle<T> handle_of(T& target) {
    assert(target.id().generation != 0 &&
           "handle_of a component on no object: create it with Object::add<T>() first");
    return Handle<T>(&target, target.id());
}

}  // namespace platform
