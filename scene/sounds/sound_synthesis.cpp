/*
 * Each frame asks the shared bank for its next piece, then hands over whatever this scene has not
 * received yet. A scene that starts with the bank partly or fully made therefore catches up in one
 * pass of the loop.
 */
#include "scene/sounds/sound_synthesis.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/scene.h"
#include "scene/sounds/sound_bank.h"

namespace scene {

void SoundSynthesis::on_start() {
    audio_ = &scene().system<platform::AudioSystem>();
}

void SoundSynthesis::on_frame() {
    if (done_ || time().frame < 2) return;  // the first frame is drawn first
    if (!audio_->device().audible()) return;
    SoundBank& bank = SoundBank::shared();
    bank.make_next();
    if (SoundControl* sound = player.get())
        for (; effects_given_ < bank.effects_made(); ++effects_given_)
            std::replace(sound->SoundStore.begin(), sound->SoundStore.end(), bank.stand_in(effects_given_),
                         bank.effects()[effects_given_]);
    // Once the bank is complete, done_ turns every later frame into an early return.
    if (!bank.complete()) return;
    done_ = true;
    // The comparison keeps a source already on the finished loop from being supplied again.
    if (platform::AudioSource* source = music.get(); source && source->clip != bank.music(true))
        source->supply_clip(bank.music(true));
}

}  // namespace scene
