/*
 * Each scoring event lengthens the combo, adds the multiplied amount to Score at once and starts a
 * routine that walks the label up to it over the following frames. The label is also where a
 * count-up starts from: it reads back the number last written. Writes are held until the late
 * frame tick, while on_frame ends a chain whose time has run out.
 */
#include "game/scoring/score_controller.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/character/charactor_control.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/instance.h"
#include "game/live_object.h"
#include "game/scoring/combo_milestones.h"
#include "game/scoring/combo_prefab_handler.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/ui_text.h"

namespace {
constexpr float kComboPitchStep = 0.05f;  // added pitch per combo, up to kComboPitchTop
// Combo 17 gives 17 * 0.05 = 0.85 and 18 would give 0.9, the cap, so the ramp ends without a jump.
constexpr int kComboPitchTop = 17;
constexpr float kComboPitchCap = 0.9f;

// As printf's "%07d" writes it (a sign counts in the seven), without its cost: a count-up writes the
// label every frame.
std::string_view sevenDigits(int value, char (&out)[16]) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const char* first = value < 0 ? digits + 1 : digits;
    char* at = out;
    if (value < 0) *at++ = '-';
    // For -42 the width starts at 3 (sign and two digits), four zeros follow the sign and the
    // result is "-000042".
    for (auto width = end - first + (at - out); width < 7; ++width) *at++ = '0';
    at = std::copy(first, end, at);
    // The view points into the caller's buffer, which must outlive its use.
    return {out, static_cast<std::size_t>(at - out)};
}

// Without a character this is false, and the count-up runs at its usual pace.
bool characterDead() {
    CharactorControl* character = CharactorControl::instance.get();
    return character && character->PlayerDeath;
}
}  // namespace

void ScoreController::on_created() {
    publishInstance(instance, *this);
}

void ScoreController::on_removed() {
    withdrawInstance(instance, *this);
}

void ScoreController::on_start() {
    ResetScoreAndCombo();
}

// The time is tested before it is added to, so the chain ends on the frame after the one that
// reaches the limit.
void ScoreController::on_frame() {
    if (!CheckCombo) return;
    if (WaitForComboTime < setComboTime) {
        WaitForComboTime += time().delta;
    } else {
        ComboCancel();
        CheckCombo = false;
    }
}

void ScoreController::on_late_frame() {
    showScoreLabel();
    // Lets writeScoreLabel tell that a later write in this frame has missed the tick.
    shownInFrame_ = time().frame;
}

void ScoreController::on_deactivated() {
    showScoreLabel();
}

// The combo rises before the sum, so a hit counts at its new length: three hits of 10 without a
// booster add 10, 20 and 30. The first hit only starts the chain, with no popup or sound.
void ScoreController::ScoreIncrease(int amount) {
    if (Combo != 0) {
        ComboIncrease();
    } else {
        WaitForComboTime = 0;
        Combo = 1;
        CheckCombo = true;
    }
    // Kept within the label's integer: a wrapped sum would be a negative score.
    const std::int64_t sum = std::int64_t{Score} + std::int64_t{amount} * Combo * CookiesValue;
    Score = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
    // Each count-up compares with the current Score as it goes, so those started earlier also head
    // for the new total.
    start_routine(ScoreCount());
}

bool ScoreController::comboPopupExists() const {
    // A popup removed earlier in this frame is still a child until the frame ends: the handle decides.
    return liveObject(P_Combo) != nullptr;
}

void ScoreController::ComboIncrease() {
    // At the maximum the timer still restarts and the popup still bounces, but rose is false, so
    // the milestone is not celebrated again on every further hit.
    const bool rose = Combo < MaximumCombo;
    if (rose) Combo += 1;
    WaitForComboTime = 0;
    CheckCombo = true;

    if (comboPopupExists()) {
        if (auto* handler = P_Combo->get<ComboPrefab_Handler>()) handler->doCombo(Combo);
    } else if (platform::Object* container = ComboComponent.get()) {
        platform::Object& popup = scene().instantiate(ComboPrefab, *container);
        P_Combo = popup.handle();
        if (auto* handler = popup.get<ComboPrefab_Handler>()) handler->setText(Combo);
    }

    if (SoundControl* sound = SoundControl::instance.get())
        // A milestone reached plays the combo's fanfare of that rank, under the same name and pitch.
        sound->PlaySound(sound_name::kCombo,
                         Combo <= kComboPitchTop ? Combo * kComboPitchStep : kComboPitchCap,
                         rose ? comboMilestone(Combo) : 0);

    CheckMaxCombo();
}

void ScoreController::ComboCancel() {
    WaitForComboTime = 0;
    Combo = 0;
    if (comboPopupExists()) scene().remove(*P_Combo);
    P_Combo.reset();
}

// Counted first, so the generator's check includes this block.
void ScoreController::BlockIncrease() {
    BlockCount += 1;
    if (FlyingKnifeGenerator* knives = FlyingKnifeGenerator::instance.get())
        knives->FlyingKnifeSpawnCheck(BlockCount);
}

void ScoreController::CheckMaxCombo() {
    if (Combo >= MaxCombo) MaxCombo = Combo;
}

void ScoreController::ResetScoreAndCombo() {
    const platform::Object* holder = ScoreHolder.get();
    if (holder && holder->active_in_scene()) {
        Score = 0;
        writeScoreLabel(0);
    }
    ComboCancel();
    MaxCombo = 0;
    BlockCount = 0;
    // This also sets CookiesValue back to 1, so a running booster does not carry over the reset.
    DoubleScore_Cancel();
}

void ScoreController::writeScoreLabel(int value) {
    labelNumber_ = value;
    labelPending_ = true;
    // Without a late frame tick still to come in this frame, the label must show it now.
    if (!live() || !started() || shownInFrame_ == time().frame) showScoreLabel();
}

void ScoreController::showScoreLabel() {
    if (!labelPending_) return;
    labelPending_ = false;
    if (platform::UiText* label = txt_Score.get()) {
        char text[16];
        label->text = sevenDigits(labelNumber_, text);
    }
}

bool ScoreController::readScoreLabel(int& value) const {
    const platform::UiText* label = txt_Score.get();
    if (!label) return false;
    // While a number is pending the text is behind, and a count-up starting from it would step
    // back.
    if (labelPending_) {
        value = labelNumber_;
        return true;
    }
    std::string_view text = label->text;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus but no leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12a" parses as 12 without an error but stops before the end.
    return error == std::errc() && stop == end;
}

platform::Routine ScoreController::ScoreCount() {
    int CurrentScore = 0;
    // Anything but a whole decimal number (or one too large) stops the count-up here.
    if (!readScoreLabel(CurrentScore)) co_return;
    // Score is read anew each round: a reset to 0 ends a count-up, a higher score prolongs it.
    while (CurrentScore < Score) {
        if (characterDead()) {
            writeScoreLabel(Score);
            co_await platform::next_frame();
            co_return;
        }
        const std::int64_t difference = std::int64_t{Score} - CurrentScore;
        // A gap of 2500 closes in 15 steps of 100, 90 of 10 and 100 of 1; each step is at most the
        // gap, so the label never overshoots.
        CurrentScore += difference > 1000 ? 100 : (difference > 100 ? 10 : 1);
        writeScoreLabel(CurrentScore);
        co_await platform::next_frame();
    }
}
