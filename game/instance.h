#pragma once
// The game's one-of-a-kind objects: the first of a kind to be created publishes itself in its class's
// `instance`, and only that one clears it again, so a second copy in a scene never takes over.

#include "platform/component.h"
#include "platform/handle.h"

template <class T>
void publishInstance(platform::Handle<T>& instance, T& self) {
    if (!instance) instance = platform::handle_of(self);
}

template <class T>
void withdrawInstance(platform::Handle<T>& instance, const T& self) {
    if (instance.raw() == &self) instance.reset();
}
