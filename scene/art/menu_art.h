#pragma once
// Pictures of the menu, the run's controls and the dialogs, for the canvas: sized in reference pixels of
// the 1080 x 1920 layout. Everything the player can press wears the one accent colour.

#include "platform/draw/sprite.h"
#include "platform/math.h"

namespace scene {

constexpr platform::Vec2 kWideButton{640, 170};
constexpr platform::Vec2 kButton{420, 150};
constexpr platform::Vec2 kRoundButton{150, 150};
constexpr platform::Vec2 kItemButton{170, 170};
constexpr platform::Vec2 kSwitchSize{190, 100};
constexpr platform::Vec2 kCoinIcon{76, 76};
constexpr platform::Vec2 kTitleTile{128, 150};
constexpr platform::Vec2 kBadge{360, 110};
constexpr platform::Vec2 kRing{300, 300};
constexpr platform::Vec2 kLevelMark{80, 80};
// A card over the menu: it hides the menu's middle whole and keeps clear of the top strip (its controls
// and the streak under them) and the bottom row at every screen shape (the reference fits inside each).
constexpr platform::Vec2 kMenuCard{920, 1350};
constexpr float kMenuCardLift = 5;
constexpr platform::Vec2 kHintPanel{280, 320};
constexpr platform::Vec2 kHintFinger{84, 84};
constexpr platform::Vec2 kHintSlab{200, 64};
constexpr platform::Vec2 kLookTile{270, 260};
constexpr platform::Vec2 kLookPlate{220, 84};

struct MenuSprites {
    platform::Sprite backdrop;                 // the menu's sky, 1080 x 1920, stretched to any screen
    platform::Sprite title_tiles[6];           // one slab per colour of the block palette
    platform::Sprite accent_wide, accent;      // the pressable plates: play, dialog actions
    platform::Sprite quiet;                    // a secondary action, in the card's own colours
    platform::Sprite round_pause;              // the run's pause control
    platform::Sprite round_options;            // the menu's settings control, a gear
    platform::Sprite round_plain;              // a round control with a caption of its own
    platform::Sprite level_plates[4];          // one colour per difficulty, easy to impossible
    platform::Sprite level_mark;               // the tick on the chosen level
    platform::Sprite unaffordable;             // a buy plate the balance cannot pay for, greyed
    platform::Sprite hint_panel;               // a hint's plate beside the column
    platform::Sprite hint_finger;              // the fingertip that shows a gesture
    platform::Sprite hint_slab;                // the block it is shown on
    platform::Sprite cookie, booster, potion;  // the three item controls
    platform::Sprite card;                     // a dialog's body, stretched
    platform::Sprite pill;                     // a small dark plate behind figures
    platform::Sprite switch_on, switch_off;    // the track, knob included
    platform::Sprite coin;
    platform::Sprite new_best;  // the ribbon of a beaten best
    platform::Sprite ring;      // the revive offer's countdown dial
    // The looks page: a look's tile, plain or ringed in the accent when worn, and the plate along its
    // foot that says what a press does: buy (payable or greyed), use, or worn.
    platform::Sprite look_tile, look_tile_worn;
    platform::Sprite look_buy, look_unaffordable, look_use, look_worn;
};

MenuSprites make_menu_sprites();

}  // namespace scene
