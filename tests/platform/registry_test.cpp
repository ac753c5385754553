/*
 * Checks that a Registry lists its members in joining order and that a member's Registration takes
 * it off the list when the member is destroyed or joins another registry.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace platform {
namespace {

struct Member {
    Registration<Member> registration;
};

// Copies the listed pointers into a vector so that order and content are compared at once.
std::vector<Member*> listed(const Registry<Member>& registry) {
    return {registry.begin(), registry.end()};
}

TEST(Registry, HoldsMembersInJoiningOrderUntilEachIsFreed) {
    Registry<Member> registry;
    auto a = std::make_unique<Member>(), b = std::make_unique<Member>(), c = std::make_unique<Member>();
    a->registration.join(registry, *a);
    b->registration.join(registry, *b);
    c->registration.join(registry, *c);
    EXPECT_EQ(listed(registry), (std::vector<Member*>{a.get(), b.get(), c.get()}));

    Member* const kept_a = a.get();
    Member* const kept_c = c.get();
    // Frees the middle member, so the test sees that the remaining two keep their order.
    b.reset();
    EXPECT_EQ(listed(registry), (std::vector<Member*>{kept_a, kept_c}));

    // Joining another registry leaves the first one.
    Registry<Member> other;
    a->registration.join(other, *a);
    EXPECT_EQ(listed(registry), (std::vector<Member*>{kept_c}));
    EXPECT_EQ(listed(other), (std::vector<Member*>{kept_a}));
    // The member now belongs to a registry declared after it, which would be destroyed first at
    // the end of the scope. Resetting here ends the membership while both registries still exist.
    a.reset();
    c.reset();
    EXPECT_TRUE(registry.empty());
    EXPECT_TRUE(other.empty());
}

}  // namespace
}  // namespace platform
