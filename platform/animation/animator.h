#pragma once
// Runs an AnimatorController on its object: named triggers move it between states, the current
// state's clip poses the object and its descendants and fires events on the object's behaviours.
// Advanced by the scene's AnimationSystem while live, in scaled time unless asked otherwise.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/component.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/interned_name.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace platform {

class AnimationSystem;

class Animator final : public Component {
  public:
    // Replacing it starts the new one from its default state at the next update.
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;  // times every state's speed; negative counts as 0
    // Real seconds instead of scaled ones: keeps moving while the game is paused (a dialog's pulse).
    bool unscaled_time = false;

    // A trigger stays set until a transition consumes it or it is reset, also while the
    // animator is inactive; setting a set trigger again changes nothing.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool is_trigger_set(std::string_view name) const;

    // The current state; before the first update, the one the controller starts in. Empty
    // without a usable controller.
    std::string_view state() const;
    // Passes of the current state's clip played: 0.5 halfway through the first, 2.25 a quarter
    // into a looping clip's third; a played-through clip that holds reads 1.
    float normalized_time() const;

  protected:
    void on_created() override;

  private:
    friend class AnimationSystem;
    struct Transition {
        int from;  // -1: any state
        int to;
        NameId trigger;  // kNoName: none needed
        bool at_clip_end;
    };
    struct Target {
        Handle<Object> object;
        Handle<SpriteRenderer> renderer;
        std::size_t cursor = 0;  // where the last pose found the track's keys, at clip time sampled_at_
    };

    // Per state of the adopted controller, and one past the last, whose firsts end the last state's.
    struct StateEntry {
        std::size_t first_route = 0;     // its candidates: routes_[first_route] up to the next state's
        std::size_t first_target = 0;    // its clip's tracks' targets, then its sprite tracks', in targets_
        bool untriggered_route = false;  // one of its candidates waits for the clip's end alone
        // Its targets were all found, and the scene's counts of changes of parent and of names then:
        // while both stand and every target is still there, its paths lead to the same objects.
        bool bound = false;
        std::uint64_t reparents = 0, renames = 0;
    };

    // One update of seconds on the animator's clock, from the AnimationSystem.
    void advance(float seconds);
    bool adopt_controller();
    void enter(int state);
    void bind(int state);
    bool take_transition();
    void play(float seconds);
    void collect_events(float from, float to, bool from_inclusive);
    void apply_pose();
    void fire_events();
    Target resolve(const std::string& path, bool needs_renderer);
    void warn_once(std::string text);
    const AnimationClip* clip() const;

    Registration<Animator> registration_;
    std::vector<NameId> triggers_;

    // Built from the controller when it is adopted; the shared pointer keeps the names and
    // clips referred to here alive, whatever happens to `controller` meanwhile.
    std::shared_ptr<const AnimatorController> active_;
    std::vector<Transition> transitions_;
    // Each state's candidates in the order they are tried (any-state ones first).
    std::vector<Transition> routes_;
    std::vector<StateEntry> states_;
    std::vector<Target> targets_;  // every state's, found as it is first entered and kept while they hold

    int state_ = -1;
    float time_ = 0;           // seconds into the current pass
    std::int64_t passes_ = 0;  // looping passes completed
    bool entered_ = false;     // no update has played the state yet: events at 0 are still due
    float sampled_at_ = 0;     // the clip time of the current state's last pose
    struct DueEvent {
        const AnimationClip* clip;  // kept alive by active_
        const AnimationEvent* event;
    };
    std::vector<DueEvent> due_events_;  // found while playing, fired once the pose is set
    std::vector<std::string> warned_;
};

}  // namespace platform
