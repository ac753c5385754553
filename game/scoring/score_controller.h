#pragma once
// The run's score, combo, best combo and knocked-out block count. Every scoring event goes through
// ScoreIncrease; the combo lapses after setComboTime of scaled time without one, and the score label
// counts up towards the score a step per frame.

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/routine.h"

namespace platform {
class UiText;
}

class ScoreController final : public platform::Behaviour {
  public:
    int CookiesValue = 1;  // score multiplier: 2 while double score runs
    int Score = 0;
    int MaxCombo = 0;
    int BlockCount = 0;
    int MaximumCombo = 99;
    int Combo = 0;  // 0: no chain running
    bool CheckCombo = false;
    float setComboTime = 1;  // scaled seconds between scoring events that keep a chain alive
    float WaitForComboTime = 0;

    platform::Handle<platform::Object> ScoreHolder;  // the score is only reset while it is active
    platform::Handle<platform::UiText> txt_Score;
    platform::Handle<platform::Object> ComboComponent;  // holds the combo popup and nothing else
    platform::ObjectTemplate ComboPrefab;               // carries ComboPrefab_Handler

    // Double score (item_double_score.cpp).
    float DoubleTime = 2;                                    // minutes of scaled time
    platform::Handle<platform::Object> DoubleScorePosition;  // the ring's parent
    platform::ObjectTemplate DoubleScorePrefab;              // the ring; carries DoubleScoreCircle
    platform::Handle<platform::Object> Temp_doublescore;     // the live ring, if it still exists

  private:
    platform::Handle<platform::Object> P_Combo;

  public:
    static inline platform::Handle<ScoreController> instance;

    void ScoreIncrease(int amount);
    void ComboIncrease();
    void ComboCancel();
    void BlockIncrease();
    void CheckMaxCombo();
    void ResetScoreAndCombo();
    void Item_DoubleScore();
    void DoubleScore_Cancel();

  protected:
    void on_created() override;
    void on_removed() override;
    void on_start() override;
    void on_frame() override;
    void on_late_frame() override;
    void on_deactivated() override;

  private:
    platform::Routine ScoreCount();
    bool comboPopupExists() const;
    void writeScoreLabel(int value);
    bool readScoreLabel(int& value) const;
    void showScoreLabel();

    // Every count-up writes the label each frame; only the last writer of a frame is seen, so the
    // number is kept here and formatted once, at the late frame tick (or at once after it).
    int labelNumber_ = 0;
    bool labelPending_ = false;
    std::uint64_t shownInFrame_ = 0;
};
