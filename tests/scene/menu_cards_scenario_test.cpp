// The cards over the menu and the run in the real game: a card owns the screen while it is open, the
// options open from the menu too and store their switches, and the shop says so when a price is out of
// reach and changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ads/advert_card_view.h"
#include "game/economy/item_infomation.h"
#include "game/flow/game_manager.h"
#include "harness/dump.h"
#include "platform/rect.h"
#include "platform/touch.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui_text.h"
#include "tests/scene/game_run.h"

namespace {

using platform::TouchEvent;
using platform::TouchEventKind;
using scene_testing::GameRun;

nlohmann::json state(GameRun& run) {
    nlohmann::json s = harness::dump_state(run.scene());
    s.erase("frame");
    s.erase("ads");  // they load on the clock, whatever is tapped
    return s;
}

std::vector<platform::Vec2> control_centres(GameRun& run) {
    std::vector<platform::Vec2> centres;
    for (const auto& entry : run.scene().system<platform::Canvas>().layout())
        if (entry.control && entry.takes_input) centres.push_back(entry.screen.centre());
    return centres;
}

bool on_a_control(GameRun& run, platform::Vec2 at) {
    for (const platform::Object* o = run.scene().system<platform::Canvas>().element_at(at); o;
         o = o->parent())
        if (o->get<platform::Button>() || o->get<platform::Switch>()) return true;
    return false;
}

void steps(GameRun& run, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(run.step());
}

struct CardCase {
    const char* name;
    const char* before;  // the script up to the screen behind the card, played in `behind` frames
    int behind;
    const char* open;
    std::vector<std::pair<std::string, int>> stored;
};

TEST(MenuCardsScenario, NothingBehindAnOpenCardAnswersATap) {
    const std::vector<std::pair<std::string, int>> items = {
        {"coin", 500}, {"Potion", 1}, {"ScoreBooster", 1}, {"BoostStarter", 1}};
    const CardCase cases[] = {
        {"difficulty", "frames 5\n", 5, "Btn_Difficulty", {}},
        {"options", "frames 5\n", 5, "Btn_Options", {}},
        {"how to play", "frames 5\n", 5, "Btn_HowTo", {}},
        {"shop", "frames 5\n", 5, "Btn_Shop", items},
        {"catalogue", "frames 5\n", 5, "Btn_Catalogue", {}},
        {"pause", "press Btn_Play\nframes 60\n", 60, "Btn_Pause", items},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run(std::string(c.before) + "press " + c.open + "\nframes 20\nframes 2000\n",
                    {.stored = c.stored, .menu_extras = true});
        steps(run, c.behind);
        const std::vector<platform::Vec2> behind = control_centres(run);
        const nlohmann::json reached_behind = state(run)["controls"];
        ASSERT_FALSE(behind.empty());
        steps(run, 20);
        const nlohmann::json open = state(run);
        ASSERT_NE(open["controls"], nlohmann::json::array());
        // Not even one drawn over the card.
        for (const auto& name : open["controls"])
            EXPECT_EQ(std::find(reached_behind.begin(), reached_behind.end(), name), reached_behind.end())
                << name << " answers over the card";
        for (const platform::Vec2 at : behind) {
            if (on_a_control(run, at)) continue;  // the card's own control stands there
            run.runner().queue_touch({TouchEventKind::down, 0, at});
            steps(run, 1);
            run.runner().queue_touch({TouchEventKind::up, 0, at});
            steps(run, 3);
        }
        EXPECT_EQ(state(run), open);
    }
}

bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const platform::Rect& a, const platform::Rect& outer) {
    return a.min.x >= outer.min.x && a.max.x <= outer.max.x && a.min.y >= outer.min.y &&
           a.max.y <= outer.max.y;
}

// What stands beside the title and the level on the menu: an open card hides each whole, and none meets
// the title's tiles, on every screen shape. A card's painted body starts 14 reference pixels in from the
// sides of its rectangle.
TEST(MenuCardsScenario, AnOpenCardHidesWhatStandsBesideItAndNothingMeetsTheTitle) {
    const struct {
        int width, height;
    } screens[] = {{360, 640}, {1080, 1920}, {1440, 3200}, {1536, 2048}, {2160, 3840}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        GameRun run("frames 2\npress Btn_Options\nframes 40\n",
                    {.width = screen.width, .height = screen.height, .menu_extras = true});
        steps(run, 2);
        platform::Object* menu = GameManager::instance->MainMenu.front().get();
        menu->find_child("Btn_WatchBest")->set_active(true);  // as when the level has a best kept
        run.run_to_end();
        const auto box = [](const platform::Object& o) { return o.get<platform::UiRect>()->screen_rect(); };
        const platform::Object* card = run.scene().system<platform::Canvas>().element_at(
            platform::Vec2{static_cast<float>(screen.width), static_cast<float>(screen.height)} * 0.5f);
        while (card && card->name() != "OptionsCard") card = card->parent();
        ASSERT_NE(card, nullptr);
        platform::Rect body = box(*card);
        const float side = 14 * run.scene().system<platform::Canvas>().scale();
        body.min.x += side;
        body.max.x -= side;
        for (const char* name : {"Btn_WatchBest", "Btn_World", "MenuHistoryPlate"}) {
            const platform::Object* o = menu->find_child(name);
            ASSERT_NE(o, nullptr) << name;
            EXPECT_TRUE(inside(box(*o), body)) << name;
            for (std::size_t i = 0; i < menu->child_count(); ++i) {
                if (const platform::Object* tile = menu->child(i); tile->name().starts_with("Tile")) {
                    EXPECT_FALSE(overlap(box(*o), box(*tile))) << name << " meets " << tile->name();
                }
            }
        }
    }
}

TEST(MenuCardsScenario, TheMenuOptionsStoreTheirSwitchesWithoutARun) {
    GameRun run(
        "press Btn_Options\ndump\npress Music\npress LeftHanded\ndump\npress Btn_OptionsClose\ndump\n");
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["screen"], "menu");
    EXPECT_EQ(dumps[0]["timeScale"], 1);
    EXPECT_EQ(dumps[1]["prefs"]["music"], 0);
    EXPECT_EQ(dumps[1]["prefs"]["LeftHanded"], 1);
    EXPECT_EQ(dumps[1]["leftHanded"], true);
    EXPECT_EQ(dumps[1]["timeScale"], 1);
    const auto& controls = dumps[2]["controls"];
    EXPECT_NE(std::find(controls.begin(), controls.end(), "Btn_Play"), controls.end());
    EXPECT_EQ(std::find(controls.begin(), controls.end(), "Music"), controls.end());
}

TEST(MenuCardsScenario, APriceOutOfReachChangesNothingAndSaysSo) {
    GameRun run(
        "press Btn_Shop\nframes 2\ndump\npress Buy_Revive\nframes 2\ndump\nwait 3\npress Buy_Potion\ndump\n",
        {.stored = {{"coin", 70}}});
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[1]["prefs"], dumps[0]["prefs"]);
    EXPECT_EQ(dumps[1]["gm"], dumps[0]["gm"]);
    EXPECT_EQ(dumps[1]["shop"], dumps[0]["shop"]);
    EXPECT_EQ(run.count("sound: Purchase pitch=1 muted=0"), 1);  // the potion's, not the revive's
    EXPECT_EQ(dumps[2]["coins"], 30);
    const auto* row = run.scene().find_first<Item_Infomation>();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->NotEnough.get(), nullptr);
    EXPECT_FALSE(row->NotEnough->active_self());  // gone again after its moment
}

}  // namespace

namespace {

TEST(MenuCardsScenario, TheHouseAdvertFitsThePlayerAndLeavesNoEmptyPlate) {
    struct Case {
        const char* what;
        int level, coins;
        std::size_t design;  // the first card's creative is the dare
    };
    const Case cases[] = {
        {"a player below the hardest level is dared to it", 2, 0, 0},
        {"a player on it is not", 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fifth play's way out shows the interstitial.
        GameRun run("press Btn_Play\nbot 5\nwait 120\npress Btn_MainMenu\nframes 1\nwait 2.2\n",
                    {.stored = {{"DIFFICULTY", c.level}, {"coin", c.coins}, {"USER_LOGIN", 4}}});
        run.run_to_end();
        const auto* view = run.scene().find_first<AdvertCardView>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->showing());
        for (std::size_t i = 0; i < view->designs.size(); ++i)
            EXPECT_EQ(view->designs[i]->active_self(), i == c.design) << "design " << i;
        // The interstitial's count is over and its close shows: the count's plate goes with its text.
        EXPECT_TRUE(view->close->active_self());
        EXPECT_FALSE(view->countdown->object().parent()->active_self());
    }
}

}  // namespace
