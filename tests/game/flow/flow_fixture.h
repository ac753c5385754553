/*
 * Builds the connected set of objects that the flow and shop tests act on. Starting values go into
 * the store first; the constructor then makes the components and gives the manager handles to the
 * dialogs, screens and controls it works with. Tests act through the raw pointers, move time with
 * frame() and read the outcome from the components or from the store's recorded saves. Several
 * components are also reached through static instances, which the destructor clears so that one
 * scene leaves nothing to the next.
 */
#pragma once
// The game flow's pieces on a bare scene: the store, the game manager, the wallet with its label, the
// score controller, a character without a body and the three dialogs, each with only the labels and
// controls it drives. Time is stepped by hand.

#include <string>
#include <vector>

#include "game/character/charactor_control.h"
#include "game/economy/coin_handler.h"
#include "game/flow/game_manager.h"
#include "game/flow/option_controller.h"
#include "game/flow/revive_dialog.h"
#include "game/flow/total_score_dialog.h"
#include "game/input/swipe_detector.h"
#include "game/persistence/save_system.h"
#include "game/scoring/score_controller.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/platform/scene_fixture.h"

namespace flow_testing {

using platform::Object;

// Keeps each state a flush wrote out, so that a test sees how many saves an action took and what each
// held.
struct SavingStore final : platform::PrefStore {
    // Oldest first, so back() is the latest. A test that counts saves should note the size before
    // its action, as earlier steps may have added some.
    std::vector<platform::PrefValues> saves;
    // Stores a copy of all values at that moment, so later writes to the store leave the recorded
    // states unchanged. The base class's save is not called.
    void save() override { saves.push_back(values()); }
};

struct FlowScene {
    explicit FlowScene(std::initializer_list<std::pair<const char*, int>> stored = {}) {
        // Comes before any component is made, so that whatever a component reads as it wakes or
        // starts is already the test's value.
        for (const auto& [key, value] : stored) store.set_int(key, value);
        platform::Scene::Build build(scene);
        save = &scene.create("save").add<Save_system>();
        manager = &scene.create("manager").add<GameManager>();
        Object& wallet_object = scene.create("wallet");
        wallet = &wallet_object.add<Coin_Handler>();
        // The label begins with a text that is no number, so a wallet that never filled it can be
        // told from one showing 0.
        wallet->txt_coin = platform::handle_of(wallet_object.add<platform::UiText>("?"));
        score = &scene.create("score").add<ScoreController>();
        detector = &scene.create("detector").add<SwipeDetector>();
        character = &scene.create("hero").add<CharactorControl>();
        manager->Charactor = platform::handle_of(*character);
        manager->ScoreControl = platform::handle_of(*score);
        manager->swipeDetector = platform::handle_of(*detector);

        // Made hidden, like the dialogs and the three controls further down, so that a test which
        // finds one of them shown knows that the flow showed it.
        black = &scene.create("black");
        black->set_active(false);
        manager->BlackScreen = black->handle();

        Object& revive_object = scene.create("revive");
        revive = &revive_object.add<ReviveDialog>();
        revive->txt_CountDown =
            platform::handle_of(scene.create("count", &revive_object).add<platform::UiText>());
        revive->Ring = platform::handle_of(scene.create("ring", &revive_object).add<platform::UiImage>());
        // Hidden only after its label and ring are connected. The manager's handle leads to the
        // object itself and so can be used to show it later.
        revive_object.set_active(false);
        manager->Dialog_Revive = revive_object.handle();

        Object& result_object = scene.create("result");
        result = &result_object.add<TotalScore_Dialog>();
        result->txt_Score = text(result_object, "txt_Score");
        result->txt_MaxCombo = text(result_object, "txt_MaxCombo");
        result->txt_Money = text(result_object, "txt_Money");
        // These three are bare objects without a button component: a test can see whether they are
        // shown, but has nothing on them to press.
        result->Btn_DoubleMoney = scene.create("Btn_DoubleMoney", &result_object).handle();
        result->Btn_MainMenu = scene.create("Btn_MainMenu", &result_object).handle();
        result->Btn_Retry = scene.create("Btn_Retry", &result_object).handle();
        result_object.set_active(false);
        manager->Dialog_TotalScore = result_object.handle();

        menu = &scene.create("menu");
        // The menu and the run screen both stay active, unlike the dialogs. A test that needs the
        // menu closed has to hide it first.
        manager->MainMenu = {menu->handle()};
        entry0 = &scene.create("entry 0", menu);
        entry1 = &scene.create("entry 1", menu);
        manager->DiffcultyPanel = {entry0->handle(), entry1->handle()};
        run = &scene.create("run screen");
        manager->Gameplay = {run->handle()};
        for (const char* name : {"Cookies", "Booster", "Potion"}) {
            Object& control = scene.create(name, run);
            control.set_active(false);
        }
        // Finds the controls made in the loop above by name, so the names in both places must stay
        // the same.
        manager->Cookies = run->find_child("Cookies")->handle();
        manager->Booster = run->find_child("Booster")->handle();
        manager->Potion = run->find_child("Potion")->handle();
    }
    // The body runs before the members are destroyed, so each instance is cleared while the scene
    // and its components still exist.
    ~FlowScene() {
        Save_system::instance.reset();
        GameManager::instance.reset();
        Coin_Handler::Instance.reset();
        ScoreController::instance.reset();
        SwipeDetector::instance.reset();
        CharactorControl::instance.reset();
    }

    // Adds a new child with an empty label under the parent and returns a handle to the label, not
    // to the child object.
    platform::Handle<platform::UiText> text(Object& parent, const std::string& name) {
        return platform::handle_of(scene.create(name, &parent).add<platform::UiText>());
    }
    void frame(float seconds = platform::testing::kFrame) { scene.step(seconds); }
    bool shown(const Object* o) const { return o->active_in_scene(); }

    // Must stay above the scene, which holds its address: members are destroyed in reverse order,
    // so the scene goes first and never outlives its store.
    SavingStore store;
    platform::Scene scene{platform::SceneSettings{.prefs = &store}};
    // This pointer and those below lead to objects owned by the scene. They own nothing, and are
    // null only until the constructor's body has filled them.
    Save_system* save = nullptr;
    GameManager* manager = nullptr;
    Coin_Handler* wallet = nullptr;
    ScoreController* score = nullptr;
    SwipeDetector* detector = nullptr;
    CharactorControl* character = nullptr;
    ReviveDialog* revive = nullptr;
    TotalScore_Dialog* result = nullptr;
    Object* black = nullptr;
    Object* menu = nullptr;
    Object* entry0 = nullptr;
    Object* entry1 = nullptr;
    Object* run = nullptr;
};

}  // namespace flow_testing
