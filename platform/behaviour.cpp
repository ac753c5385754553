/*
 * Runs a behaviour's methods by name and passes its routines and delayed calls to the scene. A
 * delayed call is stored under its name and comes back through call() when due, so a name that was
 * not exposed is found out then, not in invoke.
 */
#include "platform/behaviour.h"

#include <algorithm>
#include <cassert>

#include "platform/object.h"
#include "platform/scene.h"

namespace platform {

// With two methods of one name, the first exposed runs.
bool Behaviour::call(std::string_view method) {
    for (const NamedMethod& m : methods_)
        if (m.name == method) {
            m.call();
            return true;
        }
    return false;
}

bool Behaviour::has_method(std::string_view method) const {
    return std::any_of(methods_.begin(), methods_.end(),
                       [&](const NamedMethod& m) { return m.name == method; });
}

void Behaviour::start_routine(Routine routine) {
    assert(!object().removal_pending() &&
           "start_routine on a removed behaviour: check its handle before calling it");
    // Routines belong to active objects only; on an inactive one there is nothing to run.
    if (!object().active_in_scene() || object().removal_pending()) return;
    scene().routines().start(object(), std::move(routine));
}

void Behaviour::invoke(std::string_view method, float delay) {
    Scene& s = scene();
    // The due time is absolute: at 12 s a delay of 0.5 gives 12.5. The frame number holds even a
    // zero delay back until a later frame's run.
    s.delayed_calls().schedule(*this, method, s.time().time + delay, s.time().frame);
}

void Behaviour::invoke_unscaled(std::string_view method, float delay) {
    Scene& s = scene();
    s.delayed_calls().schedule(*this, method, s.time().unscaled_time + delay, s.time().frame, true);
}

void Behaviour::cancel_invoke(std::string_view method) {
    // An empty name would cancel all of this behaviour's calls, which is left to
    // cancel_all_invokes.
    if (!method.empty()) scene().delayed_calls().cancel(id(), method);
}

void Behaviour::cancel_all_invokes() {
    scene().delayed_calls().cancel(id(), {});
}

bool Behaviour::is_invoking(std::string_view method) const {
    return scene().delayed_calls().pending(id(), method);
}

const Time& Behaviour::time() const {
    return scene().time();
}

}  // namespace platform
