#pragma once
// Plays the game's sound effects by name and mutes or unmutes the music, following the two stored
// switches. Each effect gets a short-lived sound object of its own, so effects overlap freely.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object_template.h"

namespace platform {
class Object;
class Switch;
}  // namespace platform

class AudioPlayer_Control;

class SoundControl final : public platform::Behaviour {
  public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    bool MusicState = true;
    bool SoundState = true;

    platform::ObjectTemplate SoundPrefab;  // an audio source and an AudioPlayer_Control
    platform::Handle<platform::Object> SoundEffect_Parent;
    platform::Handle<platform::Object> Music_Parent;  // its first child is the music object
    std::vector<Clip> SoundStore;                     // looked up by clip name
    // Optional; they read as mute switches (on = that channel is off).
    platform::Handle<platform::Switch> Tog_music;
    platform::Handle<platform::Switch> Tog_SFX;

    static inline platform::Handle<SoundControl> instance;

    void PlaySound(const std::string& name);
    void PlaySound(const std::string& name, float Pitch);
    // The variant-th further clip of that name in SoundStore (0: the first); the first when there is none.
    void PlaySound(const std::string& name, float Pitch, int variant);
    void PlaySound(Clip clip);
    void PlayMusic(const std::string& name);
    void PlayMusic(Clip clip);
    void SetMusicPitch(float value);
    void PlayLoopSoundEffect(const std::string& name, float time);
    void LoadSoundState();
    void setMute(bool State);

  protected:
    void on_created() override;
    void on_removed() override;
    void on_start() override;

  private:
    // Warns once per name that no clip has: a misspelt name would otherwise be silence and nothing else.
    Clip findClip(const std::string& name, int variant = 0);
    AudioPlayer_Control* makeSoundObject();
    AudioPlayer_Control* musicPlayer() const;

    std::set<std::string, std::less<>> unknownNames;
};
