#pragma once
// A removed object stays reachable through its handle until the frame ends; for the game it is gone at once.

#include "platform/handle.h"
#include "platform/object.h"

inline platform::Object* liveObject(const platform::Handle<platform::Object>& handle) {
    platform::Object* o = handle.get();
    return o && !o->removal_pending() ? o : nullptr;
}
