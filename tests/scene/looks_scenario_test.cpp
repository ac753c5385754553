// The looks in the real game: a look is paid for once, in one save, kept and worn after a relaunch; a
// price out of reach changes nothing; a look worn changes no line of the trace but the dump's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/wardrobe.h"
#include "platform/draw/sprite_renderer.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;
using scene_testing::RunSettings;

// Ends in a single dump taken after the press, so a test that puts its own "dump" in front gets
// the state before the purchase as dump 0 and the state after it as dump 1.
constexpr const char* kBuyFrost =
    "press Btn_Shop\npress Btn_Looks\nframes 2\npress Look_Frost\nframes 2\ndump\n";

std::vector<std::string> without_dumps(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    // rfind with position 0 can match only at the very start, so a line that merely contains
    // "dump: " further along is kept.
    for (const std::string& line : lines)
        if (line.rfind("dump: ", 0) != 0) kept.push_back(line);
    return kept;
}

// Walks down from root one child name at a time. Once a name is not found the pointer stays null
// for the rest of the path, and a missing child, renderer or sprite all give "", so a wrong path
// fails the comparison instead of crashing.
std::string sprite_of(platform::Object& root, std::initializer_list<const char*> path) {
    platform::Object* o = &root;
    for (const char* name : path) o = o ? o->find_child(name) : nullptr;
    const auto* renderer = o ? o->get<platform::SpriteRenderer>() : nullptr;
    return renderer && renderer->sprite ? renderer->sprite->name : "";
}

TEST(LooksScenario, ABoughtLookIsPaidOnceKeptAndWornAfterARelaunch) {
    // Declared outside the braces because it must outlive the first game, which is destroyed at
    // the closing brace before the relaunch is built.
    nlohmann::json prefs;
    {
        GameRun run(kBuyFrost, {.stored = {{"coin", 1000}}});
        run.run_to_end();
        const nlohmann::json dump = run.dumps().at(0);
        prefs = dump["prefs"];
        // Frost costs 600: 1000 - 600 = 400.
        EXPECT_EQ(dump["coins"], 400);
        EXPECT_EQ(prefs["LooksOwned"], "Frost");
        EXPECT_EQ(prefs["HeroLook"], "Frost");
        EXPECT_EQ(dump["looks"]["hero"], "Frost");
        EXPECT_EQ(dump["looks"]["theme"], "Daylight");
        // Classic and Daylight count as owned although the stored list holds only Frost.
        EXPECT_EQ(dump["looks"]["owned"], nlohmann::json::array({"Classic", "Frost", "Daylight"}));
        EXPECT_EQ(run.count("sound: Purchase pitch=1 muted=0"), 1);
    }
    // Relaunched on what was stored: worn at once, and pressed again it costs nothing.
    RunSettings again{.stored = {{"coin", prefs["coin"]}}};
    // The text entries are carried over apart from the coins, which are stored as a number.
    for (const char* key : {"LooksOwned", "HeroLook"}) again.stored_text.emplace_back(key, prefs[key]);
    GameRun relaunched("frames 2\ndump\n" + std::string(kBuyFrost), again);
    relaunched.run_to_end();
    EXPECT_EQ(relaunched.dumps().at(0)["looks"]["hero"], "Frost");
    EXPECT_EQ(relaunched.dumps().at(1)["coins"], 400);
    EXPECT_EQ(relaunched.dumps().at(1)["prefs"]["LooksOwned"], "Frost");
    EXPECT_EQ(sprite_of(relaunched.parts.character->object(), {"Rig", "Body"}), "hero_body_frost");
    EXPECT_EQ(sprite_of(relaunched.parts.character->object(), {"Rig", "Body", "Hat"}), "hero_hat_frost");
    platform::Object* menu = relaunched.parts.flow.manager->MainMenu.front().get();
    EXPECT_EQ(sprite_of(*menu, {"MenuHero", "Stage", "Hero", "Rig", "Tool"}), "hero_mallet_frost")
        << "the menu's hero too";
}

TEST(LooksScenario, APriceOutOfReachChangesNothingAndSaysSo) {
    GameRun run("press Btn_Shop\npress Btn_Looks\nframes 2\ndump\npress Look_Royal\nframes 2\ndump\n",
                {.stored = {{"coin", 2799}}});
    bool said = false;
    // Stepped by hand so that the notice is looked for after each step; it counts even if it is
    // hidden again by the second dump.
    while (run.step()) {
        const Wardrobe* wardrobe = Wardrobe::instance.get();
        said = said || (wardrobe && wardrobe->NotEnough && wardrobe->NotEnough->active_in_scene());
    }
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[1]["prefs"], dumps[0]["prefs"]);
    EXPECT_EQ(dumps[1]["looks"], dumps[0]["looks"]);
    EXPECT_EQ(dumps[1]["coins"], 2799);
    EXPECT_TRUE(said);
    EXPECT_EQ(run.count("sound: Purchase pitch=1 muted=0"), 0);
}

// What the store holds is worn only when it is an owned look of its kind; a list the game cannot read
// keeps what it holds when a look is bought.
TEST(LooksScenario, AStoredChoiceIsWornOnlyWhenOwnedAndNothingStoredIsLost) {
    // The first three fields are what is stored, the last two what must be worn. A refused hero
    // falls back to Classic and a refused theme to Daylight, each on its own. The last row swaps
    // those two defaults: both are owned, but each is of the wrong kind.
    const struct {
        const char* owned;
        const char* hero;
        const char* theme;
        const char* worn_hero;
        const char* worn_theme;
    } cases[] = {
        {"Ember,Quarry", "Ember", "Quarry", "Ember", "Quarry"},
        {"Ember", "Royal", "Quarry", "Classic", "Daylight"},  // chosen but never bought
        {"Gone,,Ember", "Gone", "Ember", "Classic",
         "Daylight"},  // a look not of this game; a hero as a theme
        {"", "Daylight", "Classic", "Classic", "Daylight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.owned) + " / " + c.hero + " / " + c.theme);
        // 600 coins is exactly the price of Frost, so the purchase goes through in each case and
        // leaves 0.
        GameRun run(
            "dump\n" + std::string(kBuyFrost),
            {.stored = {{"coin", 600}},
             .stored_text = {{"LooksOwned", c.owned}, {"HeroLook", c.hero}, {"ColumnTheme", c.theme}}});
        run.run_to_end();
        EXPECT_EQ(run.dumps().at(0)["looks"]["hero"], c.worn_hero);
        EXPECT_EQ(run.dumps().at(0)["looks"]["theme"], c.worn_theme);
        const std::string owned = c.owned;
        // The new name is appended to the stored text as it stands: "Gone,,Ember" becomes
        // "Gone,,Ember,Frost", with the unknown name and the empty entry intact. An empty list
        // gets no leading comma.
        EXPECT_EQ(run.dumps().at(1)["prefs"]["LooksOwned"], owned.empty() ? "Frost" : owned + ",Frost");
        EXPECT_EQ(run.dumps().at(1)["coins"], 0);
    }
}

TEST(LooksScenario, ALookWornChangesNoLineOfTheTraceButTheDump) {
    const std::string bot = "press Btn_Play\nbot 80\ndump\n";
    std::vector<std::string> classic;
    nlohmann::json classic_dump;
    {
        // Both games get the same script, difficulty and hints, so the looks are the only
        // difference between them.
        GameRun run(bot, {.stored = {{"DIFFICULTY", 3}, {"HintsSeen", 127}}});
        run.run_to_end();
        classic = without_dumps(run.lines());
        classic_dump = run.dumps().at(0);
    }
    GameRun dressed(
        bot, {.stored = {{"DIFFICULTY", 3}, {"HintsSeen", 127}},
              .stored_text = {
                  {"LooksOwned", "Royal,Crystal"}, {"HeroLook", "Royal"}, {"ColumnTheme", "Crystal"}}});
    // Proves that the theme really reached the blocks; without it, equal traces could just mean
    // that the look was never applied. One sighting during the run is enough, and steps with no
    // column or no blocks yet are skipped.
    bool crystal_slabs = false;
    while (dressed.step())
        if (BlockController* column = dressed.parts.column; column && !column->BlocksList.empty())
            if (platform::Object* block = column->BlocksList.back().get())
                crystal_slabs = crystal_slabs || sprite_of(*block, {"Body"}) == "block_body_Crystal";
    EXPECT_TRUE(crystal_slabs);
    EXPECT_EQ(without_dumps(dressed.lines()), classic);
    nlohmann::json dump = dressed.dumps().at(0);
    EXPECT_EQ(dump["looks"]["hero"], "Royal");
    // These keys were stored for the dressed game only, so they are removed from its dump alone,
    // while "looks" is in both dumps and goes from both. Everything left, coins and other prefs
    // included, must match.
    for (const char* key : {"LooksOwned", "HeroLook", "ColumnTheme"}) dump["prefs"].erase(key);
    dump.erase("looks");
    classic_dump.erase("looks");
    EXPECT_EQ(dump, classic_dump);
}

}  // namespace
