#pragma once
// The one gateway to the preference store: every key the game keeps, with its type, in one list
// (keyTypes), its defaults, and the saves and loads. Every save flushes at once; a batch of the store
// makes several saves one.

#include <array>
#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/event_list.h"
#include "platform/handle.h"
#include "platform/prefs.h"

class Save_system final : public platform::Behaviour {
  public:
    // Both are stored as integers, so the values never change.
    enum class DifficultyLevel : std::int32_t { Easy = 0, Normal = 1, Hard = 2, Impossible = 3 };
    enum class ItemName : std::int32_t { HealthPotion = 0, ScoreBooster = 1, BoostStarter = 2, Revive = 3 };

    static inline platform::Handle<Save_system> instance;

    DifficultyLevel difLevel = DifficultyLevel::Easy;
    // Store key of each item kind, in ItemName order. The potion is kept under "Potion".
    std::array<std::string, 4> _ItemName{"Potion", "ScoreBooster", "BoostStarter", "Revive"};
    // Raised by a save of either sound switch between its write and its flush; the scene binds the
    // sound player's LoadSoundState, so the store never reaches into audio.
    platform::EventList on_sound_changed;

    void Save_UserCount();
    int Load_UserCount();
    void Save_Score(int score);
    int Load_Score();
    void Save_SoundEffect(bool state);
    bool Load_SoundEffect();
    void Save_Music(bool state);
    bool Load_Music();
    void Save_Vibrate(bool state);
    bool Load_Vibrate();
    void SaveDifficulty(int Level);
    DifficultyLevel LoadDifficulty();
    void Save_coin(int amount);
    int Load_coin();
    void Save_item(ItemName e_name, int amount);
    int Load_itemAmount(ItemName e_name);
    int Load_itemAmount(int Position);
    // Empty for a kind outside the four.
    std::string getItemname(ItemName e_name);

    // Every key the game stores, with its type: a stored value of the other type, or a count below 0,
    // is damage. The generic saves and loads below take only these keys.
    static const platform::PrefTypes& keyTypes();
    // The keys each level keeps of its own: its best score, its last scores, its deepest run.
    static std::string BestScoreKey(DifficultyLevel level);
    static std::string HistoryKey(DifficultyLevel level);
    static std::string DepthKey(DifficultyLevel level);
    static constexpr const char* kLeftHanded = "LeftHanded";
    static constexpr const char* kReduceMotion = "ReduceMotion";
    static constexpr const char* kHints = "Hints";          // 0 off; anything else, or none, on
    static constexpr const char* kHintsSeen = "HintsSeen";  // the hints shown, one bit each
    // Looks: the ones bought, by name with commas between; the hero look and the column theme worn.
    // None is written until the player buys or chooses one.
    static constexpr const char* kLooksOwned = "LooksOwned";
    static constexpr const char* kHeroLook = "HeroLook";
    static constexpr const char* kColumnTheme = "ColumnTheme";

    // For the keys whose meaning their owners keep (the best score, the run record, the comfort
    // settings). A key not in keyTypes() is a mistake: refused with an error line, read as missing.
    bool HasKey(const std::string& key);
    // Moves whenever anything in the store changes: what was read from it may be kept until then.
    std::uint64_t StoreChanges() const;
    int LoadInt(const std::string& key, int fallback);
    std::string LoadString(const std::string& key);
    void SaveInt(const std::string& key, int value);
    void SaveString(const std::string& key, const std::string& value);

  protected:
    void on_created() override;
    void on_removed() override;

  private:
    void writeDefault(const std::string& key, int value);
    void writeDefault(const std::string& key, const std::string& value);
    void saveInt(const std::string& key, int value);
    bool listed(const std::string& key, platform::PrefType type);
};

// The level's name as players read it ("Easy" ... "Impossible"); null for a value outside the four.
const char* difficultyName(Save_system::DifficultyLevel level);
