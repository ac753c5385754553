#include "platform/component.h"

#include "platform/object.h"
#include "platform/scene.h"

namespace platform {

Scene& Component::scene() const {
    return object_->scene();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refresh_live();
}

void Component::refresh_live() {
    bool live = created_ && !removing_ && enabled_ && object_->active_in_scene();
    if (live == live_) return;
    live_ = live;
    ++object_->scene().hierarchy_changes_;
    if (live)
        on_activated();
    else
        on_deactivated();
}

}  // namespace platform
