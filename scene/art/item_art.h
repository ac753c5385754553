#pragma once
// Pictures of the items and the adverts: the revive's shop icon, the double-score ring, the potion's
// burst of health in the world, and the advert cards' own plates. The other item icons are the run's
// item controls (menu_art.h).

#include "platform/draw/sprite.h"
#include "platform/math.h"

namespace scene {

constexpr platform::Vec2 kRingSize{230, 230};       // reference pixels, around an item control
constexpr platform::Vec2 kRingBadge{110, 110};      // reference pixels
constexpr platform::Vec2 kTimePlate{140, 62};       // reference pixels
constexpr platform::Vec2 kShopRow{860, 250};        // reference pixels
constexpr platform::Vec2 kAdCard{920, 1480};        // reference pixels
constexpr platform::Vec2 kHealthBurst{1.6f, 1.6f};  // world units

struct ItemSprites {
    platform::Sprite revive;        // the shop's revive icon, as round as the item controls
    platform::Sprite ring;          // gold, drained by its radial fill
    platform::Sprite ring_track;    // the dark groove the ring drains along
    platform::Sprite ring_badge;    // the gold disc the ring's "x2" stands on
    platform::Sprite time_plate;    // the small dark plate of the time left
    platform::Sprite shop_row;      // the plate behind a row of the shop
    platform::Sprite health_burst;  // a heart flaring up under the character
    platform::Sprite spark;         // a small star of the burst
    platform::Sprite ad_card;       // an advert's full-screen card
    platform::Sprite ad_badge;      // the "AD" corner mark
};

ItemSprites make_item_sprites();

}  // namespace scene
