#include "game/persistence/save_system.h"

#include <limits>

#include "game/audio/sound_control.h"
#include "game/instance.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace {
const std::string kDifficulty = "DIFFICULTY";
const std::string kUserLogin = "USER_LOGIN";
const std::string kName = "name";
const std::string kScore = "Score";
const std::string kSoundEffect = "soundeffect";
const std::string kMusic = "music";
const std::string kVibrate = "vibrate";
const std::string kCoin = "coin";
}  // namespace

void Save_system::on_created() {
    // Only missing keys are written, so a stored value is never reset.
    writeDefault(kDifficulty, 0);
    writeDefault(kUserLogin, 1);
    writeDefault(kName, std::string("Enter your name"));
    writeDefault(kScore, 0);
    writeDefault(kSoundEffect, 1);
    writeDefault(kMusic, 1);
    writeDefault(kVibrate, 1);
    for (const std::string& key : _ItemName) writeDefault(key, 0);
    writeDefault(kCoin, 0);
    publishInstance(instance, *this);
}

platform::PrefTypes Save_system::keyTypes() {
    platform::PrefTypes types;
    for (const std::string& key : {kDifficulty, kUserLogin, kScore, kSoundEffect, kMusic, kVibrate, kCoin})
        types.emplace(key, platform::PrefType::integer);
    for (const std::string& key : Save_system{}._ItemName) types.emplace(key, platform::PrefType::integer);
    types.emplace(kName, platform::PrefType::string);
    return types;
}

void Save_system::on_removed() {
    withdrawInstance(instance, *this);
}

void Save_system::writeDefault(const std::string& key, int value) {
    platform::PrefStore& prefs = scene().prefs();
    if (prefs.has_key(key)) return;
    prefs.set_int(key, value);
    prefs.flush();
}

void Save_system::writeDefault(const std::string& key, const std::string& value) {
    platform::PrefStore& prefs = scene().prefs();
    if (prefs.has_key(key)) return;
    prefs.set_string(key, value);
    prefs.flush();
}

void Save_system::saveInt(const std::string& key, int value) {
    platform::PrefStore& prefs = scene().prefs();
    prefs.set_int(key, value);
    prefs.flush();
}

void Save_system::Save_UserCount() {
    int count = scene().prefs().get_int(kUserLogin, 0);
    // The counter stops at the largest value it can hold rather than wrapping to a negative count.
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
    platform::log::info("Play " + std::to_string(count) + " Times");
    saveInt(kUserLogin, count);
}

int Save_system::Load_UserCount() {
    return scene().prefs().get_int(kUserLogin, 0);
}

void Save_system::Save_Score(int score) {
    saveInt(kScore, score);
}

int Save_system::Load_Score() {
    return scene().prefs().get_int(kScore, 0);
}

void Save_system::Save_SoundEffect(bool state) {
    platform::PrefStore& prefs = scene().prefs();
    prefs.set_int(kSoundEffect, state ? 1 : 0);
    if (SoundControl* sound = SoundControl::instance.get()) sound->LoadSoundState();
    prefs.flush();
}

bool Save_system::Load_SoundEffect() {
    return scene().prefs().get_int(kSoundEffect, 1) == 1;
}

void Save_system::Save_Music(bool state) {
    platform::PrefStore& prefs = scene().prefs();
    prefs.set_int(kMusic, state ? 1 : 0);
    if (SoundControl* sound = SoundControl::instance.get()) sound->LoadSoundState();
    prefs.flush();
}

bool Save_system::Load_Music() {
    return scene().prefs().get_int(kMusic, 1) == 1;
}

void Save_system::Save_Vibrate(bool state) {
    saveInt(kVibrate, state ? 1 : 0);
}

bool Save_system::Load_Vibrate() {
    return scene().prefs().get_int(kVibrate, 1) == 1;
}

void Save_system::SaveDifficulty(int Level) {
    saveInt(kDifficulty, Level);
    difLevel = LoadDifficulty();
}

Save_system::DifficultyLevel Save_system::LoadDifficulty() {
    int level = scene().prefs().get_int(kDifficulty, 0);
    if (level >= 1 && level <= 3) return static_cast<DifficultyLevel>(level);
    return DifficultyLevel::Easy;
}

void Save_system::Save_coin(int amount) {
    saveInt(kCoin, amount);
}

int Save_system::Load_coin() {
    return scene().prefs().get_int(kCoin, 0);
}

void Save_system::Save_item(ItemName e_name, int amount) {
    std::string key = getItemname(e_name);
    if (key.empty()) return;
    saveInt(key, amount);
}

int Save_system::Load_itemAmount(ItemName e_name) {
    return Load_itemAmount(static_cast<int>(e_name));
}

int Save_system::Load_itemAmount(int Position) {
    if (Position < 0 || Position >= static_cast<int>(_ItemName.size())) return 0;
    return scene().prefs().get_int(_ItemName[static_cast<std::size_t>(Position)], 0);
}

std::string Save_system::getItemname(ItemName e_name) {
    auto index = static_cast<std::size_t>(e_name);
    return index < _ItemName.size() ? _ItemName[index] : std::string();
}

const char* difficultyName(Save_system::DifficultyLevel level) {
    switch (level) {
        case Save_system::DifficultyLevel::Easy:
            return "Easy";
        case Save_system::DifficultyLevel::Normal:
            return "Normal";
        case Save_system::DifficultyLevel::Hard:
            return "Hard";
        case Save_system::DifficultyLevel::Impossible:
            return "Impossible";
    }
    return nullptr;
}
