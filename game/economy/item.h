#pragma once
// One kind of item the shop sells: a data asset made with the scene and shared by reference, so the
// game manager's list and the shop row holding it see the same owned count.

#include <string>

#include "game/persistence/save_system.h"
#include "platform/draw/sprite.h"

struct Item {
    std::string name;  // shown in the shop
    Save_system::ItemName itemname = Save_system::ItemName::HealthPotion;
    platform::Sprite icon;
    int current_amount = 0;  // owned; loaded from the store, raised by a purchase
    int Max_amount = 0;
    int price = 0;  // coins
};
