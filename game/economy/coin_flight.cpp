/*
 * Creates a short burst of coin images under this object and lets each one fly by itself. Send
 * measures both ends on the screen, converts them to this object's units and gives them to each
 * coin with a staggered wait. From then on the coin's own behaviour moves, fades and removes it.
 */
#include "game/economy/coin_flight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/comfort/comfort_settings.h"
#include "platform/scene.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace {

constexpr int kCoins = 5;
constexpr float kFlight = 0.45f;  // real seconds, for each coin
constexpr float kStagger = 0.06f;

// One coin on its way: an arc from start to end, begun after its stagger.
class FlyingCoin final : public platform::Behaviour {
  public:
    platform::Vec2 start, end;
    float wait = 0;

  protected:
    void on_frame() override {
        age_ += time().unscaled_delta;
        // Held at 0 during the wait and capped at 1: the fifth coin waits 0.24 s and lands at 0.69
        // s.
        const float t = std::clamp((age_ - wait) / kFlight, 0.0f, 1.0f);
        // Fast at first, then slowing: at half the time the coin has covered 0.75 of the way.
        const float eased = 1 - (1 - t) * (1 - t);
        platform::UiRect* rect = object().get<platform::UiRect>();
        if (!rect) return;
        // The sine lifts the coin by 140 units at mid-flight and by practically nothing at the
        // ends, so the arc still meets start and end.
        rect->position = start + (end - start) * eased + platform::Vec2{0, 140 * std::sin(t * 3.14159f)};
        if (platform::UiImage* image = object().get<platform::UiImage>())
            image->color.a = age_ < wait ? 0 : 1 - 0.6f * t * t;
        if (t >= 1) scene().remove(object());
    }

  private:
    float age_ = 0;
};

platform::Vec2 centre_in(const platform::Object& o, const platform::Object& space) {
    const platform::UiRect* rect = o.get<platform::UiRect>();
    const platform::UiRect* frame = space.get<platform::UiRect>();
    if (!rect || !frame) return {0, 0};
    return rect->screen_rect().centre() - frame->screen_rect().centre();
}

}  // namespace

void CoinFlight::Send(const platform::Object& target) {
    const ComfortSettings* comfort = ComfortSettings::instance.get();
    platform::Object* balance = from.get();
    if (!balance || (comfort && comfort->ReduceMotion())) return;
    const platform::UiRect* frame = object().get<platform::UiRect>();
    // Screen pixels per unit of this object: a 540-unit frame drawn 1080 pixels wide gives 2, so
    // offsets are halved below.
    const float scale = frame && frame->size.x > 0 ? frame->screen_rect().size().x / frame->size.x : 1;
    // Guards the divisions by scale that follow.
    if (scale <= 0) return;
    const platform::Vec2 start = centre_in(*balance, object()) * (1 / scale);
    const platform::Vec2 end = centre_in(target, object()) * (1 / scale);
    for (int i = 0; i < kCoins; ++i) {
        platform::Object& o = scene().create("FlyingCoin" + std::to_string(i), &object());
        platform::UiRect& rect = o.add<platform::UiRect>();
        // Centred anchors and pivot make position an offset from the parent's middle, which is
        // where centre_in measures from.
        rect.anchor_min = rect.anchor_max = rect.pivot = {0.5f, 0.5f};
        rect.position = start;
        rect.size = size;
        platform::UiImage& image = o.add<platform::UiImage>(coin);
        image.color.a = 0;
        FlyingCoin& flying = o.add<FlyingCoin>();
        flying.start = start;
        flying.end = end;
        flying.wait = kStagger * static_cast<float>(i);
    }
}
