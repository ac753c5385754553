/*
 * Defines what the game adds to a replay and how it is checked on the way back in. One list of
 * keys decides both which stored values are recorded and which a replay may set. The result and
 * the carried values travel as plain lists of numbers, so their order is part of the format and
 * each writer must agree with its reader. Values are checked before they are narrowed or handed to
 * the game.
 */
#include "game/replay/run_replay.h"

#include <algorithm>

#include "game/hazards/flying_knife_generator.h"
#include "game/persistence/save_system.h"
#include "game/scoring/score_controller.h"
#include "platform/scene.h"

namespace run_replay {
namespace {

// Read by a run; anything else in the store (a name, histories, scores of the past) plays no part.
const std::vector<std::string>& RunKeys() {
    // A stored value that a run starts to read must be added here, or it is neither recorded nor
    // accepted from a replay. The best scores are also what KeepIfBest() compares a run with.
    static const std::vector<std::string> keys = [] {
        // The items under the names the save system keeps them by.
        std::vector<std::string> k = {"DIFFICULTY",
                                      "soundeffect",
                                      "music",
                                      "vibrate",
                                      "coin",
                                      "Potion",
                                      "ScoreBooster",
                                      "BoostStarter",
                                      "Revive",
                                      Save_system::kLeftHanded,
                                      Save_system::kReduceMotion};
        for (int level = 0; level < 4; ++level) {
            const auto l = static_cast<Save_system::DifficultyLevel>(level);
            k.push_back(Save_system::BestScoreKey(l));
            k.push_back(Save_system::DepthKey(l));
        }
        return k;
    }();
    return keys;
}

bool IsRunKey(const std::string& key) {
    return std::find(RunKeys().begin(), RunKeys().end(), key) != RunKeys().end();
}

}  // namespace

const char* GameVersion() {
    // Unplayable() compares this text exactly, so a new version refuses the replays of the one
    // before.
    return "blockfall " BLOCKFALL_VERSION;
}

std::vector<std::int64_t> Figures(const Result& result) {
    return {result.score, result.blocks, result.maxCombo, result.level};
}

std::optional<Result> FromFigures(const std::vector<std::int64_t>& figures) {
    if (figures.size() != 4) return std::nullopt;
    // The positions mirror Figures() and the member order of Result. Only the number of figures is
    // checked, not their ranges.
    return Result{figures[0], figures[1], figures[2], figures[3]};
}

Result ReadResult(platform::Scene& scene) {
    Result result;
    if (const ScoreController* score = ScoreController::instance.get()) {
        result.score = score->Score;
        result.blocks = score->BlockCount;
        result.maxCombo = score->MaxCombo;
    }
    // The level comes from the store, so it is filled in even without a score controller, when the
    // other figures stay 0.
    result.level = scene.prefs().get_int("DIFFICULTY", 0);
    return result;
}

std::vector<std::int64_t> ReadCarry() {
    const FlyingKnifeGenerator* knives = FlyingKnifeGenerator::instance.get();
    if (!knives) return {};
    return {knives->spawnIn(), knives->RandomSpawn};
}

bool CarryInRange(const std::vector<std::int64_t>& carry) {
    // A launch comes at most a few blocks after arming: {4, 5}, or 1 before the first arming.
    constexpr std::int64_t kMostBlocks = 5;
    // ReadCarry() gives an empty list when there is no knife generator, so empty is valid and not
    // an error.
    if (carry.empty()) return true;
    return carry.size() == 2 && carry[0] >= 0 && carry[0] <= kMostBlocks && carry[1] >= 0 &&
           carry[1] <= kMostBlocks;
}

bool RestoreCarry(const std::vector<std::int64_t>& carry) {
    FlyingKnifeGenerator* knives = FlyingKnifeGenerator::instance.get();
    // Nothing to restore counts as success. Values out of range, such as {4, 6}, and good values
    // with no generator to take them both return false.
    if (!CarryInRange(carry) || carry.empty() || !knives) return carry.empty();
    knives->setSpawnIn(static_cast<int>(carry[0]));
    knives->RandomSpawn = static_cast<int>(carry[1]);
    return true;
}

std::vector<std::pair<std::string, platform::PrefValue>> StoredForRun(const platform::Scene& scene) {
    std::vector<std::pair<std::string, platform::PrefValue>> stored;
    const platform::PrefValues& values = const_cast<platform::Scene&>(scene).prefs().values();
    // Keys missing from the store are left out, so in playback they are missing too and fall back
    // to the same defaults.
    for (const std::string& key : RunKeys())
        if (auto found = values.find(key); found != values.end()) stored.emplace_back(key, found->second);
    return stored;
}

std::optional<std::string> RefusedStoredValue(const platform::replay::Replay& replay) {
    const platform::PrefTypes& types = Save_system::keyTypes();
    for (const auto& [key, value] : replay.prefs) {
        const auto type = types.find(key);
        if (!IsRunKey(key) || type == types.end()) return key;
        const auto* number = std::get_if<std::int32_t>(&value);
        // Both sides must agree on being text: a string key holding a number is refused, and so is
        // a number key holding a string.
        if ((type->second == platform::PrefType::string) != (number == nullptr)) return key;
        // A count is not a string type, so the test above has already made sure that a number is
        // there to read.
        if (type->second == platform::PrefType::count && *number < 0) return key;
    }
    return std::nullopt;
}

}  // namespace run_replay
