#pragma once
// The game's clips, made once per process and shared by its scenes, and made after the first frame so
// that it is drawn without waiting for them (on the web too, which has no threads). Until a clip is
// made a stand-in of the same name holds its place: for an effect, silence of its exact length; for
// the music, silence of the loop's length for a silent device and nothing to play for one that is
// heard. A silent device needs no more. make_next does one frame's share, in the order a player needs
// them: the effects first, a whole one a frame, then the music a few notes a frame.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/audio/synth.h"
#include "scene/sounds/sound_effects.h"

namespace scene {

class SoundBank {
  public:
    // A frame's share is about a millisecond of a desktop's time (some three times that in a phone's
    // browser): the effects are made within 13 frames, the loop some 20 frames later.
    static constexpr std::size_t kEffectsPerFrame = 1;
    static constexpr std::size_t kMusicSamplesPerFrame = 60000;  // of voices, before they are mixed

    SoundBank();
    static SoundBank& shared();

    // The effects in make_sound_effects' order, each the stand-in until it is made.
    const std::vector<Clip>& effects() const { return effects_; }
    const Clip& stand_in(std::size_t effect) const { return stand_ins_[effect]; }
    std::size_t effects_made() const { return effects_made_; }
    // What the music object starts on: the loop once made, else its stand-in.
    Clip music(bool audible);
    bool complete() const { return music_ != nullptr; }

    // One frame's share of the work; true once everything is made.
    bool make_next();

  private:
    std::vector<EffectRecipe> recipes_;
    std::vector<Clip> stand_ins_;
    std::vector<Clip> effects_;
    std::size_t effects_made_ = 0;
    std::optional<platform::MusicRender> render_;  // begun once the effects are made
    Clip music_;
    Clip music_silence_;
    Clip music_not_yet_;
};

}  // namespace scene
