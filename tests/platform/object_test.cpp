/*
 * Builds small object trees in a scene of their own and checks removal, handles, transforms,
 * component lookup, templates and the reuse of storage. Removal is a two-step affair throughout:
 * remove only marks an object and its children, and a later step destroys them once the frame has
 * run out. From then on a handle tests false, so the tests keep handles, not references, to ask
 * about removed objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"
#include "scene_fixture.h"

namespace platform {
namespace {

using testing::kFrame;

// Not final, unlike Answer and LastFrame, so the lookup tests cover both kinds of class. The value
// tells instances apart.
struct Marker : Behaviour {
    explicit Marker(int v = 0) : value(v) {}
    int value;
};
// Unrelated to Behaviour, so finding it on an object means crossing from the component to another
// base of the same instance.
struct Nameable {
    virtual ~Nameable() = default;
    virtual int answer() const = 0;
};
// Nameable is the second base, so its part of the object need not share the component's address; a
// lookup has to convert the pointer, not just relabel it.
struct Answer final : Behaviour, Nameable {
    int answer() const override { return 42; }
};

// Journals its frame hooks and its removal.
struct LastFrame final : Behaviour {
    explicit LastFrame(std::vector<std::string>& j) : journal(j) {}
    void on_frame() override { journal.push_back("frame"); }
    void on_late_frame() override { journal.push_back("late"); }
    void on_removed() override { journal.push_back("removed"); }
    std::vector<std::string>& journal;
};

TEST(Object, RemovalTakesEffectAtTheEndOfTheFrameAndHandlesThenTestFalse) {
    Scene scene;
    std::vector<std::string> journal;
    Object& o = scene.create("o");
    Object& child = scene.create("child", &o);
    auto& m = child.add<LastFrame>(journal);
    scene.step(kFrame);
    journal.clear();

    // Taken before the removal, as the references o, child and m must not be used once the step
    // below has destroyed their targets.
    Handle<Object> ho = o.handle();
    Handle<LastFrame> hm = handle_of(m);
    scene.remove(o);
    EXPECT_TRUE(ho);
    EXPECT_TRUE(hm);
    // Removing the parent marks the child at once, although only the parent was named.
    EXPECT_TRUE(child.removal_pending());
    scene.step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "late", "removed"})) << "the frame runs out first";
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hm);
    // Both objects are gone after a single step, the child along with its parent.
    EXPECT_EQ(scene.object_count(), 0u);
}

#ifndef NDEBUG
TEST(ObjectDeathTest, ADebugBuildStopsAtAHandleUsedAfterItsTargetWasRemoved) {
    Scene scene;
    Object& o = scene.create("o");
    Handle<Object> ho = o.handle();
    Handle<Marker> hm = handle_of(o.add<Marker>(7));
    // Shows that the handle works while its target lives, so the deaths below come from the
    // removal.
    EXPECT_EQ(hm->value, 7);
    scene.remove(o);
    scene.step(kFrame);
    // The pattern is a regular expression, so the parentheses of the message are escaped, with
    // each backslash doubled for the C++ string. The statement dies in a child process, which
    // leaves this scene usable for the second check.
    EXPECT_DEATH((void)ho->name(), "removed: test it \\(h.get\\(\\)\\) first");
    EXPECT_DEATH((void)(*hm).value, "removed: test it \\(h.get\\(\\)\\) first");
}
#endif

TEST(Object, RemoveAfterADelayInScaledSeconds) {
    Scene scene;
    Handle<Object> h = scene.create("o").handle();
    scene.remove(*h, 0.5f);
    // The two advances reach 0.45 s and then 0.55 s, which leaves 0.05 s on either side of the 0.5
    // s delay for the length of a frame and for rounding.
    testing::advance(scene, 0.45f);
    EXPECT_TRUE(h);
    testing::advance(scene, 0.1f);
    EXPECT_FALSE(h);
}

TEST(Object, RemovingAChildLeavesTheParentsOtherChildrenInOrder) {
    Scene scene;
    Object& p = scene.create("p");
    scene.create("a", &p);
    Object& b = scene.create("b", &p);
    scene.create("c", &p);
    scene.remove(b);
    EXPECT_EQ(p.child_count(), 3u) << "still there until the frame ends";
    scene.step(kFrame);
    ASSERT_EQ(p.child_count(), 2u);
    EXPECT_EQ(p.child(0)->name(), "a");
    EXPECT_EQ(p.child(1)->name(), "c");
    // An index past the end gives null rather than an error.
    EXPECT_EQ(p.child(2), nullptr);
}

TEST(Object, WorldTransformComposesPositionRotationAndScale) {
    Scene scene;
    Object& p = scene.create("p");
    p.set_local_position({10, 0, 0});
    p.set_local_rotation(90);
    p.set_local_scale({2, 2, 1});
    Object& c = scene.create("c", &p);
    c.set_local_position({1, 0, 0});
    // The parent scales first, then turns, then moves: (1, 0) becomes (2, 0), then (0, 2), then
    // (10, 2).
    Vec3 w = c.position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(c.rotation(), 90);
    // The same steps undone: (10, 4) less the parent's position is (0, 4), turned back by 90
    // degrees it is (4, 0), and divided by the scale of 2 it is (2, 0).
    c.set_position({10, 4, 0});
    EXPECT_NEAR(c.local_position().x, 2, 1e-5);
    EXPECT_NEAR(c.local_position().y, 0, 1e-5);
}

TEST(Object, SetParentKeepsTheWorldPositionAndRefusesCycles) {
    Scene scene;
    Object& a = scene.create("a");
    a.set_local_position({5, 5, 0});
    Object& b = scene.create("b");
    b.set_local_position({1, 2, 0});
    // The world position stays at (1, 2), so the local one becomes (1, 2) - (5, 5) = (-4, -3).
    b.set_parent(&a);
    EXPECT_EQ(b.position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(b.local_position(), (Vec3{-4, -3, 0}));
    // b is already under a, so this would close a loop. The call leaves a without a parent.
    a.set_parent(&b);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(Object, ComponentsAreFoundByClassOrInterfaceDepthFirstInChildOrder) {
    Scene scene;
    Object& root = scene.create("root");
    Object& a = scene.create("a", &root);
    Object& a1 = scene.create("a1", &a);
    Object& b = scene.create("b", &root);
    a1.add<Marker>(1);
    b.add<Marker>(2);
    b.add<Answer>();
    // get looks at the object alone and not at its children, so root has nothing to offer.
    EXPECT_EQ(root.get<Marker>(), nullptr);
    // a1 sits deeper than b but under the first child; finding 1 rather than 2 shows that a branch
    // is searched to its end before the next one.
    EXPECT_EQ(root.get_in_children<Marker>()->value, 1);
    EXPECT_EQ(root.get_in_children<Nameable>()->answer(), 42);
    std::vector<Marker*> all;
    root.get_all_in_children(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->value, 2);
}

// A final class is matched by its tag, a behaviour by its role, anything else by a cast: each
// answers as a cast would.
TEST(Object, AComponentIsFoundAsItsOwnClassItsBasesAndItsInterfaces) {
    Scene scene;
    Object& o = scene.create("o");
    Marker& marker = o.add<Marker>(1);
    Answer& answer = o.add<Answer>();
    const Object& seen = o;
    EXPECT_EQ(o.get<Answer>(), &answer);
    EXPECT_EQ(seen.get<const Answer>(), &answer);
    EXPECT_EQ(o.get<LastFrame>(), nullptr) << "another final class";
    EXPECT_EQ(o.get<Behaviour>(), &marker) << "the first behaviour";
    EXPECT_EQ(o.get<Component>(), &marker);
    // The cast on the expected side moves to the Nameable part of the answer, which is the address
    // the lookup must return.
    EXPECT_EQ(o.get<Nameable>(), static_cast<Nameable*>(&answer));
    EXPECT_EQ(scene.find_first<Answer>(), &answer);
    EXPECT_EQ(scene.create("empty").get<Behaviour>(), nullptr);
}

TEST(Object, FindFirstSeesActiveObjectsOnlyInSceneOrder) {
    Scene scene;
    Object& a = scene.create("a");
    a.add<Marker>(1);
    scene.create("b").add<Marker>(2);
    EXPECT_EQ(scene.find_first<Marker>()->value, 1);
    // Switching a off hides its marker from the search without removing it, so the next object in
    // order answers.
    a.set_active(false);
    EXPECT_EQ(scene.find_first<Marker>()->value, 2);
    EXPECT_EQ(scene.find_first<Answer>(), nullptr);
}

TEST(Object, TemplatesBuildIdenticalTreesAtAPositionOrUnderAParent) {
    Scene scene;
    // The function receives a root that already exists and only fills it in. It reaches the scene
    // through that root, so it needs no captures and can be used again for each instance.
    ObjectTemplate recipe{"block", [](Object& root) {
                              root.set_tag("Ground");
                              Object& body = root.scene().create("body", &root);
                              body.set_local_position({0, 1, 0});
                              body.add<Marker>(7);
                          }};
    Object& at = scene.instantiate(recipe, Vec3{3, 4, 0}, 90);
    EXPECT_EQ(at.name(), "block");
    EXPECT_EQ(at.position(), (Vec3{3, 4, 0}));
    // The body's local (0, 1) turned by 90 degrees is (-1, 0), so its world x is 3 - 1 = 2.
    EXPECT_NEAR(at.child(0)->position().x, 2, 1e-5);

    Object& parent = scene.create("parent");
    parent.set_local_position({10, 0, 0});
    // Without a position the new root lands on its parent, at (10, 0).
    Object& under = scene.instantiate(recipe, parent);
    EXPECT_EQ(under.parent(), &parent);
    EXPECT_EQ(under.position(), (Vec3{10, 0, 0}));
    EXPECT_EQ(under.tag(), "Ground");
    EXPECT_EQ(under.get_in_children<Marker>()->value, 7);

    // The position is a world one even when a parent is given, so the local x is 0 - 10 = -10.
    Object& both = scene.instantiate(recipe, Vec3{0, -5, 0}, 0, &parent);
    EXPECT_EQ(both.position(), (Vec3{0, -5, 0}));
    EXPECT_EQ(both.local_position(), (Vec3{-10, -5, 0}));
}

TEST(Object, ActiveInSceneFollowsAncestorsAndNewChildrenInheritIt) {
    Scene scene;
    Object& p = scene.create("p");
    p.set_active(false);
    Object& c = scene.create("c", &p);
    EXPECT_TRUE(c.active_self());
    EXPECT_FALSE(c.active_in_scene());
    // Leaving the inactive parent makes the child active at once, with no step between, because
    // its own flag was never cleared.
    c.set_parent(nullptr);
    EXPECT_TRUE(c.active_in_scene());
}

TEST(Object, AnObjectMadeWhereARemovedOneWasIsNewInEveryField) {
    Scene scene;
    Object& parent = scene.create("parent");
    // Every setting below differs from its default, so anything left over in reused storage shows
    // up in the checks on the new objects.
    Object& old = scene.create("a name longer than any short string", &parent);
    old.set_tag("Ground");
    old.set_layer(3);
    old.set_local_position({1, 2, 3});
    old.set_local_rotation(30);
    old.set_local_scale({2, 2, 2});
    old.set_active(false);
    old.add<Marker>(7);
    scene.create("child", &old);
    (void)old.world_matrix();  // kept figures that must not outlive it
    (void)old.world_placement();
    (void)old.rotation();
    const Handle<Object> old_handle = old.handle();
    const Handle<Marker> old_marker = handle_of(*old.get<Marker>());
    // Takes the child along, so two objects are freed, and two new ones are made below to cover
    // both places.
    scene.remove(old);
    scene.step(kFrame);

    // Both removed objects' storage is given out again, whichever comes first.
    Object& fresh = scene.create("fresh");
    Object& second = scene.create("second");
    // Must hold even when a new object lies at the old address, so a handle cannot decide by
    // address alone.
    EXPECT_FALSE(old_handle) << "the removed object's handle still answers";
    EXPECT_FALSE(old_marker) << "the removed component's handle still answers";
    for (Object* o : {&fresh, &second}) {
        EXPECT_TRUE(o->handle());
        EXPECT_EQ(o->tag(), "Untagged");
        EXPECT_EQ(o->layer(), 0);
        EXPECT_TRUE(o->active_self());
        EXPECT_TRUE(o->active_in_scene());
        EXPECT_FALSE(o->removal_pending());
        EXPECT_EQ(o->parent(), nullptr);
        EXPECT_EQ(o->child_count(), 0u);
        EXPECT_EQ(o->local_position(), (Vec3{0, 0, 0}));
        EXPECT_EQ(o->local_rotation(), 0);
        EXPECT_EQ(o->local_scale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(o->position(), (Vec3{0, 0, 0}));
        EXPECT_EQ(o->world_scale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(o->rotation(), 0);
        // An unmoved, unturned and unscaled matrix maps (1, 1) to itself, while a kept one from
        // the old object would shift it.
        EXPECT_EQ(o->world_matrix().apply({1, 1}), (Vec2{1, 1}));
        EXPECT_TRUE(o->components().empty());
    }
    EXPECT_EQ(fresh.name(), "fresh");
    EXPECT_EQ(second.name(), "second");
    EXPECT_EQ(scene.object_count(), 3u);
    // Made last, they are last in scene order.
    std::vector<Object*> roots;
    scene.roots(roots);
    EXPECT_EQ(roots, (std::vector<Object*>{&parent, &fresh, &second}));
}

// Compares with exact equality, not a tolerance. The uneven figures and the two nested rotations
// make rounding likely to differ if the two routes worked in a different order.
TEST(Object, WorldPlacementMatchesPositionAndWorldScaleExactly) {
    Scene scene;
    Object& a = scene.create("a");
    a.set_local_position({0.3f, -7.1f, 0});
    a.set_local_rotation(33);
    a.set_local_scale({1.7f, 0.3f, 1});
    Object& b = scene.create("b", &a);
    b.set_local_position({2.9f, 0.7f, 0});
    b.set_local_rotation(-71);
    b.set_local_scale({0.1f, 2.3f, 1});
    Object& c = scene.create("c", &b);
    c.set_local_position({-1.3f, 4.1f, 0});
    c.set_local_scale({3.7f, 0.9f, 1});
    for (const Object* o : {&a, &b, &c}) {
        const Object::Placement placed = o->world_placement();
        EXPECT_EQ(placed.position, o->position());
        EXPECT_EQ(placed.scale, o->world_scale());
    }
}

}  // namespace
}  // namespace platform
