#pragma once
// A box that takes part in physics: solid (dynamic bodies rest on it and touch it) or a trigger
// (overlaps are reported, nothing is blocked). Its tag and layer are its object's.
//
// The box stays axis-aligned: the object's world position and scale place it, rotation is ignored.
// It moves with the nearest Body on its object or an ancestor; without one it is static.

#include <cstdint>
#include <cstring>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics/aabb.h"
#include "platform/registry.h"

namespace platform {

class PhysicsWorld;

class BoxCollider final : public Component {
  public:
    BoxCollider() = default;

    Vec2 size{1, 1};  // world units, times the object's scale
    Vec2 offset{};    // from the object's position, times its scale
    bool is_trigger = false;

    Aabb world_box() const {
        const bool same_shape = std::memcmp(&size, &box_size_, sizeof size) == 0 &&
                                std::memcmp(&offset, &box_offset_, sizeof offset) == 0;
        if (same_shape && object().transform_version() == box_version_) return box_;
        return work_out_box();
    }

  protected:
    void on_created() override;
    void on_deactivated() override;
    void on_removed() override;

  private:
    Aabb work_out_box() const;

    PhysicsWorld* world_ = nullptr;
    // The world box, worked out again only when its object's transform version, the size or the
    // offset moved (bit for bit): most boxes stand still, and the physics step takes every box on
    // every tick.
    mutable Aabb box_{};
    mutable Vec2 box_size_{}, box_offset_{};
    mutable std::uint64_t box_version_ = ~std::uint64_t{0};  // none yet: versions never come this far
    Registration<BoxCollider> registration_;
};

}  // namespace platform
