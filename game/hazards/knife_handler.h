#pragma once
// A flying knife, on the direct child of the knife's root: homes in on the character every frame, spins
// through the Rotate_object beside it, and removes the whole knife (its parent) with a puff of smoke when
// it touches the character or is destroyed by the strike its arrow asks for.

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/object_template.h"

class Knife_Handler final : public platform::Behaviour {
  public:
    enum class KnifeComeFromDirection : std::int32_t { left = 0, right = 1 };
    enum class KnifeArrow : std::int32_t { UP = 0, DOWN = 1 };

    KnifeComeFromDirection k_Fromdirection = KnifeComeFromDirection::left;
    KnifeArrow k_arrow = KnifeArrow::UP;  // the strike that destroys it
    platform::ObjectTemplate SmokePrefab;

    // For a knife from the right: it spins counter-clockwise.
    void RotateLeft();
    // For a knife from the left: it spins clockwise.
    void RotateRight();
    // Scores the knife, leaves its smoke and removes the whole knife.
    void DestroyKnife();

  protected:
    void on_frame() override;
    void on_trigger_begin(platform::Object& other) override;

  private:
    // False once the knife is on its way out: it smokes and scores once.
    bool InFlight() const;
    void SmokeAndRemove();

    float speed = 1;  // homing factor: the share of the remaining way covered per scaled second
};
