// Kept world transforms: each case reads every figure (so that they are kept), changes something, and
// expects the figures afresh from the local ones, bit for bit, and the transform version moved on.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/affine.h"
#include "platform/scene.h"

namespace platform {
namespace {

// Worked out from the locals alone, as the kept figures must be.
Vec3 fresh_position(const Object& o) {
    // The parent's own transform_point carries the local offset into the world, so this goes one
    // level up, where the other three recurse to the root.
    return o.parent() ? o.parent()->transform_point(o.local_position()) : o.local_position();
}
float fresh_rotation(const Object& o) {
    // The sum starts at the root, which matters because float sums depend on their order and the
    // comparison is by bits. For the leaf: 33 - 71 = -38, then + 12.5 = -25.5.
    return o.parent() ? fresh_rotation(*o.parent()) + o.local_rotation() : o.local_rotation();
}
Vec3 fresh_scale(const Object& o) {
    const Vec3 s = o.local_scale();
    if (!o.parent()) return s;
    const Vec3 above = fresh_scale(*o.parent());
    // Scales multiply per axis without regard to rotation; the leaf's x comes to 1.7 * 0.1 * 3.7,
    // about 0.629.
    return {above.x * s.x, above.y * s.y, above.z * s.z};
}
Affine fresh_matrix(const Object& o) {
    // The parent's matrix stands on the left, ancestors before descendants; a root is multiplied
    // by a default Affine, so its product is formed in the same way.
    return (o.parent() ? fresh_matrix(*o.parent()) : Affine{}) *
           Affine::local(o.local_position(), o.local_rotation(), o.local_scale());
}

template <class T>
bool same_bits(const T& a, const T& b) {
    // Compares bytes, not values: 0 and -0 differ here, though == holds them equal, and padding
    // would be compared too, so T must have none.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every figure of `o` as kept against the fresh one; an empty text when all agree.
std::string disagreements(const Object& o) {
    std::string out;
    if (!same_bits(o.position(), fresh_position(o))) out += " position";
    if (!same_bits(o.world_placement().position, fresh_position(o))) out += " placement.position";
    if (!same_bits(o.world_placement().scale, fresh_scale(o))) out += " placement.scale";
    if (!same_bits(o.world_scale(), fresh_scale(o))) out += " world_scale";
    if (!same_bits(o.rotation(), fresh_rotation(o))) out += " rotation";
    if (!same_bits(o.world_matrix(), fresh_matrix(o))) out += " world_matrix";
    return out;
}

void read_all(const Object& o) {
    (void)o.position();
    (void)o.world_placement();
    (void)o.world_scale();
    (void)o.rotation();
    (void)o.world_matrix();
}

// root -> mid -> leaf, and a second root, each turned, scaled and moved off the origin.
struct Trees {
    Scene scene;
    // Members are built in the order declared, so the scene must come first and each parent before
    // its child.
    Object& root = scene.create("root");
    Object& mid = scene.create("mid", &root);
    Object& leaf = scene.create("leaf", &mid);
    Object& other = scene.create("other");

    Trees() {
        // Uneven scales combined with turns make the order of the steps matter, so a skipped or
        // swapped level shows in the figures.
        root.set_local_position({0.3f, -7.1f, 0});
        root.set_local_rotation(33);
        root.set_local_scale({1.7f, 0.3f, 1});
        mid.set_local_position({2.9f, 0.7f, 0.5f});
        mid.set_local_rotation(-71);
        mid.set_local_scale({0.1f, 2.3f, 1});
        leaf.set_local_position({-1.3f, 4.1f, 0});
        leaf.set_local_rotation(12.5f);
        leaf.set_local_scale({3.7f, 0.9f, 1});
        other.set_local_position({40, 2, 0});
        other.set_local_rotation(190);
        other.set_local_scale({0.5f, 0.5f, 1});
    }
    std::vector<const Object*> all() const { return {&root, &mid, &leaf, &other}; }
};

TEST(TransformCache, AKeptTransformFollowsEveryChangeThatMovesIt) {
    const struct {
        const char* change;
        std::function<void(Trees&)> make;
    } cases[] = {
        {"the parent moves",
         [](Trees& t) {
             t.mid.set_local_position({5, 6, 0});
         }},
        {"the root turns", [](Trees& t) { t.root.set_local_rotation(80); }},
        {"the root is scaled",
         [](Trees& t) {
             t.root.set_local_scale({0.25f, 4, 1});
         }},
        {"the leaf's own scale",
         [](Trees& t) {
             t.leaf.set_local_scale({2, 2, 2});
         }},
        {"the leaf placed in the world",
         [](Trees& t) {
             t.leaf.set_position({9, -3, 0});
         }},
        {"the parent turned in the world", [](Trees& t) { t.mid.set_rotation(-200); }},
        {"reparented, keeping its world place", [](Trees& t) { t.leaf.set_parent(&t.other); }},
        {"reparented, keeping its local place", [](Trees& t) { t.leaf.set_parent(&t.other, false); }},
        {"the parent made a root", [](Trees& t) { t.mid.set_parent(nullptr, false); }},
        {"the parent moved under the other root, which then moves",
         [](Trees& t) {
             t.mid.set_parent(&t.other, false);
             // The leaf must now follow the new root, though neither its own locals nor its own
             // parent link changed.
             t.other.set_local_position({-8, 1, 0});
         }},
        {"the root moves while the parent is inactive",
         [](Trees& t) {
             t.mid.set_active(false);
             // The move happens while the leaf's parent is switched off, and is still expected in
             // the leaf's figures afterwards.
             t.root.set_local_position({11, 12, 0});
             t.mid.set_active(true);
         }},
        // The leaf's figures are made good up to the root, so the second move must reach it again.
        {"the root moves again after only the leaf was read",
         [](Trees& t) {
             t.root.set_local_position({1, 1, 0});
             (void)t.leaf.position();
             t.root.set_local_position({2, 2, 0});
         }},
        {"the parent moves after only the leaf's matrix was read",
         [](Trees& t) {
             t.root.set_local_rotation(5);
             (void)t.leaf.world_matrix();
             // The leaf's matrix was just read and its other figures were not; after this move all
             // of them must be fresh.
             t.mid.set_local_position({-4, 0, 0});
         }},
    };
    for (const auto& c : cases) {
        Trees t;
        for (const Object* o : t.all()) read_all(*o);
        const std::uint64_t version = t.leaf.transform_version();
        c.make(t);
        // All four objects are checked, so a change that wrongly disturbs an object outside the
        // changed tree is seen as well.
        for (const Object* o : t.all()) EXPECT_EQ(disagreements(*o), "") << c.change << ": " << o->name();
        // Each case changes the leaf or something above it, so its version has to move even where
        // its world place is kept.
        EXPECT_NE(t.leaf.transform_version(), version) << c.change << ": the leaf's version stood still";
    }
}

}  // namespace
}  // namespace platform
