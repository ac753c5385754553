/*
 * Switches between the panel with the chosen level and the panel with the choices, and fills both
 * from the store. Choose passes the level to the block controller before Refresh reads it back, so
 * the menu shows what is stored rather than what was pressed.
 */
#include "game/flow/difficulty_menu.h"

#include "game/blocks/block_controller.h"
#include "platform/ui/ui_text.h"

std::string difficulty_name(Save_system::DifficultyLevel level) {
    const char* name = difficultyName(level);
    return name ? name : std::to_string(static_cast<int>(level));
}

void DifficultyMenu::on_activated() {
    Refresh();
}

void DifficultyMenu::OpenChoice() {
    if (platform::Object* o = current.get()) o->set_active(false);
    if (platform::Object* o = choice.get()) o->set_active(true);
    Refresh();
}

void DifficultyMenu::Choose(int level) {
    if (BlockController* column = BlockController::instance.get()) column->ChangeDif(level);
    if (platform::Object* o = choice.get()) o->set_active(false);
    if (platform::Object* o = current.get()) o->set_active(true);
    Refresh();
}

void DifficultyMenu::Refresh() {
    Save_system* save = Save_system::instance.get();
    // Without a store the labels and marks stay as they were.
    if (!save) return;
    const Save_system::DifficultyLevel chosen = save->LoadDifficulty();
    if (platform::UiText* label = txt_level.get()) label->text = difficulty_name(chosen);
    // The index in the list is the level's number: a stored 2 ticks the third mark and clears the
    // others.
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (platform::Object* mark = marks[i].get())
            mark->set_active(static_cast<int>(i) == static_cast<int>(chosen));
    for (std::size_t i = 0; i < bests.size(); ++i)
        if (platform::UiText* label = bests[i].get())
            label->text = "BEST " + std::to_string(best_score::Load(
                                        *save, static_cast<Save_system::DifficultyLevel>(i)));
    if (BestScoreLabel* label = best.get()) label->Refresh();
}
