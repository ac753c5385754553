#include "game/scoring/double_score_circle.h"

#include <algorithm>

#include "game/live_object.h"
#include "game/scoring/score_controller.h"
#include "platform/scene.h"
#include "platform/ui/ui_image.h"

namespace {
constexpr float kSecondsPerMinute = 60;
}  // namespace

void DoubleScoreCircle::on_start() {
    Reset();
}

void DoubleScoreCircle::Reset() {
    if (platform::UiImage* image = Circle.get()) image->fill_amount = 1;
    if (const ScoreController* score = ScoreController::instance.get()) CountDownTime = score->DoubleTime;
    StartCountDown = true;
}

float DoubleScoreCircle::fill() const {
    const platform::UiImage* image = Circle.get();
    return image ? image->fill_amount : 0;
}

bool DoubleScoreCircle::isLiveRing() const {
    const ScoreController* score = ScoreController::instance.get();
    return score && liveObject(score->Temp_doublescore) == &object();
}

void DoubleScoreCircle::on_frame() {
    // A ring replaced by a newer one is on its way out: it must not end its successor's double score.
    if (!isLiveRing()) return;
    if (StartCountDown && CountDownTime > Temp_Countdown) {
        platform::UiImage* image = Circle.get();
        if (image && image->fill_amount > 0)
            image->fill_amount =
                std::max(0.0f, image->fill_amount - time().delta / (CountDownTime * kSecondsPerMinute));
        else
            StartCountDown = false;
        return;
    }
    // Cancelling removes the live ring, this one: nothing is left to remove twice.
    ScoreController::instance->DoubleScore_Cancel();
}
