#include "game/hazards/flying_knife_generator.h"

#include "platform/scene.h"

void FlyingKnifeGenerator::ResetKnife() {
    if (platform::Object* parent = KnifeParent.get())
        for (std::size_t i = 0; i < parent->child_count(); ++i) scene().remove(*parent->child(i));
    KnifeLeft.reset();
    KnifeRight.reset();
    ReachMinimum = false;
}
