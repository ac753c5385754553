#include "game/scoring/combo_prefab_handler.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/object.h"
#include "platform/ui/ui_text.h"

void ComboPrefab_Handler::on_start() {
    findAnimator();
}

void ComboPrefab_Handler::findAnimator() {
    if (platform::Animator* animator = object().get<platform::Animator>())
        ComboAnimator = platform::handle_of(*animator);
}

void ComboPrefab_Handler::setText(int ComboCount) {
    if (platform::UiText* label = txt_combo.get()) label->text = std::to_string(ComboCount);
}

void ComboPrefab_Handler::doCombo(int ComboCount) {
    setText(ComboCount);
    // A popup made earlier in this frame has not started yet; its bounce must not be lost.
    if (!started()) findAnimator();
    if (platform::Animator* animator = ComboAnimator.get()) animator->set_trigger("Combo");
}
