#pragma once
// The name of every sound effect the game plays. The scene must supply a clip of each name: a name is
// matched exactly, case included.

#include <array>

namespace sound_name {

inline constexpr char kBeginHit[] = "BeginHit";        // a strike starts
inline constexpr char kBlockHit[] = "BlockHit";        // a left, right or tap strike lands
inline constexpr char kKnifeHit[] = "KnifeHit";        // an up or down strike destroys a knife
inline constexpr char kStun[] = "Stun";                // the character is stunned
inline constexpr char kOuch[] = "Ouch!";               // hurt, with a heart left
inline constexpr char kMulletDie[] = "Mullet die";     // the character dies
inline constexpr char kDrinkPotion[] = "DrinkPotion";  // a potion restores a heart
inline constexpr char kCombo[] = "Combo";              // the combo grows, pitched up with it
inline constexpr char kCookieUse[] = "CookieUse";      // the score booster is used
inline constexpr char kWarnKnife[] = "Warn_Knife";     // a knife's warning sign shows
inline constexpr char kWhoose[] = "Whoose";            // a knife is launched
inline constexpr char kScoreCount[] = "ScoreCount";    // each count-up step of the result
inline constexpr char kButtonClick[] = "ButtonClick";  // the result pays out, a menu control is pressed
inline constexpr char kBestRun[] = "BestRun";          // the run passes the level's best depth
inline constexpr char kPurchase[] = "Purchase";        // the shop sells an item

inline constexpr std::array<const char*, 15> kEvery{
    kBeginHit,  kBlockHit,  kKnifeHit, kStun,       kOuch,        kMulletDie, kDrinkPotion, kCombo,
    kCookieUse, kWarnKnife, kWhoose,   kScoreCount, kButtonClick, kBestRun,   kPurchase};

}  // namespace sound_name
