#pragma once
// Makes the box colliders on its object and below it move as one.
//
// dynamic: falls under the world's gravity times gravity_scale and moves by its velocity, stopped by
// solid boxes; kinematic: moved only by setting its object's position, pushes dynamic bodies aside and
// sets off triggers; fixed: never moves, as if there were no body.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace platform {

class PhysicsWorld;

enum class BodyType { dynamic, kinematic, fixed };

class Body final : public Component {
  public:
    Body() = default;
    explicit Body(BodyType body_type) : type(body_type) {}

    BodyType type = BodyType::dynamic;
    float gravity_scale = 1;
    Vec2 velocity{};  // units per second; only a dynamic body moves by it

  protected:
    void on_created() override;

  private:
    Registration<Body> registration_;
};

}  // namespace platform
