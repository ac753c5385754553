/*
 * Copies a scene's input and clock into plain replay values, and turns these back into a host's
 * events or the scene's clock. It keeps no state of its own: the caller holds the last focus
 * between frames.
 */
#include "platform/replay/scene_tape.h"

#include "platform/app_events.h"
#include "platform/scene.h"

namespace platform::replay {

Frame frame_now(Scene& scene, bool& focus_wanted) {
    Frame frame;
    // Scene::step() has already clamped this delta, so the tape holds the time the scene really
    // used.
    frame.seconds = scene.time().unscaled_delta;
    const Input& input = scene.input();
    frame.touches.assign(input.queued().begin(), input.queued().end());
    frame.keys = input.queued_keys();
    const AppEvents& app = scene.system<AppEvents>();
    frame.pause = app.pause_pending();
    // Only a change counts: true then false is away, false then true is back. The old value is
    // replaced after both tests.
    frame.away = focus_wanted && !app.focus_wanted();
    frame.back = !focus_wanted && app.focus_wanted();
    focus_wanted = app.focus_wanted();
    return frame;
}

std::vector<TouchEvent> fingers_down(Scene& scene) {
    // Until the input is taken, its touches are the last frame's.
    std::vector<TouchEvent> down;
    for (const Touch& t : scene.input().touches())
        if (t.phase != TouchPhase::ended && t.phase != TouchPhase::cancelled)
            down.push_back({TouchEventKind::down, t.finger_id, t.position});
    return down;
}

std::vector<TouchEvent> held_over(Scene& scene) {
    const auto carried = scene.input().carried();
    return {carried.begin(), carried.end()};
}

Clock read_clock(Scene& scene) {
    // The accumulator decides which frame ticks next: with a 0.02 step, 0.015 left over and a
    // delta of 0.01 tick at once, but from zero they would not.
    return {scene.random().state(), scene.physics_accumulator(), scene.time().time,
            scene.time().unscaled_time};
}

void restore_clock(Scene& scene, const Clock& clock) {
    scene.random().set_state(clock.random);
    scene.set_physics_accumulator(clock.physics_accumulator);
    scene.time().time = clock.time;
    scene.time().unscaled_time = clock.unscaled_time;
}

void host_events(const Frame& frame, const std::vector<TouchEvent>& first, HostEvents& out) {
    out.clear();
    // Held-over touches came earlier, so they go first.
    out.touches = first;
    out.touches.insert(out.touches.end(), frame.touches.begin(), frame.touches.end());
    out.keys = frame.keys;
    out.pause = frame.pause;
    out.away = frame.away;
    out.back = frame.back;
}

}  // namespace platform::replay
