/*
 * Plays the states of an animator controller on an object: each advance picks the state, moves its
 * clip's time on, writes the sampled pose to the objects the tracks name and then calls the
 * methods of the events passed. A new controller is first flattened by adopt_controller into
 * routes_ and targets_, of which each state owns a slice that states_ marks out. Entering a state
 * finds its track targets, so the pose and the transitions work from indices and handles instead
 * of names. Events are gathered while time moves but called last, because a method may change the
 * object or the animator.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/animation/animation_system.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace platform {

namespace {

// A looping clip far shorter than a frame would otherwise fire its events thousands of times.
constexpr int kMaxPassesPerUpdate = 1000;

// The first match wins, so of two states with the same name the later one cannot be reached by
// name.
int find_state(const AnimatorController& c, std::string_view name) {
    for (std::size_t i = 0; i < c.states.size(); ++i)
        if (c.states[i].name == name) return static_cast<int>(i);
    return -1;
}

// An unknown default falls back to the first state, as an empty one does.
int default_state_of(const AnimatorController& c) {
    if (c.states.empty()) return -1;
    return std::max(0, find_state(c, c.default_state));
}

// Bit for bit: a value written again as it is changes nothing, and a zero keeps its sign.
bool same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Writes one component and keeps the others as they are now, so separate tracks for x and y add up
// to one position.
void set_property(Object& o, const Handle<SpriteRenderer>& renderer, AnimatedProperty property, float v) {
    const Vec3 p = o.local_position();
    const Vec3 s = o.local_scale();
    // A missing renderer was warned about when the clip was entered.
    switch (property) {
        case AnimatedProperty::position_x:
            if (!same(p.x, v)) o.set_local_position({v, p.y, p.z});
            return;
        case AnimatedProperty::position_y:
            if (!same(p.y, v)) o.set_local_position({p.x, v, p.z});
            return;
        case AnimatedProperty::position_z:
            if (!same(p.z, v)) o.set_local_position({p.x, p.y, v});
            return;
        case AnimatedProperty::rotation:
            if (!same(o.local_rotation(), v)) o.set_local_rotation(v);
            return;
        case AnimatedProperty::scale_x:
            if (!same(s.x, v)) o.set_local_scale({v, s.y, s.z});
            return;
        case AnimatedProperty::scale_y:
            if (!same(s.y, v)) o.set_local_scale({s.x, v, s.z});
            return;
        case AnimatedProperty::color_r:
            if (SpriteRenderer* r = renderer.get()) r->color.r = v;
            return;
        case AnimatedProperty::color_g:
            if (SpriteRenderer* r = renderer.get()) r->color.g = v;
            return;
        case AnimatedProperty::color_b:
            if (SpriteRenderer* r = renderer.get()) r->color.b = v;
            return;
        case AnimatedProperty::color_a:
            if (SpriteRenderer* r = renderer.get()) r->color.a = v;
            return;
        case AnimatedProperty::active:
            return o.set_active(v >= 0.5f);
    }
}

// Relies on the four colour values standing together in AnimatedProperty, from color_r to color_a.
bool is_colour(AnimatedProperty property) {
    return property >= AnimatedProperty::color_r && property <= AnimatedProperty::color_a;
}

}  // namespace

void Animator::on_created() {
    registration_.join(scene().system<AnimationSystem>().animators_, *this);
    // The controller is taken up on the first advance, often a frame later: the room its states need
    // is made now, with the object, so that a frame that makes nothing does not allocate for it.
    if (!controller) return;
    std::size_t targets = 0, events = 0;
    for (const AnimatorState& state : controller->states)
        if (const AnimationClip* c = state.clip.get()) {
            // Targets are summed, since each state keeps its own slice, while events take only the
            // largest clip's count, since the list is emptied in every advance that fills it.
            targets += c->tracks.size() + c->sprite_tracks.size();
            events = std::max(events, c->events.size());
        }
    const std::size_t states = controller->states.size();
    transitions_.reserve(controller->transitions.size());
    // The upper bound: a transition from any state is copied into each state's routes, so 3 of
    // them over 4 states make 12.
    routes_.reserve(controller->transitions.size() * states);
    states_.reserve(states + 1);
    // Named now, so that the first strike's trigger neither interns its name nor grows the list.
    for (const AnimatorTransition& t : controller->transitions)
        if (!t.trigger.empty()) intern(t.trigger);
    triggers_.reserve(controller->transitions.size());
    targets_.reserve(targets);
    due_events_.reserve(events);
}

// A trigger stays set until a transition uses it up or it is reset, and setting it twice counts
// once. Taking up a new controller does not clear it.
void Animator::set_trigger(std::string_view name) {
    const NameId id = intern(name);
    if (std::find(triggers_.begin(), triggers_.end(), id) == triggers_.end()) triggers_.push_back(id);
}

void Animator::reset_trigger(std::string_view name) {
    // A name never interned was never set.
    if (const NameId id = interned(name); id != kNoName) std::erase(triggers_, id);
}

bool Animator::is_trigger_set(std::string_view name) const {
    const NameId id = interned(name);
    return id != kNoName && std::find(triggers_.begin(), triggers_.end(), id) != triggers_.end();
}

std::string_view Animator::state() const {
    // A controller assigned but not yet taken up answers with the state it will start in.
    if (controller != active_) {
        int first = controller ? default_state_of(*controller) : -1;
        return first < 0 ? std::string_view() : std::string_view(controller->states[first].name);
    }
    return state_ < 0 ? std::string_view() : std::string_view(active_->states[state_].name);
}

const AnimationClip* Animator::clip() const {
    return state_ < 0 ? nullptr : active_->states[state_].clip.get();
}

float Animator::normalized_time() const {
    if (controller != active_ || state_ < 0) return 0;
    const AnimationClip* c = clip();
    // With no length to measure, a state counts as unfinished until it has been played once and as
    // finished from then on. Without this, a route waiting for the clip's end would leave before
    // the state's events at 0 were collected.
    if (!c || c->length <= 0) return entered_ ? 0.0f : 1.0f;
    // Whole passes count too: 3 passes and 0.5 s into a clip of 2 s give 3.25.
    if (c->loop) return static_cast<float>(passes_) + time_ / c->length;
    return time_ / c->length;
}

void Animator::advance(float seconds) {
    if (controller != active_ && !adopt_controller()) return;
    if (state_ < 0) return;
    // A state without a clip, played already and with no trigger set to leave by, has nothing to do:
    // the resting block in a column, the badge waiting for a combo.
    if (!entered_ && !clip() && triggers_.empty() &&
        !states_[static_cast<std::size_t>(state_)].untriggered_route)
        return;

    // Checked before time moves, so that a trigger set since the last frame acts at once, and
    // again after it, so that a clip ending in this step hands over in the same frame. The state
    // entered second is posed at its time 0, and time left over is dropped: a 1 s clip at 0.9 s
    // given 0.3 s loses 0.2 s.
    take_transition();
    const AnimatorState& s = active_->states[state_];
    // The two speeds multiply, and a negative one counts as 0: clips never run backwards.
    play(seconds * std::max(0.0f, speed) * std::max(0.0f, s.speed));
    take_transition();
    apply_pose();
    fire_events();
}

bool Animator::adopt_controller() {
    // Set before anything can fail, so that an empty controller is not taken up again each frame;
    // state_ stays at -1 and advance stops there.
    active_ = controller;
    transitions_.clear();
    state_ = -1;
    if (!active_) return false;
    const AnimatorController& c = *active_;
    auto where = [&] { return "Animator on '" + object().name() + "': "; };
    if (c.states.empty()) {
        warn_once(where() + "its controller has no states");
        return false;
    }
    for (std::size_t i = 0; i < c.states.size(); ++i)
        if (find_state(c, c.states[i].name) != static_cast<int>(i))
            warn_once(where() + "two states are named '" + c.states[i].name + "'; the first is used");
    if (!c.default_state.empty() && find_state(c, c.default_state) < 0)
        warn_once(where() + "no default state '" + c.default_state + "'; starting in '" + c.states[0].name +
                  "'");

    // Any-state transitions first, then per-state ones, each in list order.
    for (bool any : {true, false})
        for (const AnimatorTransition& t : c.transitions) {
            if (t.from.empty() != any) continue;
            const int from = any ? -1 : find_state(c, t.from);
            const int to = find_state(c, t.to);
            if ((!any && from < 0) || to < 0) {
                warn_once(where() + "transition '" + t.from + "' -> '" + t.to + "' names a missing state");
                continue;
            }
            // Such a transition has no condition at all and would be taken at every check.
            if (t.trigger.empty() && !t.at_clip_end) {
                warn_once(where() + "transition '" + t.from + "' -> '" + t.to +
                          "' needs a trigger or the clip's end");
                continue;
            }
            transitions_.push_back(
                {from, to, t.trigger.empty() ? kNoName : intern(t.trigger), t.at_clip_end});
        }
    routes_.clear();
    states_.clear();
    std::size_t targets = 0;
    // Routes of state s run from its first_route up to that of s + 1. With two states, one
    // any-state transition and one from state 1, the starts are 0 and 1 and the closing entry
    // holds 3. The order of transitions_ is kept, and as the first route that fits is taken,
    // any-state ones win.
    for (int s = 0; s < static_cast<int>(c.states.size()); ++s) {
        StateEntry entry{routes_.size(), targets};
        for (const Transition& t : transitions_)
            if (t.from < 0 || t.from == s) {
                routes_.push_back(t);
                entry.untriggered_route = entry.untriggered_route || t.trigger == kNoName;
            }
        if (const AnimationClip* clip = c.states[s].clip.get())
            targets += clip->tracks.size() + clip->sprite_tracks.size();
        states_.push_back(entry);
    }
    // The closing entry lets the last state find the end of its routes in the same way as the
    // others.
    states_.push_back({routes_.size(), targets});
    targets_.assign(targets, {});
    // Comes last because entering binds the clip, which reads states_ and writes into targets_.
    enter(default_state_of(c));
    return true;
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    passes_ = 0;
    // Until play clears it, this marks a state not yet played, whose events at time 0 are still
    // due.
    entered_ = true;
    sampled_at_ = 0;
    if (clip()) bind(state);
}

// Finds the targets of the state's tracks by their paths, unless those found when it was last entered
// still stand.
void Animator::bind(int state) {
    StateEntry& entry = states_[static_cast<std::size_t>(state)];
    const AnimationClip& c = *clip();
    Target* targets = targets_.data() + entry.first_target;
    const Scene& s = scene();
    const std::size_t tracks = c.tracks.size(), all = tracks + c.sprite_tracks.size();
    // One index covers both lists, property tracks first: with 3 of them, 3 is the first sprite
    // track.
    auto needs_renderer = [&](std::size_t i) { return i >= tracks || is_colour(c.tracks[i].property); };
    auto found = [&](std::size_t i) {
        return needs_renderer(i) ? static_cast<bool>(targets[i].renderer)
                                 : static_cast<bool>(targets[i].object);
    };
    for (std::size_t i = 0; i < all; ++i) targets[i].cursor = 0;
    // Paths go by names and parents, so a rename or a move anywhere in the scene makes the old
    // targets doubtful. The handles are tested as well, as a target may have gone without either
    // count changing.
    if (entry.bound && entry.reparents == s.reparent_count() && entry.renames == s.rename_count()) {
        std::size_t i = 0;
        while (i < all && found(i)) ++i;
        if (i == all) return;
    }
    entry.bound = true;
    for (std::size_t i = 0; i < all; ++i) {
        targets[i] =
            resolve(i < tracks ? c.tracks[i].path : c.sprite_tracks[i - tracks].path, needs_renderer(i));
        // One missing target leaves the state unbound, so its paths are searched again at the next
        // entry.
        entry.bound = entry.bound && found(i);
    }
    entry.reparents = s.reparent_count();
    entry.renames = s.rename_count();
}

bool Animator::take_transition() {
    const auto s = static_cast<std::size_t>(state_);
    // With no trigger set, only a route that waits for the clip's end alone can be taken.
    if (triggers_.empty() && !states_[s].untriggered_route) return false;
    for (std::size_t i = states_[s].first_route; i < states_[s + 1].first_route; ++i) {
        const Transition& t = routes_[i];
        auto trigger = triggers_.end();
        if (t.trigger != kNoName) {
            trigger = std::find(triggers_.begin(), triggers_.end(), t.trigger);
            if (trigger == triggers_.end()) continue;
        }
        // Asked only where a route waits for it: most states have none.
        if (t.at_clip_end && !(normalized_time() >= 1)) continue;
        // Used up only once the whole route fits: a trigger that also waits for the clip's end
        // stays set until then. Other triggers are left alone.
        if (trigger != triggers_.end()) triggers_.erase(trigger);
        enter(t.to);
        return true;
    }
    return false;
}

void Animator::play(float seconds) {
    const AnimationClip* c = clip();
    bool from_start = entered_;
    entered_ = false;
    if (!c) return;
    if (c->length <= 0) {
        if (from_start) collect_events(0, 0, true);
        return;
    }
    float end = time_ + seconds;
    if (!c->loop) {
        // Once the end is reached, later steps cover the empty span from length to length, so the
        // last events do not fire again.
        end = std::min(end, c->length);
        collect_events(time_, end, from_start);
        time_ = end;
        return;
    }
    // Each pass crossed fires its events once; a new pass fires those at 0 as it begins.
    int passes = 0;
    // For a 1 s clip at 0.8 s given 1.5 s, end is 2.3: the spans are 0.8 to 1, 0 to 1 and 0 to
    // 0.3, and two passes are counted.
    while (end >= c->length) {
        collect_events(time_, c->length, from_start);
        end -= c->length;
        time_ = 0;
        from_start = true;
        ++passes_;
        if (++passes == kMaxPassesPerUpdate) {
            // The passes beyond the limit are skipped: they fire no events and are not added to
            // passes_.
            end = std::fmod(end, c->length);
            break;
        }
    }
    collect_events(time_, end, from_start);
    time_ = end;
}

void Animator::collect_events(float from, float to, bool from_inclusive) {
    // The start is left out unless a pass begins there, so an event on the border of two steps
    // fires once.
    for (const AnimationEvent& e : clip()->events)
        if ((from_inclusive ? e.time >= from : e.time > from) && e.time <= to)
            due_events_.push_back({clip(), &e});
}

void Animator::apply_pose() {
    const AnimationClip* c = clip();
    if (!c) return;
    Target* targets = targets_.data() + states_[static_cast<std::size_t>(state_)].first_target;
    const std::size_t tracks = c->tracks.size();
    // The cursors hold for this time unless the clip went back since (a loop's new pass).
    if (!(time_ >= sampled_at_))
        for (std::size_t i = 0; i < tracks + c->sprite_tracks.size(); ++i) targets[i].cursor = 0;
    sampled_at_ = time_;
    for (std::size_t i = 0; i < tracks; ++i) {
        const PropertyTrack& track = c->tracks[i];
        Object* o = targets[i].object.get();
        if (!o || track.keys.empty()) continue;
        set_property(*o, targets[i].renderer, track.property, sample(track, time_, targets[i].cursor));
    }
    for (std::size_t i = 0; i < c->sprite_tracks.size(); ++i) {
        const SpriteTrack& track = c->sprite_tracks[i];
        if (SpriteRenderer* r = targets[tracks + i].renderer.get(); r && !track.keys.empty())
            r->sprite = sample(track, time_, targets[tracks + i].cursor);
    }
}

void Animator::fire_events() {
    const auto& components = object().components();
    for (const DueEvent& due : due_events_) {
        // The events left over are dropped by the clear below, not kept for a later frame.
        if (!live()) break;  // an event deactivated the object or disabled the animator
        bool received = false;
        // Index loop: a method may add components.
        for (std::size_t i = 0; i < components.size(); ++i)
            if (auto* b = components[i]->as<Behaviour>(); b && b->call(due.event->method)) received = true;
        if (!received)
            warn_once("Animation event '" + due.event->method + "' of clip '" + due.clip->name + "' on '" +
                      object().name() + "' has no receiver");
    }
    due_events_.clear();
}

Animator::Target Animator::resolve(const std::string& path, bool needs_renderer) {
    Object* o = &object();
    for (std::size_t start = 0; o && start < path.size();) {
        // The last name has no slash after it, so the end of the path stands in. "Arm/Hand" gives
        // "Arm", then "Hand"; an empty path skips the loop and means the animator's own object.
        std::size_t slash = std::min(path.find('/', start), path.size());
        o = o->find_child(std::string_view(path).substr(start, slash - start));
        start = slash + 1;
    }
    auto where = [&] {
        return "Animator on '" + object().name() + "': clip '" + clip()->name + "' finds no ";
    };
    if (!o) {
        warn_once(where() + "'" + path + "'");
        return {};
    }
    // The object is returned even when its renderer is missing; bind then counts the target as not
    // found, and colour writes to it do nothing.
    Target t{o->handle(), {}};
    if (needs_renderer) {
        if (SpriteRenderer* r = o->get<SpriteRenderer>())
            t.renderer = handle_of(*r);
        else
            warn_once(where() + "sprite renderer on '" + path + "'");
    }
    return t;
}

void Animator::warn_once(std::string text) {
    // The whole text is the key, so the same problem met at each entry or event is logged once per
    // animator.
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
    log::warning(text);
    warned_.push_back(std::move(text));
}

}  // namespace platform
