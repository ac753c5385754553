// The run's figures laid out on phones of every shape, in both layouts: the score, hearts, pause
// control, combo badge, best-run badge and pennant, the items and a knife's warning sign each keep to
// their own box, and the score's digits stay inside their backdrop.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/hazards/flying_knife_generator.h"
#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/rect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "tests/platform/text/font_fixture.h"
#include "tests/scene/game_run.h"

namespace {

using platform::Rect;
using scene_testing::GameRun;
using scene_testing::RunSettings;

struct Box {
    std::string name;
    Rect rect;  // screen pixels
};

bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect ui_box(const platform::Object& o) {
    return o.get<platform::UiRect>()->screen_rect();
}

Rect united(const Rect& a, const Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// A sprite's picture at rest (a pulse aside), on the screen.
Rect world_box(platform::Scene& scene, const platform::Object& o) {
    const platform::SpriteArt& art = *o.get<platform::SpriteRenderer>()->sprite;
    const platform::Vec3 at = o.position();
    const platform::Vec3 min{at.x - art.size.x * art.pivot.x, at.y - art.size.y * art.pivot.y, at.z};
    const platform::Camera& camera = *platform::Camera::main_camera(scene);
    const platform::Vec2 a = camera.world_to_screen(min);
    const platform::Vec2 b = camera.world_to_screen(min + platform::Vec3{art.size.x, art.size.y, 0});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

constexpr float kSignInset = 0.5f;  // world units from the screen edge to a warning sign's middle

void expect_apart(const std::vector<Box>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect)) << boxes[i].name << " and " << boxes[j].name;
}

TEST(HudLayout, TheRunsFiguresKeepApartOnEveryShapeInBothLayouts) {
    const struct {
        const char* ratio;
        int width, height;
    } screens[] = {{"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:21", 1080, 2520}, {"3:4", 1440, 1920}};
    for (const auto& s : screens)
        for (const bool left_handed : {false, true}) {
            SCOPED_TRACE(std::string(s.ratio) + (left_handed ? " left-handed" : " right-handed"));
            // The level's deepest run ended three blocks down: four blocks in, the pennant has just been
            // passed, its badge is up under the score and the combo badge shows 4. The items are owned.
            const RunSettings settings{.width = s.width,
                                       .height = s.height,
                                       .stored = {{"DIFFICULTY", 3},
                                                  {"BestBlocks_Impossible", 3},
                                                  {"LeftHanded", left_handed ? 1 : 0},
                                                  {"Potion", 1},
                                                  {"ScoreBooster", 1},
                                                  {"BoostStarter", 1}}};
            GameRun run("press Btn_Play\nbot 4\nframes 20\n", settings);  // the camera at rest again
            run.run_to_end();
            platform::Scene& scene = run.scene();
            const scene::GameScene& p = run.parts;
            const GameManager& manager = *p.flow.manager;
            const platform::Object& score = *p.score->ScoreHolder;
            const platform::Object& combo = *p.score->ComboComponent;
            ASSERT_EQ(combo.child_count(), 1u) << "the combo badge shows";
            const platform::Object& popup = *combo.child(0);
            const platform::Object* badge = p.best_run->Badge.get();
            ASSERT_TRUE(badge && badge->active_in_scene()) << "the best-run badge shows";
            const platform::Object* pennant = p.best_run->Marker.get();
            ASSERT_TRUE(pennant && pennant->active_in_scene());
            const platform::Object* pause = manager.Cookies->parent()->find_child("Btn_Pause");

            std::vector<Box> boxes = {
                {"score", ui_box(score)},
                {"hearts", ui_box(p.hearts->object())},
                {"pause", ui_box(*pause)},
                {"combo", united(ui_box(popup), ui_box(*popup.find_child("Caption")))},
                {"best-run badge", ui_box(*badge)},
                {"pennant", world_box(scene, *pennant)},
                {"potion", ui_box(*manager.Potion)},
                {"score booster", ui_box(*manager.Cookies)},
                {"boost starter", ui_box(*manager.Booster)},
            };
            expect_apart(boxes);

            // Seven digits, the most a run scores, inside the backdrop's straight part.
            const platform::Object& digits = *score.find_child("txt_Score");
            const platform::UiText& text = *digits.get<platform::UiText>();
            const float pixels = text.size * scene.system<platform::Canvas>().scale();
            const float width = 7 * platform::testing::shipped_font("title").advance('0', pixels);
            EXPECT_LE(width, ui_box(digits).size().x);
            const Rect pill = ui_box(score);
            EXPECT_LE(ui_box(digits).size().x, pill.size().x - pill.size().y / 2)
                << "a quarter of the pill's height from either round end";

            // A warning sign at any height the knives come in at, on either side, keeps clear of them all.
            FlyingKnifeGenerator& knives = *p.knives;
            platform::Object& camera = *knives.CameraObject;
            const float half_width = platform::Camera::main_camera(scene)->visible_half_height() *
                                     static_cast<float>(s.width) / static_cast<float>(s.height);
            for (const float side : {-1.0f, 1.0f})
                for (int step = 0; step <= 20; ++step) {
                    const float y = camera.position().y + 5.5f * static_cast<float>(step) / 20;
                    const platform::Vec3 at{camera.position().x + side * (half_width - kSignInset), y, 0};
                    platform::Object& sign = scene.instantiate(knives.WarningPrefab, at, 0, &camera);
                    scene.step(1.0f / 60);
                    std::vector<Box> with_sign = boxes;
                    with_sign.push_back(
                        {"warning sign at " + std::to_string(y) + (side < 0 ? " left" : " right"),
                         world_box(scene, *sign.find_child("Sign"))});
                    expect_apart(with_sign);
                    scene.remove(sign);
                }
        }
}

TEST(HudLayout, TheSpikesBarSpansAWindowOfAnyWidth) {
    for (const int width : {1080, 1440, 2560, 3840}) {
        SCOPED_TRACE(width);
        GameRun run("press Btn_Play\nframes 2\n", {.width = width, .height = 1080});
        run.run_to_end();
        platform::Object& spike = run.parts.spike->object();
        float left = 0, right = 0;
        std::vector<platform::SpriteRenderer*> pictures;
        spike.get_all_in_children(pictures);
        for (const platform::SpriteRenderer* r : pictures) {
            if (r->sprite != spike.get<platform::SpriteRenderer>()->sprite) continue;  // the glow
            const platform::Rect box = world_box(run.scene(), r->object());
            left = left == 0 ? box.min.x : std::min(left, box.min.x);
            right = std::max(right, box.max.x);
        }
        EXPECT_LE(left, 0);
        EXPECT_GE(right, static_cast<float>(width));
    }
}

}  // namespace
