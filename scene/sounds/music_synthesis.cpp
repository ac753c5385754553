/*
 * Asks for one slice of the loop a frame until a finished clip comes back, and marks itself done
 * even if the source has gone by then.
 */
#include "scene/sounds/music_synthesis.h"

#include "platform/audio/audio_system.h"
#include "platform/scene.h"
#include "scene/sounds/music.h"

namespace scene {

void MusicSynthesis::on_frame() {
    if (supplied_ || time().frame < 2) return;
    if (!scene().system<platform::AudioSystem>().device().audible()) return;
    if (auto loop = render_music_slice(kNotesPerFrame)) {
        supplied_ = true;
        if (platform::AudioSource* s = source.get()) s->supply_clip(std::move(loop));
    }
}

}  // namespace scene
