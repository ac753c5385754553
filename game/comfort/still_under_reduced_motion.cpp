/*
 * Turns the animator off at creation if reduced motion is on; later changes are not followed.
 */
#include "game/comfort/still_under_reduced_motion.h"

#include "game/comfort/comfort_settings.h"
#include "platform/animation/animator.h"

void StillUnderReducedMotion::on_created() {
    if (platform::Animator* a = animator.get(); a && reducedMotion()) a->set_enabled(false);
}
