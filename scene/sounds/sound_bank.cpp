#include "scene/sounds/sound_bank.h"

#include <memory>
#include <utility>

#include "scene/sounds/music.h"

namespace scene {

SoundBank::SoundBank() : recipes_(sound_effect_recipes()) {
    for (const EffectRecipe& recipe : recipes_) stand_ins_.push_back(silent_stand_in(recipe));
    effects_ = stand_ins_;
}

SoundBank& SoundBank::shared() {
    static SoundBank bank;
    return bank;
}

Clip SoundBank::music(bool audible) {
    if (music_) return music_;
    if (audible) {
        if (!music_not_yet_)
            music_not_yet_ = std::make_shared<const platform::AudioClip>(
                platform::AudioClip{"Music", kMusicSampleRate, {}});
        return music_not_yet_;
    }
    if (!music_silence_) {
        const platform::MusicRender shape = music_render();
        platform::AudioClip silence{"Music", kMusicSampleRate, {}};
        silence.samples.resize(shape.sample_count());
        music_silence_ = std::make_shared<const platform::AudioClip>(std::move(silence));
    }
    return music_silence_;
}

bool SoundBank::make_next() {
    if (complete()) return true;
    if (effects_made_ < recipes_.size()) {
        for (std::size_t n = 0; n < kEffectsPerFrame && effects_made_ < recipes_.size(); ++n, ++effects_made_)
            effects_[effects_made_] = make_sound_effect(recipes_[effects_made_]);
        // Also the answer of the call that makes the last effect; the music begins with the next.
        return false;
    }
    if (!render_) render_.emplace(music_render());
    if (render_->render(kMusicSamplesPerFrame)) {
        music_ = std::make_shared<const platform::AudioClip>(render_->take());
        render_.reset();
    }
    return complete();
}

}  // namespace scene
