#pragma once
// The daily column: one column a day, the same for everyone, from a seed made of the UTC date, on one
// fixed level. The first finished run of a day counts (its score, and the streak of days in a row with
// one); later runs that day are practice. Stored under "DailyDate", "DailyScore" and "DailyStreak".

#include <cstdint>
#include <string>
#include <string_view>

#include "game/flow/borrowed_level.h"
#include "game/persistence/save_system.h"
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class PrefStore;
class UiText;
}  // namespace platform

namespace daily {

// The level every daily column is played on.
constexpr Save_system::DifficultyLevel kLevel = Save_system::DifficultyLevel::Hard;

// FNV-1a (64 bits) of the date's text: stable on every build and target.
std::uint64_t Seed(std::string_view date);

struct Record {
    std::string date;  // of the last counted run; empty before the first
    int score = 0;
    int streak = 0;
    friend bool operator==(const Record&, const Record&) = default;
};

// The record after a finished run of `today`: counted when the day has none yet; the streak goes on
// from yesterday's, else starts again at 1. counted says which.
Record Count(const Record& stored, const std::string& today, int score, bool& counted);
// The streak as it stands today: alive while its last day is today or yesterday, else 0.
int StreakToday(const Record& stored, const std::string& today);
// As stored; an empty record before the first counted run.
Record Load(Save_system& save);
// The three keys in one write.
void Save(Save_system& save, platform::PrefStore& prefs, const Record& record);

}  // namespace daily

// Btn_Daily and the menu's streak: starts the day's column, counts its first finished run, and puts the
// player's own level back after it.
class DailyColumn final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> txt_Streak;

    // Btn_Daily's click.
    void Play();
    void Refresh();

    // Whether a daily run is under way.
    bool Playing() const { return Level.Lent(); }

  protected:
    void on_activated() override;
    void on_frame() override;

  private:
    void Finish(bool finished);

    BorrowedLevel Level;
    std::string Day;
};
