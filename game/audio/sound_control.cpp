/*
 * Finds clips by name and plays them on one of two paths. An effect gets a new object made from
 * SoundPrefab, whose player is given SoundState, while music reuses the first child of
 * Music_Parent with MusicState. Both flags are copies of the saved switches, taken by
 * LoadSoundState at start, so it has to run again after a saved switch changes. A missing clip or
 * player makes a play call do nothing.
 */
#include "game/audio/sound_control.h"

#include <utility>

#include "game/audio/audio_player_control.h"
#include "game/instance.h"
#include "game/persistence/save_system.h"
#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui/switch.h"

void SoundControl::on_created() {
    publishInstance(instance, *this);
}

void SoundControl::on_removed() {
    withdrawInstance(instance, *this);
}

void SoundControl::on_start() {
    LoadSoundState();
    // The switches read the other way round from the flags, so a channel that is off turns its
    // switch on. Neither is touched unless both exist.
    if (Tog_music && Tog_SFX) {
        if (!MusicState) Tog_music->set_is_on(true);
        if (!SoundState) Tog_SFX->set_is_on(true);
    }
}

// Only clips of the right name count down variant. With two such clips, variant 1 returns the
// second, and variant 2 runs out and falls back to the first.
SoundControl::Clip SoundControl::findClip(const std::string& name, int variant) {
    Clip first;
    for (const Clip& clip : SoundStore) {
        if (!clip || clip->name != name) continue;
        if (variant-- == 0) return clip;
        if (!first) first = clip;
    }
    // insert reports true only for a name not yet in the set, which keeps the warning to one per
    // name.
    if (!first && unknownNames.insert(name).second)
        platform::log::warning("SoundControl: no clip named \"" + name + "\"");
    return first;
}

AudioPlayer_Control* SoundControl::makeSoundObject() {
    platform::Object& sound = SoundEffect_Parent ? scene().instantiate(SoundPrefab, *SoundEffect_Parent)
                                                 : scene().instantiate(SoundPrefab, platform::Vec3{});
    AudioPlayer_Control* player = sound.get_in_children<AudioPlayer_Control>();
    // A template without a player would never remove its copy.
    if (!player) scene().remove(sound);
    return player;
}

AudioPlayer_Control* SoundControl::musicPlayer() const {
    platform::Object* music = Music_Parent ? Music_Parent->child(0) : nullptr;
    return music ? music->get<AudioPlayer_Control>() : nullptr;
}

void SoundControl::PlaySound(const std::string& name) {
    PlaySound(findClip(name));
}

void SoundControl::PlaySound(const std::string& name, float Pitch) {
    PlaySound(name, Pitch, 0);
}

void SoundControl::PlaySound(const std::string& name, float Pitch, int variant) {
    Clip clip = findClip(name, variant);
    if (!clip) return;
    if (AudioPlayer_Control* player = makeSoundObject()) {
        // Read before the call because the move may empty clip before the other arguments are
        // evaluated.
        float length = clip->length();
        player->Set(SoundState, std::move(clip), false, length, Pitch);
    }
}

void SoundControl::PlaySound(Clip clip) {
    if (!clip) return;
    if (AudioPlayer_Control* player = makeSoundObject()) {
        float length = clip->length();
        player->Set(SoundState, std::move(clip), false, length);
    }
}

void SoundControl::PlayMusic(const std::string& name) {
    PlayMusic(findClip(name));
}

void SoundControl::PlayMusic(Clip clip) {
    if (!clip) return;
    if (AudioPlayer_Control* player = musicPlayer()) {
        float length = clip->length();
        player->Set(MusicState, std::move(clip), true, length);
    }
}

void SoundControl::SetMusicPitch(float value) {
    platform::Object* music = Music_Parent ? Music_Parent->child(0) : nullptr;
    if (platform::AudioSource* source = music ? music->get<platform::AudioSource>() : nullptr)
        source->pitch = value;
}

// The given time, not the clip's length, decides when the looping object is removed.
void SoundControl::PlayLoopSoundEffect(const std::string& name, float time) {
    Clip clip = findClip(name);
    if (!clip) return;
    if (AudioPlayer_Control* player = makeSoundObject())
        player->SetLoop(SoundState, std::move(clip), true, time);
}

void SoundControl::LoadSoundState() {
    // Without a save system the flags keep their present values, true by default.
    if (Save_system* save = Save_system::instance.get()) {
        MusicState = save->Load_Music();
        SoundState = save->Load_SoundEffect();
    }
    // SetMute takes true for silence, the opposite of Set's first argument, hence the negation.
    // Effects already playing are left as they are.
    if (AudioPlayer_Control* player = musicPlayer()) player->SetMute(!MusicState);
}

void SoundControl::setMute(bool State) {
    object().set_active(!State);
}
