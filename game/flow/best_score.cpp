#include "game/flow/best_score.h"

#include "game/scoring/score_controller.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/ui_text.h"

namespace best_score {

std::string Key(Save_system::DifficultyLevel level) {
    const char* name = difficultyName(level);
    return std::string("BestScore_") + (name ? name : difficultyName(Save_system::DifficultyLevel::Easy));
}

int Load(const platform::PrefStore& prefs, Save_system::DifficultyLevel level) {
    return prefs.get_int(Key(level), 0);
}

bool Record(platform::PrefStore& prefs, Save_system::DifficultyLevel level, int score) {
    if (score <= Load(prefs, level)) return false;
    prefs.set_int(Key(level), score);
    prefs.flush();
    return true;
}

}  // namespace best_score

void BestScoreLabel::on_activated() {
    Save_system* save = Save_system::instance.get();
    const ScoreController* score = ScoreController::instance.get();
    bool beaten = false;
    if (RecordRunScore && save && score)
        beaten = best_score::Record(scene().prefs(), save->LoadDifficulty(), score->Score);
    if (platform::Object* badge = NewBest.get()) badge->set_active(beaten);
    Refresh();
}

void BestScoreLabel::Refresh() {
    Save_system* save = Save_system::instance.get();
    platform::UiText* label = txt_Best.get();
    if (!save || !label) return;
    label->text = "BEST " + std::to_string(best_score::Load(scene().prefs(), save->LoadDifficulty()));
}
