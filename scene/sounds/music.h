#pragma once
// The music: an eight-bar loop (bass, melody, a soft arpeggio and drums) rendered at start-up so it
// repeats without a seam. Its clip is named "Music".

#include <memory>

#include "platform/audio/audio_clip.h"

namespace scene {

std::shared_ptr<const platform::AudioClip> make_music();

}  // namespace scene
