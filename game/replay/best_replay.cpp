/*
 * Keeps one encoded replay for each level on the scene's shelf and reads it back for watching. A
 * finished run has to pass two score checks, one against the best stored inside the replay and one
 * against the best in the scene's store now, before it is encoded and put on the shelf. Reading
 * goes the other way: the bytes are decoded, checked as playable and then matched to the level
 * asked for. Both directions find the entry through the same name, so changing how it is built
 * loses sight of replays already kept.
 */
#include "game/replay/best_replay.h"

#include <algorithm>

#include "game/persistence/save_system.h"
#include "game/replay/run_player.h"
#include "game/replay/run_replay.h"
#include "platform/log.h"
#include "platform/replay/replay_codec.h"
#include "platform/replay/replay_shelf.h"
#include "platform/scene.h"

namespace best_replay {
namespace {

std::int64_t BestAtStart(const platform::replay::Replay& replay, int level) {
    const std::string key = Save_system::BestScoreKey(static_cast<Save_system::DifficultyLevel>(level));
    const auto it = std::find_if(replay.prefs.begin(), replay.prefs.end(),
                                 [&](const auto& kept) { return kept.first == key; });
    // A level without a stored best counts as 0, so a first run has to score at least 1 to be
    // kept.
    if (it == replay.prefs.end()) return 0;
    const auto* best = std::get_if<std::int32_t>(&it->second);
    return best ? *best : 0;
}

}  // namespace

std::string Name(int level) {
    const char* name = difficultyName(static_cast<Save_system::DifficultyLevel>(level));
    return std::string("best-") + (name ? name : "Easy");
}

void KeepIfBest(platform::Scene& scene, const platform::replay::Replay& replay) {
    const auto result = run_replay::FromFigures(replay.result);
    if (!result) return;
    const int level = static_cast<int>(result->level);
    // The replay's stored values are those before its first run: a run after "Play again" must also not
    // fall short of a best an earlier run of the same replay set.
    const std::int64_t best_now =
        scene.prefs().get_int(Save_system::BestScoreKey(static_cast<Save_system::DifficultyLevel>(level)), 0);
    // With 500 stored at the start and 800 set by an earlier run of the replay, a run of 700
    // passes the first test but fails the second. The second test lets an equal score through,
    // because the store may already hold this very run's score.
    if (result->score <= BestAtStart(replay, level) || result->score < best_now) return;
    std::string error;
    const auto bytes = platform::replay::encode(replay, error);
    if (bytes && scene.system<platform::replay::ShelfSlot>().shelf().put(Name(level), *bytes, error)) return;
    platform::log::error("replay: the best run is not kept: " + error);
}

std::optional<platform::replay::Replay> Load(platform::Scene& scene, int level, std::string& why) {
    auto bytes = scene.system<platform::replay::ShelfSlot>().shelf().get(Name(level), why);
    if (!bytes) return std::nullopt;
    auto replay = platform::replay::decode(*bytes, why);
    if (!replay) return std::nullopt;
    if (auto unplayable = Unplayable(*replay)) {
        why = "this game cannot play it: " + *unplayable;
        return std::nullopt;
    }
    // Unplayable() has already refused a replay whose figures do not convert, so the result can be
    // read without a test.
    const auto result = run_replay::FromFigures(replay->result);
    if (result->level != level) {
        why = "it is a run of another level";
        return std::nullopt;
    }
    return replay;
}

}  // namespace best_replay
