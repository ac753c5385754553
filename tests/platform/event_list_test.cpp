/*
 * Checks that an event list calls its handlers in the order they were added, whether or not their
 * objects are active, and passes over targets that have been removed. Listeners write their names
 * into a journal owned by the test, which is what shows the order.
 */
#include "platform/event_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "scene_fixture.h"

namespace platform {
namespace {

struct Listener final : Behaviour {
    Listener(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
    void Heard() { journal.push_back(name); }
    // A reference, so the journal must be declared before the scene's listeners use it and outlive
    // their calls.
    std::vector<std::string>& journal;
    std::string name;
};

TEST(EventList, CallsHandlersInOrderAndSkipsRemovedTargets) {
    Scene scene;
    std::vector<std::string> journal;
    auto& a = scene.create("a").add<Listener>(journal, "a");
    auto& b = scene.create("b").add<Listener>(journal, "b");
    EventList list;
    list.add(b, &Listener::Heard);
    list.add(a, &Listener::Heard);
    // The same target and method again: duplicates are kept, and each entry is called.
    list.add(b, &Listener::Heard);
    list.raise();
    EXPECT_THAT(journal, ::testing::ElementsAre("b", "a", "b"));

    journal.clear();
    scene.remove(b.object());
    scene.step(testing::kFrame);
    list.raise();
    EXPECT_THAT(journal, ::testing::ElementsAre("a"));
}

TEST(EventList, CallsTargetsOnInactiveObjectsToo) {
    Scene scene;
    std::vector<std::string> journal;
    auto& a = scene.create("a").add<Listener>(journal, "a");
    a.object().set_active(false);
    EventList list;
    list.add(a, &Listener::Heard);
    list.raise();
    EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
}  // namespace platform
