/*
 * Runs the day's column and keeps its record. Play lends the fixed level, seeds the random source
 * from the date and starts the game; on_frame then waits for the result or the menu and hands over
 * to Finish, which counts a finished run and returns the level. The functions in daily work out
 * seed and streak from their arguments alone, apart from Load and Save.
 */
#include "game/flow/daily_column.h"

#include "game/flow/flow_shown.h"
#include "game/scoring/score_controller.h"
#include "platform/calendar.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/ui_text.h"

namespace daily {

namespace {

const std::string kDateKey = "DailyDate";
const std::string kScoreKey = "DailyScore";
const std::string kStreakKey = "DailyStreak";

}  // namespace

std::uint64_t Seed(std::string_view date) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : date) {
        // The cast keeps a negative char from spreading its sign over the upper bits, so the hash
        // is the same whether char is signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

Record Count(const Record& stored, const std::string& today, int score, bool& counted) {
    counted = stored.date != today;
    if (!counted) return stored;
    const auto day = platform::day_number(today);
    const auto last = platform::day_number(stored.date);
    // If either date has no day number, the streak cannot continue and restarts at 1.
    const bool next_day = day && last && *day == *last + 1;
    // A streak of 4 last counted yesterday becomes 5; last counted two days ago, it becomes 1.
    return {today, score, next_day && stored.streak > 0 ? stored.streak + 1 : 1};
}

int StreakToday(const Record& stored, const std::string& today) {
    const auto day = platform::day_number(today);
    const auto last = platform::day_number(stored.date);
    if (!day || !last || stored.streak < 0) return 0;
    // Yesterday's streak still shows, since today's run can yet extend it.
    return *day == *last || *day == *last + 1 ? stored.streak : 0;
}

Record Load(Save_system& save) {
    if (!save.HasKey(kDateKey)) return {};
    return {save.LoadString(kDateKey), save.LoadInt(kScoreKey, 0), save.LoadInt(kStreakKey, 0)};
}

void Save(Save_system& save, platform::PrefStore& prefs, const Record& record) {
    platform::PrefStore::Batch batch(prefs);
    save.SaveString(kDateKey, record.date);
    save.SaveInt(kScoreKey, record.score);
    save.SaveInt(kStreakKey, record.streak);
}

}  // namespace daily

void DailyColumn::on_activated() {
    Refresh();
}

void DailyColumn::Refresh() {
    platform::UiText* label = txt_Streak.get();
    if (!label) return;
    Save_system* save = Save_system::instance.get();
    const daily::Record stored = save ? daily::Load(*save) : daily::Record{};
    label->text =
        "STREAK " + std::to_string(daily::StreakToday(stored, scene().system<platform::Calendar>().today()));
}

void DailyColumn::Play() {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !Level.Lend(static_cast<int>(daily::kLevel))) return;
    // Kept from the start, so a run that ends after midnight counts for the day whose column it
    // played.
    Day = scene().system<platform::Calendar>().today();
    scene().random().seed(daily::Seed(Day));
    manager->PlayGame();
}

void DailyColumn::on_frame() {
    const BorrowedLevel::End end = Level.Ended();
    // Finish gives the level back, so the next frame reads running and the run is not counted
    // twice.
    if (end != BorrowedLevel::End::running) Finish(end == BorrowedLevel::End::result);
}

void DailyColumn::Finish(bool finished) {
    Save_system* save = Save_system::instance.get();
    if (finished && save) {
        const ScoreController* score = ScoreController::instance.get();
        bool counted = false;
        const daily::Record next = daily::Count(daily::Load(*save), Day, score ? score->Score : 0, counted);
        if (counted) daily::Save(*save, scene().prefs(), next);
    }
    // "Play again" after a daily run plays the player's own level.
    Level.GiveBack();
    if (save) Refresh();
}
