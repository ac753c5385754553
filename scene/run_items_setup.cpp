#include "scene/run_items_setup.h"

#include <algorithm>
#include <vector>

#include "game/economy/boost_control.h"
#include "game/presentation/particle_destroy.h"
#include "game/presentation/ring_time_left.h"
#include "game/scoring/double_score_circle.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "scene/art/sorting_layers.h"
#include "scene/ui_build.h"

namespace scene {

namespace {

// Where the burst starts, taken as local to the character (whose position is between its feet); the
// potion then drops it 1.8 units, to the middle of the body.
constexpr platform::Vec3 kBurstStart{0, 2.4f, -0.2f};
constexpr float kBurstSeconds = 0.9f;  // scaled
constexpr float kBurstRise = 0.8f;     // world units over its life

// Swells, rises and fades over its life on scaled time; ParticleDestroy removes it at the end.
class HealthBurst final : public platform::Behaviour {
  protected:
    void on_start() override {
        start_ = object().local_position();
        object().get_all_in_children(sprites_);
    }
    void on_frame() override {
        age_ += time().delta;
        const float t = std::clamp(age_ / kBurstSeconds, 0.0f, 1.0f);
        const float swell = t < 0.25f ? 0.6f + 1.8f * t : 1.05f - 0.15f * (t - 0.25f);
        object().set_local_scale({swell, swell, 1});
        object().set_local_position({start_.x, start_.y + kBurstRise * t, start_.z});
        for (platform::SpriteRenderer* s : sprites_) s->color.a = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
    }

  private:
    platform::Vec3 start_{};
    float age_ = 0;
    std::vector<platform::SpriteRenderer*> sprites_;  // its own children: they go with it
};

}  // namespace

// A gold ring draining along a dark groove, a gold disc with "x2" on its side and the time left on a
// plate at its foot: what the ring stands for still reads when the last booster's control has gone.
platform::ObjectTemplate double_score_ring(const ItemSprites& art) {
    return {"DoubleScoreRing", [art](platform::Object& root) {
                platform::Scene& scene = root.scene();
                add_fill(root);
                root.add<platform::UiImage>(art.ring_track);
                platform::Object& gold = scene.create("Ring", &root);
                add_fill(gold);
                platform::UiImage& image = gold.add<platform::UiImage>(art.ring);
                image.fill_method = platform::FillMethod::radial;
                DoubleScoreCircle& circle = root.add<DoubleScoreCircle>();
                circle.Circle = platform::handle_of(image);
                platform::Object& badge = scene.create("x2", &root);
                add_rect(badge, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, kRingBadge);
                badge.add<platform::UiImage>(art.ring_badge);
                platform::Object& mark = scene.create("Text", &badge);
                add_rect(mark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 70});
                add_text(mark, "x2", 58, platform::FontRole::title).color = {0.42f, 0.16f, 0.02f, 1};
                platform::Object& plate = scene.create("TimeLeft", &root);
                add_rect(plate, {0.5f, 0}, {0.5f, 0.5f}, {0, 4}, kTimePlate);
                plate.add<platform::UiImage>(art.time_plate);
                platform::Object& time = scene.create("Text", &plate);
                add_rect(time, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 3}, {kTimePlate.x - 20, kTimePlate.y - 14});
                platform::UiText& seconds = add_text(time, "2:00", 40, platform::FontRole::title);
                RingTimeLeft& left = root.add<RingTimeLeft>();
                left.ring = platform::handle_of(circle);
                left.label = platform::handle_of(seconds);
            }};
}

platform::ObjectTemplate health_burst(const ItemSprites& art) {
    return {"HealthBurst", [burst = art.health_burst, spark = art.spark](platform::Object& root) {
                root.set_local_position(kBurstStart);
                platform::SpriteRenderer& heart = root.add<platform::SpriteRenderer>();
                heart.sprite = burst;
                heart.sorting_layer = kEffectLayer;
                const platform::Vec3 sparks[] = {{-0.55f, 0.35f, 0}, {0.6f, 0.15f, 0}, {0.1f, 0.7f, 0}};
                for (const platform::Vec3& at : sparks) {
                    platform::Object& s = root.scene().create("Spark", &root);
                    s.set_local_position(at);
                    platform::SpriteRenderer& r = s.add<platform::SpriteRenderer>();
                    r.sprite = spark;
                    r.sorting_layer = kEffectLayer;
                    r.order = 1;
                }
                root.add<HealthBurst>();
                root.add<ParticleDestroy>().DestroyDelay = kBurstSeconds;
            }};
}

void wire_run_items(platform::Scene& scene, GameManager& manager, CharactorControl& character,
                    ScoreController& score, platform::Object* banner, const ItemSprites& art) {
    character.MinBoost = kMinBoost;
    character.MaxBoost = kMaxBoost;
    character.HealthPrefab = health_burst(art);

    platform::Object* cookies = manager.Cookies.get();
    platform::Object* booster = manager.Booster.get();
    platform::Object* potion = manager.Potion.get();
    if (!cookies || !booster || !potion) return;
    cookies->require<platform::Button>().on_click.add(score, &ScoreController::Item_DoubleScore);
    potion->require<platform::Button>().on_click.add(character, &CharactorControl::Charactor_Health);
    BoostControl& boost = booster->add<BoostControl>();
    boost.character = platform::handle_of(character);
    if (banner) boost.banner = banner->handle();
    booster->require<platform::Button>().on_click.add(boost, &BoostControl::Press);

    // Beside the score booster's control, not under it: the last booster hides the control while its
    // ring still runs. It takes no touches, so the control stays pressable through it.
    platform::Object& ring_parent = scene.create("DoubleScorePosition", cookies->parent());
    const platform::UiRect* under = cookies->get<platform::UiRect>();
    platform::UiRect& rect = ring_parent.add<platform::UiRect>();
    rect.anchor_min = under->anchor_min;
    rect.anchor_max = under->anchor_max;
    rect.pivot = under->pivot;
    rect.position = under->position;
    rect.size = kRingSize;
    score.DoubleScorePosition = ring_parent.handle();
    score.DoubleScorePrefab = double_score_ring(art);
}

}  // namespace scene
