/*
 * Builds a scene in which scoring can run and be observed without the real game assets. The
 * constructor creates the objects and points the controller's handles at them, and the popup
 * template lets the controller make combo popups under the combo container. Tests then drive the
 * score controller and read the outcome from the label, from the first popup, or from the sounds
 * the base scene has recorded as started.
 */
#pragma once
// The sound scene plus a score controller with its label, combo container and popup template.

#include <string>
#include <vector>

#include "game/scoring/combo_prefab_handler.h"
#include "game/scoring/score_controller.h"
#include "platform/animation/animator.h"
#include "platform/ui/ui_text.h"
#include "tests/game/audio/sound_fixture.h"

namespace score_testing {

struct ScoreScene : sound_testing::SoundScene {
    ScoreScene() {
        // Lives until the constructor returns, so all the creating and wiring below happens within
        // its lifetime.
        platform::Scene::Build build(scene);
        holder = &scene.create("score holder");
        label = &scene.create("score", holder).add<platform::UiText>("0000000");
        combo_container = &scene.create("combo");
        score = &scene.create("score controller").add<ScoreController>();
        score->ScoreHolder = holder->handle();
        score->txt_Score = platform::handle_of(*label);
        score->ComboComponent = combo_container->handle();
        score->ComboPrefab = {"ComboPopup", [](platform::Object& root) {
                                  root.add<platform::Animator>();
                                  auto& handler = root.add<ComboPrefab_Handler>();
                                  auto& text = root.scene().create("number", &root).add<platform::UiText>();
                                  // The number text is the root's first child, which is where
                                  // popup_text() looks for it.
                                  handler.txt_combo = platform::handle_of(text);
                              }};
    }
    // The instance is static and outlives this scene, so it is cleared here or the next test would
    // start with a stale one.
    ~ScoreScene() { ScoreController::instance.reset(); }

    // The popup's number, or "" without a popup.
    std::string popup_text() const {
        platform::Object* popup = combo_container->child(0);
        if (!popup) return "";
        return popup->child(0)->get<platform::UiText>()->text;
    }
    bool popup_bounced() const {
        platform::Object* popup = combo_container->child(0);
        return popup && popup->get<platform::Animator>()->is_trigger_set("Combo");
    }
    // Pitches of the "Combo" sounds alone, in the order they were started.
    std::vector<float> combo_pitches() const {
        std::vector<float> pitches;
        for (const auto& s : started)
            if (s.clip == "Combo") pitches.push_back(s.pitch);
        return pitches;
    }

    platform::Object* holder = nullptr;
    platform::UiText* label = nullptr;
    platform::Object* combo_container = nullptr;
    ScoreController* score = nullptr;
};

}  // namespace score_testing
