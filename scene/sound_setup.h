#pragma once
// The sound player: a clip for every effect the game plays by name, the template of a sound object, and
// the looping music object that plays on its own from the start.

#include <memory>
#include <vector>

#include "game/audio/sound_control.h"
#include "platform/audio/audio_clip.h"

namespace platform {
class AudioSource;
class Scene;
}  // namespace platform

namespace scene {

SoundControl& build_sound_player(platform::Scene& scene, std::vector<SoundControl::Clip> effects);

// Once the store is up: the music starts muted when its stored switch is off, so not even its first
// moment is heard. It becomes the first child of the player's music parent; its source is returned.
platform::AudioSource* add_music(SoundControl& player, SoundControl::Clip music, bool music_on);

}  // namespace scene
