// The player's wish for less motion, handed by a backend to whichever scene its host shows.

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/motion_preference.h"
#include "platform/scene.h"

namespace {

TEST(HostMotion, TheSystemsWishReachesTheSceneAttachedBeforeOrAfterItIsSet) {
    platform::Host host({});
    platform::Scene early;
    host.attach(early);
    EXPECT_FALSE(early.system<platform::MotionPreference>().reduce());
    host.set_reduce_motion(true);
    EXPECT_TRUE(early.system<platform::MotionPreference>().reduce());

    platform::Scene later;
    host.attach(later);
    EXPECT_TRUE(later.system<platform::MotionPreference>().reduce()) << "kept for a scene attached later";
    host.set_reduce_motion(false);
    EXPECT_FALSE(later.system<platform::MotionPreference>().reduce());
    host.detach();
}

}  // namespace
