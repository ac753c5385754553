#pragma once
// Builds just enough canvas for UI tests: rectangles by anchor, a click counter, and fingers
// driven frame by frame.

#include <string>

#include "../scene_fixture.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace platform::testing {

struct RectSpec {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
};

inline UiRect& add_rect(Scene& scene, std::string name, const RectSpec& spec, Object* parent = nullptr) {
    UiRect& rect = scene.create(std::move(name), parent).add<UiRect>();
    rect.anchor_min = rect.anchor_max = spec.anchor;
    rect.pivot = spec.pivot;
    rect.position = spec.position;
    rect.size = spec.size;
    return rect;
}

struct Counter final : Behaviour {
    int count = 0;
    void hit() { ++count; }
};

// One finger, one event per frame, as a phone delivers them.
class Finger {
  public:
    explicit Finger(Scene& scene, int id = 0) : scene_(scene), id_(id) {}
    void down(Vec2 p) { send(TouchEventKind::down, p); }
    void move(Vec2 p) { send(TouchEventKind::move, p); }
    void up(Vec2 p) { send(TouchEventKind::up, p); }
    void hold() { scene_.step(kFrame); }

  private:
    void send(TouchEventKind kind, Vec2 p) {
        scene_.input().queue({kind, id_, p});
        scene_.step(kFrame);
    }
    Scene& scene_;
    int id_;
};

}  // namespace platform::testing
