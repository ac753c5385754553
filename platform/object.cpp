#include "platform/object.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene.h"

namespace platform {

namespace {

Vec3 rotate_z(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

}  // namespace

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), id_(HandleRegistry::instance().add()), name_(std::move(name)) {
}

Object::~Object() {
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
}

void Object::set_name(std::string name) {
    name_ = std::move(name);
    ++scene_->rename_count_;
}

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    component->id_ = HandleRegistry::instance().add();
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->adopt(ref);
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    bool parent_active = parent_ == nullptr || parent_->active_in_scene_;
    scene_->refresh_activation(*this, parent_active && active);
}

void Object::set_local_scale(Vec3 s) {
    // An animation sets its scale every frame, most often to what it was: only a change re-lays the UI.
    // Compared bit for bit: a zero's sign is kept as it was given.
    if (std::memcmp(&s, &local_scale_, sizeof s) == 0) return;
    local_scale_ = s;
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
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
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
    Vec3 p = parent_ ? parent_->inverse_transform_point(world) : world;
    p = rotate_z(p - local_position_, -local_rotation_);
    auto safe_div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe_div(p.x, local_scale_.x), safe_div(p.y, local_scale_.y), safe_div(p.z, local_scale_.z)};
}

Vec3 Object::position() const {
    return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

void Object::set_position(Vec3 world) {
    local_position_ = parent_ ? parent_->inverse_transform_point(world) : world;
}

float Object::rotation() const {
    return parent_ ? parent_->rotation() + local_rotation_ : local_rotation_;
}

void Object::set_rotation(float world_degrees) {
    local_rotation_ = parent_ ? world_degrees - parent_->rotation() : world_degrees;
}

Object::Placement Object::world_placement() const {
    if (!parent_) return {local_position_, local_scale_};
    Vec3 above;
    const Vec3 p = parent_->transform_point(local_position_, above);
    return {p, {above.x * local_scale_.x, above.y * local_scale_.y, above.z * local_scale_.z}};
}

Vec3 Object::world_scale() const {
    if (!parent_) return local_scale_;
    Vec3 p = parent_->world_scale();
    return {p.x * local_scale_.x, p.y * local_scale_.y, p.z * local_scale_.z};
}

}  // namespace platform
