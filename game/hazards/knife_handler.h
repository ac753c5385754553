#pragma once
// A flying knife: the side it came from, the strike that destroys it, and its destruction.

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/object_template.h"

class Knife_Handler final : public platform::Behaviour {
  public:
    enum class KnifeComeFromDirection : std::int32_t { left = 0, right = 1 };
    enum class KnifeArrow : std::int32_t { UP = 0, DOWN = 1 };

    KnifeComeFromDirection k_Fromdirection = KnifeComeFromDirection::left;
    KnifeArrow k_arrow = KnifeArrow::UP;
    platform::ObjectTemplate SmokePrefab;

    // Scores the knife, leaves its smoke and removes the whole knife (this object's parent).
    void DestroyKnife();
};
