#pragma once
// The scene: owns every object, runs the frame loop and the engine services the
// behaviours reach through it.
//
// One frame, in order: input; start hooks; physics ticks (each: physics-tick hooks,
// one physics step, its contacts); start hooks of behaviours created meanwhile;
// frame ticks; due delayed calls; routines; animations; late frame ticks; drawing;
// removals.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/delayed_calls.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/routine_scheduler.h"
#include "platform/scene_system.h"
#include "platform/time.h"

namespace platform {

namespace detail {
// A number for each class of scene system, given as it is first asked for: its place in every scene.
std::size_t next_system_slot();
template <class T>
std::size_t system_slot() {
    static const std::size_t slot = next_system_slot();
    return slot;
}
}  // namespace detail

struct SceneSettings {
    std::uint64_t seed = 1;
    PrefStore* prefs = nullptr;  // not owned; an in-memory store when null
};

class Scene final {
  public:
    explicit Scene(const SceneSettings& settings = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects. A new object is active; its behaviours are created (and activated)
    // when added, or at the end of the enclosing build.
    Object& create(std::string_view name, Object* parent = nullptr);
    Object& instantiate(const ObjectTemplate& recipe, Object& parent);
    Object& instantiate(const ObjectTemplate& recipe, Vec3 position, float rotation = 0,
                        Object* parent = nullptr);
    // Removal takes effect at the end of the frame (or after `delay` scaled seconds).
    void remove(Object& object, float delay = 0);
    // The same after `seconds` of real time: for what must go on while play is paused (a sound's object).
    void remove_after_real_seconds(Object& object, float seconds);

    // Groups creation: behaviours added inside see each other's fields set before
    // any of them is created. Scopes nest; the outermost one creates.
    class Build {
      public:
        explicit Build(Scene& scene);
        ~Build();
        Build(const Build&) = delete;
        Build& operator=(const Build&) = delete;

      private:
        Scene& scene_;
    };

    // Runs one frame of `real_seconds` of wall-clock time.
    void step(float real_seconds);

    // First behaviour of class T on an active object, in scene order.
    template <class T>
    T* find_first() const {
        for (Behaviour* b : behaviours_)
            if (b && b->object().active_in_scene() && !b->removing_)
                if (auto* found = b->template as<T>()) return found;
        return nullptr;
    }

    // The scene's one instance of an engine service (physics, animation, UI, ...),
    // made on first use. T is constructed from Scene&.
    template <class T>
    T& system() {
        // Asked for many times a frame: found by its class's number, not by a search.
        const std::size_t slot = detail::system_slot<T>();
        if (slot < system_slots_.size() && system_slots_[slot]) return static_cast<T&>(*system_slots_[slot]);
        auto made = std::make_unique<T>(*this);  // which may make others first
        T& system = *made;
        add_system(std::move(made), slot);
        return system;
    }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    PrefStore& prefs() { return *prefs_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayed_calls() { return delayed_; }
    std::size_t object_count() const { return objects_.size(); }
    // Objects made since the scene began, removed ones included.
    std::uint64_t objects_created() const { return next_creation_order_; }
    // Bumped whenever an object changes parent: a lookup through ancestors may cache on it.
    std::uint64_t reparent_count() const { return reparent_count_; }
    // Bumped whenever an object is renamed: with reparent_count(), what a lookup of objects by their
    // names may cache on.
    std::uint64_t rename_count() const { return rename_count_; }
    // Bumped whenever an object holding a UI component is removed, activated, deactivated or rescaled,
    // any object is reparented, or a UI component becomes live or stops being live: what the UI's layout
    // reads besides its rectangles' own fields.
    std::uint64_t hierarchy_changes() const { return hierarchy_changes_; }
    // The objects without a parent, in scene order; for walking the whole hierarchy (drawing).
    void roots(std::vector<Object*>& out) const;
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    // Called in the drawing phase of every frame (a backend's renderer).
    std::function<void(Scene&)> on_draw;
    // Called as every frame begins, its times set and its input not yet taken (a replay's recorder).
    std::function<void(Scene&)> on_frame_begin;

    // Scaled seconds not yet stepped by physics; a replay restores it with the clock.
    double physics_accumulator() const { return physics_accumulator_; }
    void set_physics_accumulator(double seconds) { physics_accumulator_ = seconds; }

  private:
    friend class Object;
    friend class Component;
    friend class Behaviour;

    void adopt(Component& component);
    void bring_up(Component& component);
    // A behaviour has just gone live: its start hook may be due, and the tick lists it left take it back.
    void came_live(Behaviour& behaviour);
    void refresh_activation(Object& object, bool active);
    void rejoin_roots(Object& object);
    void leave_roots(Object& object);
    static bool holds_ui_layout(const Object& object);
    void run_start_hooks();
    template <class Hook>
    void tick(std::uint8_t which, Hook hook);
    void add_system(std::unique_ptr<SceneSystem> system, std::size_t slot);
    template <class Fn>
    void for_each_system(std::uint8_t phase, Fn fn);
    void run_physics_ticks();
    void run_timed_removals();
    void run_removals();
    void destroy(Object& object);
    static void mark_removal_pending(Object& object);

    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<PrefStore> own_prefs_;
    PrefStore* prefs_;
    RoutineScheduler routines_{time_};
    DelayedCalls delayed_;

    std::vector<std::unique_ptr<Object>> objects_;
    // Removed objects' storage, made new objects again: their name and lists keep their room, so copies
    // of templates (a block, a sound, an effect) allocate no object once a few have come and gone.
    std::vector<std::unique_ptr<Object>> spare_objects_;
    std::uint64_t next_creation_order_ = 0;
    std::uint64_t reparent_count_ = 0;
    std::uint64_t rename_count_ = 0;
    std::uint64_t hierarchy_changes_ = 0;
    // The objects without a parent, in scene order, kept as objects are made, removed and reparented:
    // every frame draws them.
    std::vector<Object*> roots_;
    std::vector<Behaviour*> behaviours_;  // scene order
    std::uint64_t next_behaviour_order_ = 0;
    std::vector<Behaviour*> unstarted_;  // scene order too: what the start hooks look through
    // Whether one of unstarted_ may be live: else a pass of the start hooks would find nothing to start.
    bool start_due_ = false;
    // Per tick hook, in scene order: the behaviours not yet found to leave it alone, less those found
    // not live (they rejoin as they go live), which a tick walks instead of every behaviour.
    // [0] physics, [1] frame, [2] late frame.
    std::vector<Behaviour*> ticking_[3];
    // Where each list's walk is, while it runs: a behaviour rejoining its list then shifts it.
    struct Walk {
        std::size_t next = 0, end = 0;
        bool running = false;
    };
    Walk walks_[3];
    static std::size_t tick_slot(std::uint8_t which);
    std::vector<Component*> pending_create_;
    std::vector<Component*> spare_create_;  // the room of the last build's list, for the next
    int build_depth_ = 0;
    double physics_accumulator_ = 0;

    std::vector<std::unique_ptr<SceneSystem>> systems_;  // in the order they were made
    std::vector<SceneSystem*> system_slots_;             // by their classes' numbers
    // Per phase, in the order they were made: the systems not yet found to leave it alone.
    // [0] input, [1] physics step, [2] animation, [3] end of frame.
    std::vector<SceneSystem*> phase_systems_[4];

    struct TimedRemoval {
        Handle<Object> object;
        double due;
        bool real = false;  // due in unscaled time
    };
    std::vector<TimedRemoval> timed_removals_;
    std::vector<Handle<Object>> removals_;
    // Kept between frames so that removing objects allocates nothing once they have grown.
    std::vector<Handle<Object>> due_removals_;
    std::vector<Object*> doomed_;
};

}  // namespace platform
