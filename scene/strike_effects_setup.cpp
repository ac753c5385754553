/*
 * Paints the blow's spark and fills one StrikeEffects with three prefabs: spark, dust and points.
 * A prefab here is a name with a function that dresses a bare object with something to draw and a
 * FadeOut that sets its life, fade and growth. The sprites and the points' plus sign are given to
 * PaintAhead first, so that they are prepared before a blow needs them. The three share a sorting
 * layer, where the dust has order 2, the spark 3 and the points 4.
 */
#include "scene/strike_effects_setup.h"

#include "game/presentation/fade_out.h"
#include "game/presentation/strike_effects.h"
#include "platform/draw/paint_ahead.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/scene.h"
#include "scene/art/painter.h"
#include "scene/art/sorting_layers.h"

namespace scene {

namespace {

using platform::Color;
using platform::Paint;

constexpr float kSpark = 0.9f;  // world units across

// A hot white star on a warm glow: the blow's flash, readable on any block's colour.
void paint_spark(platform::ShapeCanvas& c) {
    // Half the sprite's width in design units: with the centre at {r, r}, the glow's circle just
    // touches the edges of the square.
    const float r = kSpark * kWorldDesignUnits / 2;
    const platform::Vec2 mid{r, r};
    c.fill(platform::Circle{mid, r},
           Paint::radial(mid, r, Color{1, 0.85f, 0.45f, 0.7f}, Color{1, 0.6f, 0.2f, 0}));
    c.fill(platform::Star{mid, 8, r * 0.95f, r * 0.28f, 2, -90}, hex(0xffe28a));
    // Eight points stand 45 degrees apart, so turning this star by 22.5 (from -90 to -67.5) puts
    // its points between those of the larger one.
    c.fill(platform::Star{mid, 8, r * 0.62f, r * 0.2f, 2, -67.5f}, hex(0xfffbea));
    c.fill(platform::Circle{mid, r * 0.18f}, Color{1, 1, 1, 1});
}

}  // namespace

StrikeEffects& build_strike_effects(platform::Scene& scene, const platform::Sprite& dust) {
    StrikeEffects& effects = scene.create("StrikeEffects").add<StrikeEffects>();
    const platform::Sprite spark = painted({.name = "strike_spark", .size = {kSpark, kSpark}}, paint_spark);
    // Shared by the text prepared ahead and the prefab's own text: the two must agree in size and
    // font, or the preparation is for text that is not shown.
    constexpr float kPointsSize = 0.5f;  // world units
    platform::PaintAhead& ahead = scene.system<platform::PaintAhead>();
    ahead.world_sprite(spark);
    ahead.world_sprite(dust);
    ahead.world_text(platform::FontRole::title, kPointsSize, "+");
    // The sprite is captured by value because the function is kept in the effects and runs after
    // this one has returned.
    effects.SparkPrefab = {"Spark", [spark](platform::Object& root) {
                               auto& r = root.add<platform::SpriteRenderer>(spark);
                               r.sorting_layer = kEffectLayer;
                               r.order = 3;
                               FadeOut& fade = root.add<FadeOut>();
                               fade.Life = 0.2f;
                               fade.FadeFrom = 0.35f;
                               // With these scales the 0.9-unit star grows from 0.45 to about 1.13
                               // world units across.
                               fade.StartScale = 0.5f;
                               fade.EndScale = 1.25f;
                           }};
    effects.DustPrefab = {"Dust", [dust](platform::Object& root) {
                              auto& r = root.add<platform::SpriteRenderer>(dust);
                              r.sorting_layer = kEffectLayer;
                              r.order = 2;
                              // The tint is set on this renderer, so the sprite, which the caller
                              // uses elsewhere, keeps its own colours.
                              r.color = {0.96f, 0.9f, 0.8f, 0.85f};
                              FadeOut& fade = root.add<FadeOut>();
                              fade.Life = 0.45f;
                              fade.FadeFrom = 0.3f;
                              fade.StartScale = 0.35f;
                              fade.EndScale = 0.9f;
                          }};
    // No number is written here: whoever makes an object from this prefab has to set its text.
    effects.PointsPrefab = {"Points", [](platform::Object& root) {
                                auto& text = root.add<platform::WorldText>();
                                text.size = kPointsSize;
                                text.font = platform::FontRole::title;
                                text.sorting_layer = kEffectLayer;
                                text.order = 4;
                                FadeOut& fade = root.add<FadeOut>();
                                fade.Life = 0.8f;
                                fade.FadeFrom = 0.6f;
                                fade.Drift = {0, 0.9f, 0};
                                fade.StartScale = 0.7f;
                                fade.EndScale = 1.1f;
                            }};
    return effects;
}

}  // namespace scene
