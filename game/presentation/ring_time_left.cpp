/*
 * Turns the ring's fill into a clock text each late frame, rewriting the label only when the whole
 * second changes.
 */
#include "game/presentation/ring_time_left.h"

#include <cmath>
#include <cstdio>

#include "game/scoring/double_score_circle.h"
#include "game/scoring/score_controller.h"
#include "platform/ui/ui_text.h"

void RingTimeLeft::on_late_frame() {
    const DoubleScoreCircle* circle = ring.get();
    const ScoreController* score = ScoreController::instance.get();
    platform::UiText* text = label.get();
    if (!circle || !score || !text) return;
    // DoubleTime is in minutes: fill 0.5 of 1.5 gives 45, shown as 0:45. Rounding up keeps 0:00
    // for an empty ring.
    const int seconds = static_cast<int>(std::ceil(circle->fill() * score->DoubleTime * 60));
    if (seconds == Shown) return;
    Shown = seconds;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60, seconds % 60);
    text->text = buffer;
}
