#include "scene/placeholder_art.h"

#include <memory>
#include <string>

namespace scene {

namespace {
SoundControl::Clip silent(std::string name, float seconds) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sample_rate)), 0.0f);
    return clip;
}
}  // namespace

CharacterLook placeholder_character() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->states.push_back({"Idle", nullptr});
    const struct {
        const char* trigger;
        const char* event;
    } clips[] = {
        {"TAPHIT", "Tap"},           {"LEFTHIT", "HitLeft"},  {"RIGHTHIT", "HitRight"},
        {"UPLEFTHIT", "HitUp"},      {"UPRIGHTHIT", "HitUp"}, {"DOWNLEFTHIT", "HitDown"},
        {"DOWNRIGHTHIT", "HitDown"}, {"FALL", nullptr},       {"DEATH", nullptr},
        {"STUN", nullptr},           {"REVIVE", nullptr},     {"HURT", nullptr},
    };
    for (const auto& c : clips) {
        auto clip = std::make_shared<platform::AnimationClip>();
        clip->name = c.trigger;
        clip->length = 0.3f;
        if (c.event) clip->events.push_back({0.05f, c.event});
        controller->states.push_back({c.trigger, clip});
        controller->transitions.push_back({"", c.trigger, c.trigger});
        controller->transitions.push_back({c.trigger, "Idle", "", true});
    }
    return {controller, {}};
}

HudArt placeholder_hud_art() {
    return {std::make_shared<platform::SpriteArt>(), std::make_shared<platform::SpriteArt>()};
}

std::vector<SoundControl::Clip> placeholder_effects() {
    std::vector<SoundControl::Clip> clips;
    for (const char* name : {"BeginHit", "BlockHit", "KnifeHit", "Stun", "Ouch!", "Mullet die", "DrinkPotion",
                             "Combo", "CookieUse", "Warn_Knife", "Whoose", "ScoreCount", "ButtonClick"})
        clips.push_back(silent(name, 0.2f));
    return clips;
}

SoundControl::Clip placeholder_music() {
    return silent("Music", 4);
}

}  // namespace scene
