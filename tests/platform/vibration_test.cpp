/*
 * Checks that one vibrate call reaches the listeners in the order they were added and then the
 * handler, and that a removed listener is skipped while the rest still hear the next call.
 */
#include "platform/vibration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"

namespace platform {
namespace {

TEST(Vibration, TellsEveryListenerThenTheBackend) {
    Scene scene;
    Vibration& vibration = scene.system<Vibration>();
    std::vector<std::string> seen;
    const int first = vibration.add_listener([&] { seen.push_back("first"); });
    vibration.add_listener([&] { seen.push_back("second"); });
    vibration.set_handler([&] { seen.push_back("motor"); });
    vibration.vibrate();
    vibration.remove_listener(first);
    vibration.vibrate();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "motor", "second", "motor"}));
}

}  // namespace
}  // namespace platform
