/*
 * Stands between the game and the preference store. on_created fills in missing keys and publishes
 * the instance; after that the named methods read and write their own fixed keys, while LoadInt,
 * LoadString, SaveInt and SaveString take a caller's key and let it through only when keyTypes
 * lists it with a matching kind. Writes are followed by a flush, and a caller with several of them
 * can hold a PrefStore batch around the calls, as run_record does. Loads ask the store each time,
 * so they see the latest value.
 */
#include "game/persistence/save_system.h"

#include <limits>

#include "game/instance.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace {
// These strings identify values already stored on devices: after a rename the old value is no
// longer found, and on_created writes the default under the new key.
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
    // Starts at 1, so the first Save_UserCount on a fresh store writes 2.
    writeDefault(kUserLogin, 1);
    writeDefault(kName, std::string("Enter your name"));
    writeDefault(kScore, 0);
    writeDefault(kSoundEffect, 1);
    writeDefault(kMusic, 1);
    writeDefault(kVibrate, 1);
    for (const std::string& key : _ItemName) writeDefault(key, 0);
    writeDefault(kCoin, 0);
    // Comes after the defaults, so code that reaches this object through the instance finds those
    // keys in place.
    publishInstance(instance, *this);
}

const platform::PrefTypes& Save_system::keyTypes() {
    using platform::PrefType;
    // Built once, on the first call, and shared from then on, so the returned reference stays
    // valid.
    static const platform::PrefTypes types = [] {
        platform::PrefTypes all = {
            {kDifficulty, PrefType::integer},
            {kUserLogin, PrefType::integer},
            {kName, PrefType::string},
            {kScore, PrefType::integer},
            {kSoundEffect, PrefType::integer},
            {kMusic, PrefType::integer},
            {kVibrate, PrefType::integer},
            {kCoin, PrefType::count},
            {kLeftHanded, PrefType::integer},
            {kReduceMotion, PrefType::integer},
            {kHints, PrefType::integer},
            {kHintsSeen, PrefType::integer},
            {"DailyDate", PrefType::string},
            {"DailyScore", PrefType::count},
            {"DailyStreak", PrefType::count},
            {"WorldKey", PrefType::string},
            {"WorldKeyDamaged", PrefType::string},
            {"WorldPlayer", PrefType::string},
            {"WorldName", PrefType::string},
            {"WorldQueue", PrefType::string},
            {"WorldQueueDamaged", PrefType::string},
            {kLooksOwned, PrefType::string},
            {kHeroLook, PrefType::string},
            {kColumnTheme, PrefType::string},
        };
        // A temporary Save_system is made just to read the item keys. Constructing it does not run
        // on_created, so nothing is written to the store.
        for (const std::string& key : Save_system{}._ItemName) all.emplace(key, PrefType::count);
        // A new difficulty has to be added here as well as in difficultyName and LoadDifficulty,
        // or its three keys would be refused as unlisted.
        for (const DifficultyLevel level : {DifficultyLevel::Easy, DifficultyLevel::Normal,
                                            DifficultyLevel::Hard, DifficultyLevel::Impossible}) {
            all.emplace(BestScoreKey(level), PrefType::count);
            all.emplace(HistoryKey(level), PrefType::string);
            all.emplace(DepthKey(level), PrefType::count);
        }
        return all;
    }();
    return types;
}

namespace {
// A value outside the four keys as Easy, as the rest of the game reads it.
std::string LevelName(Save_system::DifficultyLevel level) {
    const char* name = difficultyName(level);
    // The null test is required, as a std::string must not be built from a null pointer.
    return name ? name : "Easy";
}
}  // namespace

// Hard gives "BestScore_Hard".
std::string Save_system::BestScoreKey(DifficultyLevel level) {
    return "BestScore_" + LevelName(level);
}

std::string Save_system::HistoryKey(DifficultyLevel level) {
    return "ScoreHistory_" + LevelName(level);
}

std::string Save_system::DepthKey(DifficultyLevel level) {
    return "BestBlocks_" + LevelName(level);
}

// Integer and count pass for each other, since only text is told apart from numbers: "DailyScore",
// listed as a count, is accepted by LoadInt, while "WorldName" is refused there with an error in
// the log.
bool Save_system::listed(const std::string& key, platform::PrefType type) {
    const auto it = keyTypes().find(key);
    const bool integer = type != platform::PrefType::string;
    if (it != keyTypes().end() && (it->second != platform::PrefType::string) == integer) return true;
    platform::log::error("Save_system: \"" + key + "\" is not a stored " + (integer ? "integer" : "text") +
                         " key; add it to keyTypes");
    return false;
}

std::uint64_t Save_system::StoreChanges() const {
    return scene().prefs().changes();
}

// An unlisted key is reported as absent even if the store holds it, and without the error that
// listed would log.
bool Save_system::HasKey(const std::string& key) {
    return keyTypes().contains(key) && scene().prefs().has_key(key);
}

// The fallback answers for a refused key as well as for a missing one, so a mistyped key shows up
// only in the log.
int Save_system::LoadInt(const std::string& key, int fallback) {
    return listed(key, platform::PrefType::integer) ? scene().prefs().get_int(key, fallback) : fallback;
}

std::string Save_system::LoadString(const std::string& key) {
    return listed(key, platform::PrefType::string) ? scene().prefs().get_string(key) : std::string();
}

void Save_system::SaveInt(const std::string& key, int value) {
    if (listed(key, platform::PrefType::integer)) saveInt(key, value);
}

void Save_system::SaveString(const std::string& key, const std::string& value) {
    if (!listed(key, platform::PrefType::string)) return;
    platform::PrefStore& prefs = scene().prefs();
    prefs.set_string(key, value);
    prefs.flush();
}

void Save_system::on_removed() {
    withdrawInstance(instance, *this);
}

// Flushes only when it has written something, so a start with every key present causes no save
// here.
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

// Skips the keyTypes check, so callers must pass a key known to be an integer; SaveInt checks
// first and then comes here.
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
    // Raised after the new value is set, so a listener that calls Load_SoundEffect already gets
    // it.
    on_sound_changed.raise();
    prefs.flush();
}

bool Save_system::Load_SoundEffect() {
    // Only a stored 1 means on, and a missing key counts as on too.
    return scene().prefs().get_int(kSoundEffect, 1) == 1;
}

void Save_system::Save_Music(bool state) {
    platform::PrefStore& prefs = scene().prefs();
    prefs.set_int(kMusic, state ? 1 : 0);
    // The same event as for sound effects: a listener cannot tell from it which of the two
    // settings changed and has to read them.
    on_sound_changed.raise();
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

// The number is stored as given, but difLevel takes the checked reading: 7 stays 7 in the store
// while difLevel becomes Easy.
void Save_system::SaveDifficulty(int Level) {
    saveInt(kDifficulty, Level);
    difLevel = LoadDifficulty();
}

Save_system::DifficultyLevel Save_system::LoadDifficulty() {
    int level = scene().prefs().get_int(kDifficulty, 0);
    // Checked before the cast, so a stray stored number comes back as Easy instead of an enum
    // value that no switch handles.
    if (level >= 1 && level <= 3) return static_cast<DifficultyLevel>(level);
    return DifficultyLevel::Easy;
}

// Replaces the stored total rather than adding to it, so a caller crediting coins must work out
// the new total first.
void Save_system::Save_coin(int amount) {
    saveInt(kCoin, amount);
}

int Save_system::Load_coin() {
    return scene().prefs().get_int(kCoin, 0);
}

void Save_system::Save_item(ItemName e_name, int amount) {
    std::string key = getItemname(e_name);
    // An item outside the name list has no key, and its amount is dropped without being stored.
    if (key.empty()) return;
    saveInt(key, amount);
}

int Save_system::Load_itemAmount(ItemName e_name) {
    // Goes through the position overload for its range check, so an unknown item reads as 0.
    return Load_itemAmount(static_cast<int>(e_name));
}

int Save_system::Load_itemAmount(int Position) {
    if (Position < 0 || Position >= static_cast<int>(_ItemName.size())) return 0;
    return scene().prefs().get_int(_ItemName[static_cast<std::size_t>(Position)], 0);
}

std::string Save_system::getItemname(ItemName e_name) {
    // A negative value turns into a very large one in the unsigned cast, so the single comparison
    // rejects both ends of the range.
    auto index = static_cast<std::size_t>(e_name);
    return index < _ItemName.size() ? _ItemName[index] : std::string();
}

// The names become part of stored keys through LevelName, so changing one cuts that level off from
// its saved best score, history and depth. A value outside the four gives null, which callers must
// test for.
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
