#pragma once
// Drawing order of the world's sprites, back to front.

namespace scene {

constexpr int kBackgroundLayer = 0;
constexpr int kBlockLayer = 10;
constexpr int kCharacterLayer = 20;
constexpr int kHazardLayer = 30;
constexpr int kEffectLayer = 40;

}  // namespace scene
