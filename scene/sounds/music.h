#pragma once
// The music: an eight-bar loop (bass, melody, a soft arpeggio and drums) rendered so that it repeats
// without a seam, a slice a frame after the first frame (see MusicSynthesis). Its clip is named "Music".

#include <cstddef>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace scene {

std::shared_ptr<const platform::AudioClip> make_music();

// The clip the music object starts on: the finished loop once it is made; before, for a device that
// is heard, nothing to play yet, and for a silent one, silence of the loop's length (all it needs).
// Either way it is named "Music" and starts the same.
std::shared_ptr<const platform::AudioClip> music_stand_in(bool audible);

// Renders up to `notes` more notes of the process's one loop (shared by its scenes): the finished
// clip once the last note is in, else null.
std::shared_ptr<const platform::AudioClip> render_music_slice(std::size_t notes);
bool music_ready();

}  // namespace scene
