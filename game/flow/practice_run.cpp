/*
 * Runs a practice column by changing the shared column, knife generator and quiet behaviours for
 * its length and putting them back afterwards. Start makes the changes and then starts an ordinary
 * run; on_frame keeps the spike and items hidden until End, or a return to the menu, leads to
 * Finish. The behaviour is enabled only while practising.
 */
#include "game/flow/practice_run.h"

#include "game/blocks/block_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/menu_screen.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/spike_handler.h"
#include "game/instance.h"

namespace {

void Hide(const platform::Handle<platform::Object>& handle) {
    if (platform::Object* o = handle.get(); o && o->active_self()) o->set_active(false);
}

}  // namespace

void PracticeRun::on_created() {
    publishInstance(instance, *this);
    set_enabled(false);
}

void PracticeRun::on_removed() {
    withdrawInstance(instance, *this);
}

void PracticeRun::Start(const BlockList& entry) {
    GameManager* manager = GameManager::instance.get();
    BlockController* column = BlockController::instance.get();
    // A second Start during practice must do nothing: it would save the zeroed knife period as the
    // one to put back.
    if (practicing_ || entry.PracticeBlock.empty() || !manager || !column) return;
    practicing_ = true;
    name_ = entry.name;
    kinds_ = entry.kinds;
    column->PracticeBlock = entry.PracticeBlock;
    if (FlyingKnifeGenerator* knives = FlyingKnifeGenerator::instance.get()) {
        knife_period_ = knives->MinimunRandomKnife;
        knives->MinimunRandomKnife = 0;  // never arms
    }
    for (const auto& handle : quiet)
        if (platform::Behaviour* b = handle.get()) b->set_enabled(false);
    if (MenuScreen* list = catalogue.get()) list->Close();
    manager->PlayGame();
    if (platform::Object* end = Btn_PracticeEnd.get()) end->set_active(true);
    // Done at once for what PlayGame has just brought up, rather than waiting for the first tick.
    KeepQuiet();
    set_enabled(true);
}

void PracticeRun::End() {
    if (!practicing_) return;
    // The run is left for the menu before Finish, so the column and knives change back only once
    // it is over.
    if (GameManager* manager = GameManager::instance.get()) manager->MainMenuGame();
    Finish();
    if (MenuScreen* list = catalogue.get()) list->Open();
}

void PracticeRun::on_frame() {
    const GameManager* manager = GameManager::instance.get();
    // The first menu object stands for the whole menu; its being active means the run was left
    // without End.
    const bool on_menu = manager && !manager->MainMenu.empty() && manager->MainMenu.front() &&
                         manager->MainMenu.front()->active_self();
    if (on_menu) {
        Finish();  // left through the pause dialog
        return;
    }
    KeepQuiet();
}

void PracticeRun::KeepQuiet() {
    if (Spike_Handler* spike = Spike_Handler::instance.get(); spike && spike->object().active_self())
        spike->HideSpike();
    // The list holds pointers because an initializer list of the handles themselves would copy
    // them.
    if (const GameManager* manager = GameManager::instance.get())
        for (const auto* item : {&manager->Cookies, &manager->Booster, &manager->Potion}) Hide(*item);
}

// Undoes what Start changed, and must stay its mirror: anything Start switches off has to be
// restored here, as both ways out of practice pass through it. The name and kinds are left as they
// were, so they still describe the last practice.
void PracticeRun::Finish() {
    practicing_ = false;
    set_enabled(false);
    if (BlockController* column = BlockController::instance.get()) column->PracticeBlock.clear();
    if (FlyingKnifeGenerator* knives = FlyingKnifeGenerator::instance.get())
        knives->MinimunRandomKnife = knife_period_;
    for (const auto& handle : quiet)
        if (platform::Behaviour* b = handle.get()) b->set_enabled(true);
    Hide(Btn_PracticeEnd);
}
