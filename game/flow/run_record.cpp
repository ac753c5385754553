/*
 * Keeps each level's scores as comma-separated text in the preferences and its deepest run as a
 * separate integer. Record reads the list back through LoadHistory, puts the new score in front,
 * trims the end and writes it out through Join, so entries that LoadHistory gives up on vanish
 * from the store at the next finished run. ResultRecorder supplies the figures and stores nothing
 * when the save system or the score controller is absent.
 */
#include "game/flow/run_record.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "game/scoring/score_controller.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace run_record {

namespace {

// The scores 120 and 45 become "120,45"; an empty list becomes empty text, which LoadHistory reads
// as no scores.
std::string Join(const std::vector<int>& scores) {
    std::string text;
    for (int score : scores) {
        if (!text.empty()) text += ',';
        text += std::to_string(score);
    }
    return text;
}

}  // namespace

std::vector<int> LoadHistory(Save_system& save, Save_system::DifficultyLevel level, bool warn) {
    const std::string key = Save_system::HistoryKey(level);
    const std::string text = save.LoadString(key);
    std::vector<int> scores;
    std::string_view rest = text;
    while (!rest.empty() && scores.size() < kHistoryLength) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        int score = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), score);
        // The number must fill the whole entry: "12x", the gap in "5,,7", a value too large for an
        // int and a negative one all end the list.
        if (error != std::errc() || end != entry.data() + entry.size() || score < 0) {
            if (warn)
                platform::log::warning(key + ": kept the " + std::to_string(scores.size()) +
                                       " scores before the damaged entry \"" + std::string(entry) + "\"");
            break;
        }
        scores.push_back(score);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return scores;
}

int LoadBestDepth(Save_system& save, Save_system::DifficultyLevel level) {
    return std::max(0, save.LoadInt(Save_system::DepthKey(level), 0));
}

void Record(Save_system& save, Save_system::DifficultyLevel level, int score, int blocks) {
    std::vector<int> scores = LoadHistory(save, level);
    // A negative score goes in as 0, because LoadHistory would take it for damage and lose every
    // older score behind it.
    scores.insert(scores.begin(), std::max(0, score));
    if (scores.size() > kHistoryLength) scores.resize(kHistoryLength);
    platform::PrefStore::Batch together(save.scene().prefs());
    save.SaveString(Save_system::HistoryKey(level), Join(scores));
    if (blocks > LoadBestDepth(save, level)) save.SaveInt(Save_system::DepthKey(level), blocks);
}

}  // namespace run_record

void ResultRecorder::on_activated() {
    Save_system* save = Save_system::instance.get();
    const ScoreController* score = ScoreController::instance.get();
    if (save && score) run_record::Record(*save, save->LoadDifficulty(), score->Score, score->BlockCount);
}
