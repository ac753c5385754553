// Entry point for now: runs an empty scene headless for a second and exits.
#include <cstdio>

#include "platform/scene.h"

int main() {
    platform::Scene scene;
    for (int i = 0; i < 60; ++i) scene.step(1.0f / 60.0f);
    std::puts("blockfall: no window yet; ran an empty scene headless");
    return 0;
}
