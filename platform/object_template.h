#pragma once
// A named recipe that builds an object tree; the scene copies it at run time.

#include <functional>
#include <string>

namespace platform {

class Object;

struct ObjectTemplate {
    std::string name;
    // Adds components and children to a fresh root object. Must build the same tree
    // every time it is called.
    std::function<void(Object& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
