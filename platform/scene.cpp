#include "platform/scene.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "platform/storage_reuse.h"

namespace platform {

namespace {
// Parents come before their children: A with children B and C, and D under B, gives A, B, D, C.
// Appends to out, so the caller clears it.
void collect_subtree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0; i < root.child_count(); ++i) collect_subtree(*root.child(i), out);
}
}  // namespace

// Only what the UI's layout reads moves it: an object made holds nothing yet, and its UI components
// count as they go live.
bool Scene::holds_ui_layout(const Object& o) {
    return std::any_of(o.components_.begin(), o.components_.end(),
                       [](const auto& c) { return c->shapes_ui_layout(); });
}

// Room for the removals of a busy frame, so that the lists kept for them do not grow during play.
constexpr std::size_t kRemovalRoom = 64;
// Removed objects whose storage is kept for new ones: a busy frame's worth.
constexpr std::size_t kSpareObjects = 64;

Scene::Scene(const SceneSettings& settings) : random_(settings.seed), prefs_(settings.prefs) {
    removals_.reserve(kRemovalRoom);
    due_removals_.reserve(kRemovalRoom);
    doomed_.reserve(kRemovalRoom);
    spare_objects_.reserve(kSpareObjects);
    if (!prefs_) {
        own_prefs_ = std::make_unique<PrefStore>();
        prefs_ = own_prefs_.get();
    }
}

Scene::~Scene() {
    // Routines may hold references into objects: end them first, without hooks.
    // Objects go before the systems their components are registered with.
    routines_.stop_all();
    behaviours_.clear();
    unstarted_.clear();
    for (auto& list : ticking_) list.clear();
    objects_.clear();
    spare_objects_.clear();
    for (auto& list : phase_systems_) list.clear();
    system_slots_.clear();
    systems_.clear();
}

Scene::Build::Build(Scene& scene) : scene_(scene) {
    ++scene_.build_depth_;
}

Scene::Build::~Build() {
    if (--scene_.build_depth_ > 0) return;
    // A creation hook may build again: it then fills a list of its own.
    std::vector<Component*> created;
    created.swap(scene_.pending_create_);
    scene_.pending_create_.swap(scene_.spare_create_);
    for (Component* c : created) scene_.bring_up(*c);
    created.clear();
    scene_.spare_create_ = std::move(created);
}

Object& Scene::create(std::string_view name, Object* parent) {
    std::unique_ptr<Object> owned;
    if (spare_objects_.empty()) {
        owned.reset(new Object(*this, std::string(name)));
    } else {
        owned = std::move(spare_objects_.back());
        spare_objects_.pop_back();
        owned->renew(name);
    }
    Object& object = *owned;
    object.scene_index_ = objects_.size();
    object.creation_order_ = next_creation_order_++;
    objects_.push_back(std::move(owned));
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.removal_pending_ = parent->removal_pending_;
    } else {
        roots_.push_back(&object);  // made last, so last in scene order
    }
    object.active_in_scene_ = parent == nullptr || parent->active_in_scene_;
    return object;
}

Object& Scene::instantiate(const ObjectTemplate& recipe, Object& parent) {
    Build build(*this);
    Object& root = create(recipe.name, &parent);
    if (recipe.build) recipe.build(root);
    return root;
}

Object& Scene::instantiate(const ObjectTemplate& recipe, Vec3 position, float rotation, Object* parent) {
    Build build(*this);
    Object& root = create(recipe.name, parent);
    if (recipe.build) recipe.build(root);
    // Overrides what the recipe set, yet comes before the Build scope ends, so creation hooks
    // already see this placement.
    root.set_position(position);
    root.set_rotation(rotation);
    return root;
}

void Scene::adopt(Component& component) {
    if (auto* b = component.as<Behaviour>()) {
        b->scene_order_ = next_behaviour_order_++;
        behaviours_.push_back(b);
        unstarted_.push_back(b);
        start_due_ = true;
        for (auto& list : ticking_) list.push_back(b);
    }
    if (build_depth_ > 0)
        pending_create_.push_back(&component);
    else
        bring_up(component);
}

void Scene::bring_up(Component& component) {
    component.created_ = true;
    component.on_created();
    component.refresh_live();
}

void Scene::came_live(Behaviour& b) {
    if (!b.started_) start_due_ = true;
    if (b.asleep_ticks_ == 0) return;
    for (std::uint8_t which : {Behaviour::kPhysicsTick, Behaviour::kFrameTick, Behaviour::kLateFrameTick}) {
        if (!(b.asleep_ticks_ & which)) continue;
        const std::size_t slot = tick_slot(which);
        std::vector<Behaviour*>& list = ticking_[slot];
        const auto at =
            std::lower_bound(list.begin(), list.end(), b.scene_order_,
                             [](const Behaviour* x, std::uint64_t order) { return x->scene_order_ < order; });
        const auto index = static_cast<std::size_t>(at - list.begin());
        list.insert(at, &b);
        // A walk under way meets it where it would have met it in the whole list: behind the walk it was
        // passed already, ahead of it it is still to come. It left the list after an earlier walk, so it
        // is older than whatever this walk's hooks made (past the walk's end).
        Walk& walk = walks_[slot];
        if (!walk.running) continue;
        if (index <= walk.end) ++walk.end;
        if (index <= walk.next) ++walk.next;
    }
    b.asleep_ticks_ = 0;
}

void Scene::refresh_activation(Object& object, bool active) {
    if (object.active_in_scene_ == active) return;
    object.active_in_scene_ = active;
    if (holds_ui_layout(object)) ++hierarchy_changes_;
    if (!active) routines_.stop_owned_by(object);
    // Index loops: hooks may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->refresh_live();
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        Object& child = *object.children_[i];
        refresh_activation(child, object.active_in_scene_ && child.active_self_);
    }
}

void Scene::roots(std::vector<Object*>& out) const {
    out.assign(roots_.begin(), roots_.end());
}

void Scene::rejoin_roots(Object& object) {
    const auto at = std::lower_bound(
        roots_.begin(), roots_.end(), &object,
        [](const Object* a, const Object* b) { return a->creation_order_ < b->creation_order_; });
    roots_.insert(at, &object);
}

void Scene::leave_roots(Object& object) {
    roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
}

void Scene::remove(Object& object, float delay) {
    if (delay > 0) {
        // Not marked as pending until it falls due; the handle lets the entry lapse if the object
        // goes earlier.
        timed_removals_.push_back({object.handle(), time_.time + delay});
        return;
    }
    // The flag alone does not prove the object is queued, since descendants of a queued object
    // carry it too. Testing it first spares an unmarked object the search.
    if (object.removal_pending_ &&
        std::find(removals_.begin(), removals_.end(), object.handle()) != removals_.end())
        return;
    mark_removal_pending(object);
    removals_.push_back(object.handle());
}

void Scene::mark_removal_pending(Object& object) {
    object.removal_pending_ = true;
    for (Object* child : object.children_) mark_removal_pending(*child);
}

void Scene::remove_after_real_seconds(Object& object, float seconds) {
    if (seconds > 0)
        timed_removals_.push_back({object.handle(), time_.unscaled_time + seconds, true});
    else
        remove(object);
}

void Scene::step(float real_seconds) {
    ++time_.frame;
    float real = std::max(0.0f, real_seconds);
    time_.unscaled_delta = std::min(real, Time::kMaxFrameSeconds);
    time_.delta = time_.unscaled_delta * std::max(0.0f, time_.time_scale);
    time_.time += time_.delta;
    time_.unscaled_time += time_.unscaled_delta;
    if (on_frame_begin) on_frame_begin(*this);

    input_.begin_frame();
    for_each_system(SceneSystem::kInputPhase, [](SceneSystem& s) { s.input_phase(); });
    run_start_hooks();
    run_physics_ticks();
    run_start_hooks();
    tick(Behaviour::kFrameTick, [](Behaviour& b) { b.on_frame(); });
    delayed_.run_due(time_.time, time_.unscaled_time, time_.frame);
    run_timed_removals();
    routines_.resume_due();
    for_each_system(SceneSystem::kAnimationPhase,
                    [this](SceneSystem& s) { s.animation_phase(time_.delta, time_.unscaled_delta); });
    tick(Behaviour::kLateFrameTick, [](Behaviour& b) { b.on_late_frame(); });
    if (on_draw) on_draw(*this);
    run_removals();
    for_each_system(SceneSystem::kEndOfFrame,
                    [this](SceneSystem& s) { s.end_of_frame(time_.unscaled_delta); });
}

std::size_t detail::next_system_slot() {
    // Scenes may run on several threads (a server checking runs side by side).
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Scene::add_system(std::unique_ptr<SceneSystem> system, std::size_t slot) {
    if (slot >= system_slots_.size()) system_slots_.resize(slot + 1, nullptr);
    system_slots_[slot] = system.get();
    for (auto& list : phase_systems_) list.push_back(system.get());
    systems_.push_back(std::move(system));
}

template <class Fn>
void Scene::for_each_system(std::uint8_t phase, Fn fn) {
    std::vector<SceneSystem*>& list = phase_systems_[std::countr_zero(phase)];
    // Index loop: a phase may bring up another system, which takes part in it at once.
    bool idle = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        fn(*list[i]);
        idle = idle || (list[i]->idle_phases_ & phase) != 0;
    }
    // A phase found not overridden stays so: its system leaves the list.
    if (idle) std::erase_if(list, [phase](const SceneSystem* s) { return (s->idle_phases_ & phase) != 0; });
}

std::size_t Scene::tick_slot(std::uint8_t which) {
    return which == Behaviour::kPhysicsTick ? 0 : which == Behaviour::kFrameTick ? 1 : 2;
}

template <class Hook>
void Scene::tick(std::uint8_t which, Hook hook) {
    // Behaviours created during this phase wait for their start hook: a snapshot of the count is
    // enough. The list shrinks only here, after the walk; one rejoining it meanwhile moves the walk.
    const std::size_t slot = tick_slot(which);
    std::vector<Behaviour*>& list = ticking_[slot];
    Walk& walk = walks_[slot];
    walk = {0, list.size(), true};
    bool prune = false;
    for (; walk.next < walk.end; ++walk.next) {
        Behaviour& b = *list[walk.next];
        if (!b.live_) {
            prune = true;
        } else if (b.started_ && !(b.idle_ticks_ & which)) {
            hook(b);
            prune = prune || (b.idle_ticks_ & which) != 0;
        }
    }
    walk = {};
    if (!prune) return;
    // A hook found not overridden stays so: its behaviour leaves the list for good. One not live leaves
    // it until it goes live again.
    std::erase_if(list, [which](Behaviour* b) {
        if (b->idle_ticks_ & which) return true;
        if (b->live_) return false;
        b->asleep_ticks_ |= which;
        return true;
    });
}

void Scene::run_start_hooks() {
    if (!start_due_) return;
    start_due_ = false;
    // Those created by a start hook wait for the next pass, as in a tick.
    const std::size_t count = unstarted_.size();
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour& b = *unstarted_[i];
        if (!b.started_ && b.live_) {
            b.started_ = true;
            any = true;
            b.on_start();
        }
    }
    if (any) std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
}

void Scene::run_physics_ticks() {
    if (time_.fixed_step <= 0) return;
    physics_accumulator_ += time_.delta;
    while (physics_accumulator_ + Time::kEpsilon >= time_.fixed_step) {
        physics_accumulator_ -= time_.fixed_step;
        tick(Behaviour::kPhysicsTick, [](Behaviour& b) { b.on_physics_tick(); });
        const double step = time_.fixed_step;
        for_each_system(SceneSystem::kPhysicsStep, [step](SceneSystem& s) { s.physics_step(step); });
    }
}

void Scene::run_timed_removals() {
    auto is_due = [this](const TimedRemoval& r) {
        return r.due <= (r.real ? time_.unscaled_time : time_.time) + Time::kEpsilon;
    };
    std::vector<Handle<Object>>& due = due_removals_;
    due.clear();
    for (auto& r : timed_removals_)
        if (is_due(r)) due.push_back(r.object);
    std::erase_if(timed_removals_, [&](const TimedRemoval& r) { return !r.object || is_due(r); });
    for (auto& h : due)
        if (Object* o = h.get()) remove(*o);
}

void Scene::run_removals() {
    if (removals_.empty()) return;
    // Index loop: removal hooks may ask for more removals, which happen now too.
    for (std::size_t i = 0; i < removals_.size(); ++i)
        if (Object* o = removals_[i].get()) destroy(*o);
    removals_.clear();
    std::erase_if(behaviours_, [](const Behaviour* b) { return b == nullptr; });
}

void Scene::destroy(Object& root) {
    // Only run_removals destroys, one object at a time: one list serves every removal.
    std::vector<Object*>& subtree = doomed_;
    subtree.clear();
    collect_subtree(root, subtree);

    // Deactivated just before removal, parents first.
    for (Object* o : subtree) {
        if (holds_ui_layout(*o)) ++hierarchy_changes_;
        routines_.stop_owned_by(*o);
        o->active_in_scene_ = false;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.removing_ = true;
            c.refresh_live();
        }
    }
    for (Object* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            delayed_.drop(c.id());
            c.on_removed();
        }

    if (Object* parent = root.parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &root));
    }
    for (Object* o : subtree) {
        routines_.stop_owned_by(*o);  // a removal hook may have started one
        for (auto& c : o->components_)
            if (auto* b = c->as<Behaviour>()) {
                auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
                if (it != behaviours_.end()) *it = nullptr;  // compacted after all removals
                if (!b->started_) std::erase(unstarted_, b);
                for (auto& list : ticking_) std::erase(list, b);
            }
    }
    for (Object* o : subtree) {
        if (!o->parent_) leave_roots(*o);  // the root, or one a removal hook made a root
        std::size_t index = o->scene_index_;
        if (index != objects_.size() - 1) {
            std::swap(objects_[index], objects_.back());
            objects_[index]->scene_index_ = index;
        }
        if (kReuseStorage && spare_objects_.size() < kSpareObjects) {
            objects_.back()->retire();
            spare_objects_.push_back(std::move(objects_.back()));
        }
        objects_.pop_back();
    }
}

}  // namespace platform
