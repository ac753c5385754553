#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"

namespace platform {
namespace {

std::vector<std::string> names(const std::vector<Object*>& objects) {
    std::vector<std::string> out;
    for (const Object* o : objects) out.push_back(o->name());
    return out;
}

TEST(SceneRoots, AreTheParentlessObjectsInSceneOrderThroughRemovalsAndReparenting) {
    Scene scene;
    Object& a = scene.create("a");
    Object& b = scene.create("b");
    scene.create("a child", &a);
    Object& c = scene.create("c");
    Object& d = scene.create("d");
    std::vector<Object*> roots;
    scene.roots(roots);
    EXPECT_EQ(names(roots), (std::vector<std::string>{"a", "b", "c", "d"}));

    scene.remove(b);  // its slot is refilled from the end of the scene's list
    scene.step(0.01f);
    d.set_parent(&c);
    scene.create("e");
    scene.roots(roots);
    EXPECT_EQ(names(roots), (std::vector<std::string>{"a", "c", "e"}));

    d.set_parent(nullptr);  // back among the roots at its own place, not at the end
    scene.roots(roots);
    EXPECT_EQ(names(roots), (std::vector<std::string>{"a", "c", "d", "e"}));
}

// Frees the child it is given as a root, from its own removal hook.
struct LetsGo final : Behaviour {
    explicit LetsGo(Object& c) : child(c) {}
    void on_removed() override { child.set_parent(nullptr); }
    Object& child;
};

TEST(SceneRoots, AnObjectMadeARootWhileItIsRemovedLeavesThemWithIt) {
    Scene scene;
    Object& a = scene.create("a");
    Object& doomed = scene.create("doomed");
    Object& child = scene.create("child", &doomed);
    doomed.add<LetsGo>(child);
    scene.remove(doomed);
    scene.step(0.01f);
    std::vector<Object*> roots;
    scene.roots(roots);
    EXPECT_EQ(roots, (std::vector<Object*>{&a}));
}

}  // namespace
}  // namespace platform
