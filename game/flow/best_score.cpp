/*
 * Keeps a best score for each difficulty level and shows the current level's. On activation the
 * label records the run's score first, if asked to, and then refreshes, so the text already
 * includes a new best.
 */
#include "game/flow/best_score.h"

#include "game/scoring/score_controller.h"
#include "platform/ui/ui_text.h"

namespace best_score {

int Load(Save_system& save, Save_system::DifficultyLevel level) {
    return save.LoadInt(Save_system::BestScoreKey(level), 0);
}

bool Record(Save_system& save, Save_system::DifficultyLevel level, int score) {
    // A tie is not a new best, and neither is a score of 0 when nothing is stored.
    if (score <= Load(save, level)) return false;
    save.SaveInt(Save_system::BestScoreKey(level), score);
    return true;
}

}  // namespace best_score

void BestScoreLabel::on_activated() {
    Save_system* save = Save_system::instance.get();
    const ScoreController* score = ScoreController::instance.get();
    bool beaten = false;
    if (RecordRunScore && save && score)
        beaten = best_score::Record(*save, save->LoadDifficulty(), score->Score);
    // Set either way, so a badge left from an earlier run is hidden.
    if (platform::Object* badge = NewBest.get()) badge->set_active(beaten);
    Refresh();
}

void BestScoreLabel::Refresh() {
    Save_system* save = Save_system::instance.get();
    platform::UiText* label = txt_Best.get();
    if (!save || !label) return;
    label->text = "BEST " + std::to_string(best_score::Load(*save, save->LoadDifficulty()));
}
