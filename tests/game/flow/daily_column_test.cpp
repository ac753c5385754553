// The daily column's rules: one seed per date, the same on every build, another the next day; the first
// finished run of a day counts and later ones are practice; the streak goes on from yesterday and starts
// again after a day missed.

#include "game/flow/daily_column.h"

#include <gtest/gtest.h>

#include "platform/calendar.h"

namespace {

TEST(DailyColumn, TheSeedIsTheDatesOwnOnEveryBuildAndChangesWithTheDay) {
    // FNV-1a of the text, worked out by hand once: a change here changes every player's column.
    EXPECT_EQ(daily::Seed("2027-01-02"), 16555417674163481857ull);
    EXPECT_EQ(daily::Seed("2027-01-02"), daily::Seed(std::string("2027-01-02")));
    EXPECT_NE(daily::Seed("2027-01-03"), daily::Seed("2027-01-02"));
    EXPECT_NE(daily::Seed("2028-01-02"), daily::Seed("2027-01-02"));
}

TEST(DailyColumn, DatesAreDaysInARow) {
    EXPECT_EQ(platform::day_number("1970-01-01"), 0);
    EXPECT_EQ(*platform::day_number("2028-03-01") - *platform::day_number("2028-02-28"), 2);  // a leap day
    EXPECT_EQ(*platform::day_number("2027-03-01") - *platform::day_number("2027-02-28"), 1);
    EXPECT_EQ(*platform::day_number("2028-01-01") - *platform::day_number("2027-12-31"), 1);
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-02", "1969-12-31", "2027/01/02",
                            "", "2027-01-0x", "2027-01-021"})
        EXPECT_FALSE(platform::day_number(bad)) << bad;
}

TEST(DailyColumn, CountsTheFirstRunOfADayAndKeepsTheStreakOfDaysInARow) {
    const struct {
        const char* what;
        daily::Record stored;
        const char* today;
        int score;
        bool counted;
        daily::Record after;
    } cases[] = {
        {"the first ever", {}, "2027-01-02", 500, true, {"2027-01-02", 500, 1}},
        {"practice the same day", {"2027-01-02", 500, 3}, "2027-01-02", 900, false, {"2027-01-02", 500, 3}},
        {"the next day", {"2027-01-02", 500, 3}, "2027-01-03", 200, true, {"2027-01-03", 200, 4}},
        {"across a month", {"2027-01-31", 1, 9}, "2027-02-01", 2, true, {"2027-02-01", 2, 10}},
        {"a day missed", {"2027-01-02", 500, 3}, "2027-01-04", 700, true, {"2027-01-04", 700, 1}},
        {"a stored date that is no date", {"garbage", 5, 6}, "2027-01-04", 7, true, {"2027-01-04", 7, 1}},
        {"the clock put back", {"2027-01-05", 5, 6}, "2027-01-04", 7, true, {"2027-01-04", 7, 1}},
    };
    for (const auto& c : cases) {
        bool counted = !c.counted;
        EXPECT_EQ(daily::Count(c.stored, c.today, c.score, counted), c.after) << c.what;
        EXPECT_EQ(counted, c.counted) << c.what;
    }
}

TEST(DailyColumn, TheMenusStreakLastsUntilADayIsMissed) {
    const daily::Record stored{"2027-01-02", 500, 4};
    EXPECT_EQ(daily::StreakToday(stored, "2027-01-02"), 4);
    EXPECT_EQ(daily::StreakToday(stored, "2027-01-03"), 4) << "today's run may still come";
    EXPECT_EQ(daily::StreakToday(stored, "2027-01-04"), 0);
    EXPECT_EQ(daily::StreakToday({}, "2027-01-04"), 0);
}

}  // namespace
