#pragma once
// The settings of the game's adverts, changeable without a rebuild through the environment:
//   BLOCKFALL_AD_REWARDED_UNIT      the rewarded advert's unit identifier
//   BLOCKFALL_AD_INTERSTITIAL_UNIT  the interstitial advert's unit identifier
//   BLOCKFALL_AD_LOAD_DELAY         real seconds the local service takes to fill a load (0 to 600)
//   BLOCKFALL_AD_FILL               1/yes: loads fill; 0/no: no load ever fills
// A value that cannot be used keeps the default and writes one warning line naming it.

#include <functional>
#include <string>

namespace platform {

struct AdSettings {
    std::string rewarded_unit = "blockfall-local-rewarded";
    std::string interstitial_unit = "blockfall-local-interstitial";
    float load_delay = 0.5f;  // real seconds
    bool fill = true;
};

constexpr float kMaxAdLoadDelay = 600;

// The defaults, changed by the variables that `lookup` finds (it returns nullptr for an unset one).
AdSettings ad_settings_from(const std::function<const char*(const char*)>& lookup);
AdSettings ad_settings_from_environment();

}  // namespace platform
