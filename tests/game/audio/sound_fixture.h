/*
 * Builds a small scene where sounds can be watched: saved settings, a SoundControl with its
 * template, parents and clips, and a looping music source. A listener on the audio system copies
 * details of each source that starts into one list for the tests to read. The two static instances
 * outlive a scene, so the destructor resets them.
 */
#pragma once
// A scene with the store, the sound player, a sound template, a music object and a trace of every
// sound that starts.

#include <memory>
#include <string>
#include <vector>

#include "game/audio/audio_player_control.h"
#include "game/audio/sound_control.h"
#include "game/persistence/save_system.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "tests/platform/scene_fixture.h"

namespace sound_testing {

inline std::shared_ptr<const platform::AudioClip> clip(std::string name, float seconds) {
    auto c = std::make_shared<platform::AudioClip>();
    c->name = std::move(name);
    c->sample_rate = 1000;
    // Adding 0.5 before the cast rounds to the nearest sample: 0.3 s gives 300.5, cut to 300.
    c->samples.assign(static_cast<std::size_t>(seconds * 1000.0f + 0.5f), 0.1f);
    return c;
}

struct Started {
    std::string clip;
    float pitch;
    bool mute;
    bool loop;
};

struct SoundScene {
    explicit SoundScene(float template_pitch = 1, bool custom_time = false, float custom_timer = 0) {
        platform::Scene::Build build(scene);
        save = &scene.create("save").add<Save_system>();
        Object& player = scene.create("sound");
        sound = &player.add<SoundControl>();
        save->on_sound_changed.add(*sound, &SoundControl::LoadSoundState);
        effects = &scene.create("effects", &player);
        Object& music_parent = scene.create("music parent", &player);
        Object& music_object = scene.create("music", &music_parent);
        music = &music_object.add<platform::AudioSource>();
        music->clip = clip("Theme", 8);
        music->loop = true;
        music->play_on_start = true;
        music_object.add<AudioPlayer_Control>();

        // Captures by value because the template outlives the constructor's parameters, which a
        // reference would leave dangling.
        sound->SoundPrefab = {"Sound", [=](Object& root) {
                                  root.add<platform::AudioSource>().pitch = template_pitch;
                                  auto& control = root.add<AudioPlayer_Control>();
                                  control.CustomTime = custom_time;
                                  control.CustomTimer = custom_timer;
                              }};
        sound->SoundEffect_Parent = effects->handle();
        sound->Music_Parent = music_parent.handle();
        // Two clips share the name Combo and differ only in length; Started keeps the name, so it
        // cannot tell them apart.
        sound->SoundStore = {clip("BlockHit", 0.2f), clip("Combo", 0.5f), clip("Combo", 2.0f),
                             clip("Whoose", 0.3f)};
        scene.system<platform::AudioSystem>().add_start_listener([this](const platform::AudioSource& s) {
            started.push_back({s.clip ? s.clip->name : "", s.pitch, s.mute, s.loop});
        });
    }
    // Runs before the members are destroyed, so both instances are cleared while the scene still
    // exists.
    ~SoundScene() {
        Save_system::instance.reset();
        SoundControl::instance.reset();
    }

    using Object = platform::Object;
    // Declared before the scene, which holds a pointer to it, so it is destroyed after the scene.
    platform::PrefStore store;
    platform::Scene scene{platform::SceneSettings{.prefs = &store}};
    Save_system* save = nullptr;
    SoundControl* sound = nullptr;
    Object* effects = nullptr;
    platform::AudioSource* music = nullptr;
    std::vector<Started> started;
};

}  // namespace sound_testing
