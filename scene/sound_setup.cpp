/*
 * Builds the objects that sound hangs on: a holder with the player, its template for sound objects
 * and two parents, and later the looping music source. build_sound_player has to come first,
 * because add_music hangs its object on the music parent made there.
 */
#include "scene/sound_setup.h"

#include <utility>

#include "game/audio/audio_player_control.h"
#include "platform/audio/audio_source.h"
#include "platform/scene.h"

namespace scene {

SoundControl& build_sound_player(platform::Scene& scene, std::vector<SoundControl::Clip> effects) {
    platform::Object& holder = scene.create("SoundControl");
    SoundControl& player = holder.add<SoundControl>();
    player.SoundPrefab = {"Sound", [](platform::Object& root) {
                              root.add<platform::AudioSource>();
                              root.add<AudioPlayer_Control>();
                          }};
    player.SoundEffect_Parent = scene.create("SoundEffect_Parent", &holder).handle();
    player.Music_Parent = scene.create("Music_Parent", &holder).handle();
    player.SoundStore = std::move(effects);
    return player;
}

platform::AudioSource* add_music(SoundControl& player, SoundControl::Clip music, bool music_on) {
    platform::Object* parent = player.Music_Parent.get();
    // With the music parent gone nothing is created and the caller gets null, so the result needs
    // a check before use.
    if (!parent) return nullptr;
    platform::Scene& scene = player.scene();
    platform::Scene::Build build(scene);
    platform::Object& object = scene.create("Music", parent);
    platform::AudioSource& source = object.add<platform::AudioSource>();
    source.clip = std::move(music);
    source.loop = true;
    // Set before the source can start, since play_on_start would otherwise let it be heard.
    source.mute = !music_on;
    source.play_on_start = true;
    object.add<AudioPlayer_Control>();
    return &source;
}

}  // namespace scene
