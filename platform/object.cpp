#include "platform/object.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene.h"

namespace platform {

namespace {

// Turns x towards y: (1, 0) by 90 degrees becomes (0, 1). Zero degrees returns the point exactly,
// with no rounding.
Vec3 rotate_z(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// Bit for bit: a zero's sign is kept as it was given.
template <class T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), id_(HandleRegistry::instance().add()), name_(std::move(name)) {
}

Object::~Object() {
    // Runs before components_ is destroyed, so the ids have left the registry by the time the
    // component destructors run.
    for (auto& c : components_) HandleRegistry::instance().remove(c->id_);
    HandleRegistry::instance().remove(id_);
}

void Object::retire() {
    for (auto& c : components_) HandleRegistry::instance().remove(c->id_);
    HandleRegistry::instance().remove(id_);
    id_ = {};
    components_.clear();
    children_.clear();
}

void Object::renew(std::string_view name) {
    id_ = HandleRegistry::instance().add();
    name_.assign(name);
    tag_.assign("Untagged");
    layer_ = 0;
    active_self_ = true;
    active_in_scene_ = false;
    removal_pending_ = false;
    parent_ = nullptr;
    scene_index_ = 0;
    creation_order_ = 0;
    local_position_ = {};
    local_rotation_ = 0;
    local_scale_ = {1, 1, 1};
    // The version goes on counting: what was kept of the removed object must not pass for this one's.
    stale_ = kAll;
    ++transform_version_;
}

void Object::set_name(std::string name) {
    name_ = std::move(name);
    ++scene_->rename_count_;
}

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    component->id_ = HandleRegistry::instance().add();
    // Taken before the move empties the pointer. The scene adopts the component last, when its
    // owner and id are set and the object holds it.
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->adopt(ref);
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    // The parent's active_in_scene_ already accounts for its own ancestors, so one level is
    // enough. Under an inactive parent the flag is stored, but the object stays inactive in the
    // scene.
    bool parent_active = parent_ == nullptr || parent_->active_in_scene_;
    scene_->refresh_activation(*this, parent_active && active);
}

// Animations set their properties every frame, most often to what they were: only a change marks the
// world figures.
void Object::set_local_position(Vec3 p) {
    if (same_bits(p, local_position_)) return;
    local_position_ = p;
    transform_changed();
}

void Object::set_local_rotation(float degrees) {
    if (same_bits(degrees, local_rotation_)) return;
    local_rotation_ = degrees;
    transform_changed();
}

void Object::set_local_scale(Vec3 s) {
    // Only a change re-lays the UI.
    if (same_bits(s, local_scale_)) return;
    local_scale_ = s;
    transform_changed();
    if (std::any_of(components_.begin(), components_.end(),
                    [](const auto& c) { return c->shapes_ui_layout(); }))
        ++scene_->hierarchy_changes_;
}

void Object::set_parent(Object* parent, bool keep_world_position) {
    if (parent == parent_ || parent == this) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Vec3 world = position();
    float world_rotation = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        scene_->leave_roots(*this);
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene_->rejoin_roots(*this);
    transform_changed();
    ++scene_->reparent_count_;
    ++scene_->hierarchy_changes_;
    if (keep_world_position) {
        set_position(world);
        set_rotation(world_rotation);
    }
    bool parent_active = parent_ == nullptr || parent_->active_in_scene_;
    scene_->refresh_activation(*this, parent_active && active_self_);
}

Object* Object::find_child(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Vec3 Object::transform_point(Vec3 local) const {
    // Scale, rotate, move, then the parent's turn. Local (1, 0) with scale 2, rotation 90 and
    // position (3, 0) goes to (2, 0), (0, 2), then (3, 2).
    Vec3 scaled{local.x * local_scale_.x, local.y * local_scale_.y, local.z * local_scale_.z};
    Vec3 p = rotate_z(scaled, local_rotation_) + local_position_;
    return parent_ ? parent_->transform_point(p) : p;
}

Vec3 Object::transform_point(Vec3 local, Vec3& world_scale) const {
    Vec3 scaled{local.x * local_scale_.x, local.y * local_scale_.y, local.z * local_scale_.z};
    Vec3 p = rotate_z(scaled, local_rotation_) + local_position_;
    if (!parent_) {
        world_scale = local_scale_;
        return p;
    }
    Vec3 above;
    p = parent_->transform_point(p, above);
    world_scale = {above.x * local_scale_.x, above.y * local_scale_.y, above.z * local_scale_.z};
    return p;
}

Vec3 Object::inverse_transform_point(Vec3 world) const {
    // Undoes transform_point() in reverse, outermost ancestor first: (3, 2) goes back to (0, 2),
    // (2, 0), then (1, 0).
    Vec3 p = parent_ ? parent_->inverse_transform_point(world) : world;
    p = rotate_z(p - local_position_, -local_rotation_);
    // A zero scale has no inverse, so that axis yields 0 instead of infinity or NaN.
    auto safe_div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe_div(p.x, local_scale_.x), safe_div(p.y, local_scale_.y), safe_div(p.z, local_scale_.z)};
}

void Object::transform_changed() {
    if (stale_ == kAll) return;  // so are the descendants
    stale_ = kAll;
    ++transform_version_;
    for (Object* child : children_) child->transform_changed();
}

void Object::set_position(Vec3 world) {
    set_local_position(parent_ ? parent_->inverse_transform_point(world) : world);
}

void Object::set_rotation(float world_degrees) {
    set_local_rotation(parent_ ? world_degrees - parent_->rotation() : world_degrees);
}

// Each figure is worked out as it always was (the position by one walk up the parents, the rotation and
// the matrix from the parent's), bit for bit. The parent's is made good first even where it is not
// needed: a figure good here must be good all the way up, or a later change above would stop short.
float Object::rotation() const {
    if (stale_ & kRotation) {
        rotation_ = parent_ ? parent_->rotation() + local_rotation_ : local_rotation_;
        stale_ &= ~kRotation;
    }
    return rotation_;
}

void Object::work_out_placement() const {
    if (!parent_) {
        placement_ = {local_position_, local_scale_};
    } else {
        parent_->world_placement();
        Vec3 above;
        const Vec3 p = parent_->transform_point(local_position_, above);
        placement_ = {p, {above.x * local_scale_.x, above.y * local_scale_.y, above.z * local_scale_.z}};
    }
    stale_ &= ~kPlacement;
}

void Object::work_out_matrix() const {
    matrix_ = (parent_ ? parent_->world_matrix() : Affine{}) *
              Affine::local(local_position_, local_rotation_, local_scale_);
    stale_ &= ~kMatrix;
}

}  // namespace platform
