#pragma once
// One kind of item the shop sells: a record made with the scene and shared by reference, so the game
// manager's list and a shop row see the same owned count.

#include <string>

#include "game/persistence/save_system.h"
#include "platform/draw/sprite.h"

struct Item {
    std::string name;
    std::string about;  // one line: what it does
    Save_system::ItemName itemname = Save_system::ItemName::HealthPotion;
    platform::Sprite icon;
    int current_amount = 0;  // owned; the only field that changes at run time
    int Max_amount = 0;
    int price = 0;  // coins for one
};
