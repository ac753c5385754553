#include "scene/slice_start.h"

namespace scene {

void SliceStart::on_frame() {
    // Each step needs what a start hook captured: the spike's resting point, the character's start.
    if (BlockController* c = column.get()) c->set_enabled(true);
    if (Spike_Handler* s = spike.get()) s->ResetSpikeToOrigin(false);
    if (CharactorControl* ch = character.get()) {
        ch->resetPosition();
        ch->resetLife();
    }
    if (BlockController* c = column.get()) c->FirstSetup();
    if (ScoreController* s = score.get()) s->ResetScoreAndCombo();
    if (FlyingKnifeGenerator* k = knives.get()) k->ResetKnife();
    if (SwipeDetector* d = detector.get()) d->canSwipe = true;
    set_enabled(false);
}

}  // namespace scene
