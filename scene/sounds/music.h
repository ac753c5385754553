#pragma once
// The music: an eight-bar loop (bass, melody, a soft arpeggio and drums) rendered so that it repeats
// without a seam. Its clip is named "Music".

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace scene {

// Half the effects' rate: the loop is long, and nothing in it needs the top octave.
constexpr int kMusicSampleRate = 22050;

std::shared_ptr<const platform::AudioClip> make_music();

// The same loop, to be rendered a slice at a time (see SoundBank).
platform::MusicRender music_render();

}  // namespace scene
