#pragma once
// The dump's view of the items and the adverts: the shop's rows, double score and its ring, the boost run,
// both adverts, and which of the item screens or an advert card is on top.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {
class Scene;
}

namespace harness {

// "shop", "doubleScore", "boosting", "ads" and "catalogue".
nlohmann::json items_state(platform::Scene& scene);

// "advert" while a card is up, over whatever is beneath; else "shop" or "catalogue" while one is open.
std::optional<std::string> items_screen(platform::Scene& scene);

}  // namespace harness
