#pragma once
// A scene object: a node of the scene graph with a transform, an active flag and
// components. Objects are created and removed through their Scene.

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/affine.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace platform {

class Object final {
  public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Scene& scene() const { return *scene_; }
    HandleId id() const { return id_; }
    Handle<Object> handle() { return Handle<Object>(this, id_); }

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool has_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    bool active_in_scene() const { return active_in_scene_; }
    void set_active(bool active);
    // Removal was asked for; it takes effect at the end of the frame.
    bool removal_pending() const { return removal_pending_; }

    // Hierarchy. child() returns nullptr out of range.
    Object* parent() const { return parent_; }
    void set_parent(Object* parent, bool keep_world_position = true);
    std::size_t child_count() const { return children_.size(); }
    Object* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    Object* find_child(std::string_view name) const;

    // Transform: position, rotation about z in degrees, scale.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p);
    float local_rotation() const { return local_rotation_; }
    void set_local_rotation(float degrees);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);
    // The world figures are kept, and worked out again only after this object's or an ancestor's
    // transform or parent changed.
    Vec3 position() const { return world_placement().position; }
    void set_position(Vec3 world);
    float rotation() const;
    void set_rotation(float world_degrees);
    Vec3 world_scale() const { return world_placement().scale; }
    struct Placement {
        Vec3 position;
        Vec3 scale;
    };
    Placement world_placement() const {
        if (stale_ & kPlacement) work_out_placement();
        return placement_;
    }
    // Object to world as the drawing composes it: the parent's matrix times this object's own.
    const Affine& world_matrix() const {
        if (stale_ & kMatrix) work_out_matrix();
        return matrix_;
    }
    // Moves on whenever the world figures above may have changed: a cache of anything worked out
    // from them is good while this has not moved.
    std::uint64_t transform_version() const { return transform_version_; }
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "add<T>: T must derive from platform::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        static_cast<Component&>(ref).kind_ = &detail::type_tag<T>;
        attach(std::move(owned));
        return ref;
    }
    // First component of class T (or implementing interface T) on this object.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* found = c->template as<T>()) return found;
        return nullptr;
    }
    // For set-up code that knows the component is there: asserts in debug builds when it is not.
    template <class T>
    T& require() const {
        T* found = get<T>();
        assert(found &&
               "require<T>: no such component here; add it in the template or ask the object that has it");
        return *found;
    }
    // This object first, then its descendants depth first in child order.
    template <class T>
    T* get_in_children() const {
        if (T* found = get<T>()) return found;
        for (Object* child : children_)
            if (T* found = child->get_in_children<T>()) return found;
        return nullptr;
    }
    template <class T>
    void get_all_in_children(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* found = c->template as<T>()) out.push_back(found);
        for (Object* child : children_) child->get_all_in_children(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    Object(Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> component);
    // As the object's removal ends: its components go, as they would with the object.
    void retire();
    // A retired object made a new one, as the constructor makes it; its strings and lists keep their room.
    void renew(std::string_view name);
    // transform_point(local), giving world_scale() on the way.
    Vec3 transform_point(Vec3 local, Vec3& world_scale) const;
    // Marks the world figures of this object and its descendants to be worked out again.
    void transform_changed();
    void work_out_placement() const;
    void work_out_matrix() const;

    // Every field below is given its first value again by renew(), but transform_version_.
    Scene* scene_;
    HandleId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_scene_ = false;
    bool removal_pending_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::size_t scene_index_ = 0;       // slot in the scene's object list
    std::uint64_t creation_order_ = 0;  // scene order, which removals never reshuffle
    Vec3 local_position_;
    float local_rotation_ = 0;
    Vec3 local_scale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
    // The kept world figures, each good while its bit in stale_ is clear. A stale bit is also stale on
    // every descendant, so marking stops at an object already stale in every bit.
    enum Stale : std::uint8_t { kPlacement = 1, kRotation = 2, kMatrix = 4, kAll = 7 };
    mutable std::uint8_t stale_ = kAll;
    std::uint64_t transform_version_ = 0;
    mutable Placement placement_;
    mutable float rotation_ = 0;
    mutable Affine matrix_;
};

}  // namespace platform
