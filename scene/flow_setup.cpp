#include "scene/flow_setup.h"

#include <memory>
#include <string>
#include <utility>

#include "game/ads/ads_manager.h"
#include "game/comfort/comfort_options.h"
#include "game/economy/item.h"
#include "game/flow/challenge_run.h"
#include "game/flow/daily_column.h"
#include "game/flow/hint_coach.h"
#include "game/flow/menu_screen.h"
#include "game/flow/play_again.h"
#include "game/flow/practice_run.h"
#include "game/flow/revives_owned.h"
#include "platform/draw/paint_ahead.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/switch.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/ui_image.h"
#include "scene/art/background_art.h"
#include "scene/art/sorting_layers.h"
#include "scene/how_to_setup.h"
#include "scene/shop_setup.h"
#include "scene/ui_build.h"

namespace scene {

namespace {

using platform::FontRole;
using platform::Object;
using platform::Vec2;

// Serves as anchor and as pivot, both in fractions of a rectangle with y pointing up. Positions
// measured from kTop are therefore negative to go down, and those from kBottom positive to go up.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr float kEdgeMargin = 40;
constexpr float kTopMargin = 72;  // clear of a phone's status bar and notch
// An alpha of 0.62 leaves a little over a third of the picture behind visible.
constexpr platform::Color kDim{0.03f, 0.02f, 0.1f, 0.62f};
constexpr platform::Color kCaption{0.78f, 0.8f, 1, 1};
constexpr platform::Color kOnSky{0.2f, 0.22f, 0.5f, 0.85f};  // a caption straight on the menu's sky
constexpr Vec2 kCard{900, 1100};

// A full-screen layer that catches every touch, so nothing under a dialog can be pressed.
Object& dim_layer(platform::Scene& scene, const std::string& name) {
    // Has no parent and is returned active: the caller hides it, and the moment of the call
    // decides what it covers.
    Object& layer = scene.create(name);
    add_fill(layer);
    platform::UiImage& image = layer.add<platform::UiImage>();
    image.color = kDim;
    image.takes_input = true;
    return layer;
}

// The pivot is the centre whatever the anchor, so position is where the middle goes. A button 150
// high at y -1060 from the top spans -985 to -1135.
Object& image(platform::Scene& scene, const std::string& name, Object& parent, Vec2 anchor, Vec2 position,
              Vec2 size, const platform::Sprite& sprite) {
    Object& o = scene.create(name, &parent);
    add_rect(o, anchor, kCentre, position, size);
    o.add<platform::UiImage>(sprite);
    return o;
}

// Returns the text, not its object, so that a caller can set colour or alignment or keep a handle
// to it.
platform::UiText& label(platform::Scene& scene, const std::string& name, Object& parent, Vec2 anchor,
                        Vec2 position, Vec2 size, std::string text, float em, FontRole font) {
    Object& o = scene.create(name, &parent);
    add_rect(o, anchor, kCentre, position, size);
    return add_text(o, std::move(text), em, font);
}

template <class T>
platform::Button& button(platform::Scene& scene, const std::string& name, Object& parent, Vec2 anchor,
                         Vec2 position, Vec2 size, const platform::Sprite& sprite, const std::string& text,
                         T& target, void (T::*method)()) {
    Object& o = image(scene, name, parent, anchor, position, size, sprite);
    platform::Button& b = o.add<platform::Button>();
    b.on_click.add(target, method);
    // With an empty text no caption object is made; the difficulty control uses this to put its
    // own changing label on the plate.
    if (!text.empty()) {
        // Up a little: the plate's lip takes the bottom of its height.
        Object& caption = scene.create("Text", &o);
        // Both the box and the letters follow the plate's size: on a 560 by 150 button the box is
        // 520 by 110 and the letters are 63 high.
        add_rect(caption, kCentre, kCentre, {0, 8}, {size.x - 40, size.y - 40});
        add_text(caption, text, size.y * 0.42f, FontRole::title);
    }
    return b;
}

// Returns the card active and without a parent, with its title centred 110 below the top edge.
// Callers place their rows under that and hide the card when it is finished.
Object& card(platform::Scene& scene, const std::string& name, Vec2 size, const MenuSprites& art,
             const std::string& title) {
    Object& o = scene.create(name);
    add_rect(o, kCentre, kCentre, {0, 0}, size);
    platform::UiImage& body = o.add<platform::UiImage>(art.card);
    // The card's body takes touches too, so a press between its buttons does not fall through to
    // what lies beneath.
    body.takes_input = true;
    PopIn::add_to(o);
    label(scene, "Title", o, kTop, {0, -110}, {size.x - 100, 120}, title, 96, FontRole::title);
    return o;
}

// A card over the menu: tall enough to hide the menu's middle whole, short enough to keep clear of the
// balance and options along the top and the buttons along the bottom, on every screen shape.
Object& menu_card(platform::Scene& scene, const std::string& name, Object& screen, const MenuSprites& art,
                  const std::string& title) {
    Object& o = card(scene, name, kMenuCard, art, title);
    o.set_parent(&screen, false);
    o.get<platform::UiRect>()->position = {0, kMenuCardLift};
    return o;
}

// A row of the options card: the setting's name on the left, its switch on the right.
template <class T>
platform::Switch& switch_row(platform::Scene& scene, const std::string& name, Object& parent, float y,
                             const std::string& caption, const MenuSprites& art, T& options,
                             void (T::*save)()) {
    platform::UiText& text =
        label(scene, name + "Label", parent, kTop, {-120, y}, {500, 100}, caption, 60, FontRole::label);
    text.align = platform::HAlign::left;
    Object& o = image(scene, name, parent, kTop, {250, y}, kSwitchSize, art.switch_on);
    platform::Switch& toggle = o.add<platform::Switch>(true);
    SwitchLook& look = o.add<SwitchLook>();
    look.toggle = platform::handle_of(toggle);
    look.image = platform::handle_of(o.require<platform::UiImage>());
    look.on = art.switch_on;
    look.off = art.switch_off;
    toggle.on_value_changed.add(look, &SwitchLook::Show);
    toggle.on_value_changed.add(options, save);
    return toggle;
}

// The game's name built from blocks, one slab per letter in the block palette's colours.
void title(platform::Scene& scene, Object& menu, const MenuSprites& art) {
    const std::string rows[2] = {"BLOCK", "FALL"};
    int colour = 0;
    for (int row = 0; row < 2; ++row) {
        const std::string& word = rows[row];
        const float step = kTitleTile.x + 14;
        // Centres the word on x 0. Five letters start two steps to the left, four letters one and
        // a half.
        const float first = -step * static_cast<float>(word.size() - 1) / 2;
        for (std::size_t i = 0; i < word.size(); ++i) {
            // A slight stagger, as blocks knocked a little out of line.
            const float lift = i % 2 == 0 ? 10.0f : -10.0f;
            // The colour index runs on from one word to the next and wraps after six: BLOCK takes
            // 0 to 4, FALL takes 5, 0, 1 and 2. Tiles are named by letter, so three of them are
            // called TileL and a search by that name cannot tell them apart.
            Object& tile =
                image(scene, std::string("Tile") + word[i], menu, kCentre,
                      {first + step * static_cast<float>(i), 560 - 175 * static_cast<float>(row) + lift},
                      kTitleTile, art.title_tiles[colour++ % 6]);
            label(scene, "Letter", tile, kCentre, {0, 6}, kTitleTile, std::string(1, word[i]), 104,
                  FontRole::title);
        }
    }
}

Object& coin_balance(platform::Scene& scene, Object& menu, const MenuSprites& art, Coin_Handler& wallet) {
    Object& pill = scene.create("CoinBalance", &menu);
    add_rect(pill, {1, 1}, {1, 1}, {-kEdgeMargin, -kTopMargin}, {330, 120});
    pill.add<platform::UiImage>(art.pill);
    image(scene, "Coin", pill, {0, 0.5f}, {66, 4}, kCoinIcon, art.coin);
    platform::UiText& text =
        label(scene, "txt_coin", pill, {0, 0.5f}, {226, 6}, {200, 100}, "0", 64, FontRole::title);
    text.align = platform::HAlign::left;
    text.fit_width = true;  // ten digits of a full balance
    wallet.txt_coin = platform::handle_of(text);
    return pill;
}

// Entry 0 names the chosen level on a control that opens entry 1, the four levels on a card of their own,
// each in its own colour with its best beneath it and a tick on the chosen one.
DifficultyMenu& difficulty_choice(platform::Scene& scene, Object& menu, const MenuSprites& art,
                                  BestScoreLabel& best) {
    DifficultyMenu& choice = menu.add<DifficultyMenu>();
    Object& current = scene.create("DifficultyCurrent", &menu);
    add_rect(current, kCentre, kCentre, {0, -300}, {640, 260});
    label(scene, "Caption", current, kTop, {0, -40}, {600, 70}, "DIFFICULTY", 50, FontRole::title).color =
        kOnSky;
    platform::Button& open = button(scene, "Btn_Difficulty", current, kBottom, {0, 80}, {520, 150}, art.quiet,
                                    "", choice, &DifficultyMenu::OpenChoice);
    Object& level = scene.create("txt_level", &open.object());
    add_rect(level, kCentre, kCentre, {0, 8}, {480, 110});
    choice.txt_level = platform::handle_of(
        add_text(level, difficultyName(Save_system::DifficultyLevel::Easy), 66, FontRole::title));

    Object& screen = dim_layer(scene, "DifficultyScreen");
    Object& levels = menu_card(scene, "DifficultyChoice", screen, art, "DIFFICULTY");
    using Level = Save_system::DifficultyLevel;
    const std::pair<Level, void (DifficultyMenu::*)()> entries[] = {
        {Level::Easy, &DifficultyMenu::ChooseEasy},
        {Level::Normal, &DifficultyMenu::ChooseNormal},
        {Level::Hard, &DifficultyMenu::ChooseHard},
        {Level::Impossible, &DifficultyMenu::ChooseImpossible}};
    float y = -320;
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const auto& [level_of, pick] = entries[i];
        const char* name = difficultyName(level_of);
        platform::Button& b = button(scene, std::string("Btn_") + name, levels, kTop, {0, y}, {600, 160},
                                     art.level_plates[i], name, choice, pick);
        Object& mark = image(scene, "Chosen", b.object(), {0, 0.5f}, {70, 6}, kLevelMark, art.level_mark);
        choice.marks.push_back(mark.handle());
        platform::UiText& level_best =
            label(scene, "LevelBest", levels, kTop, {0, y - 112}, {600, 56}, "", 42, FontRole::label);
        level_best.color = kCaption;
        choice.bests.push_back(platform::handle_of(level_best));
        y -= 250;
    }
    screen.set_active(false);

    choice.current = current.handle();
    choice.choice = screen.handle();
    choice.best = platform::handle_of(best);
    return choice;
}

// The five stored switches, from top down the card: the same rows in the pause dialog and the menu's
// options card.
Option_Controller& option_switches(platform::Scene& scene, Object& card, const MenuSprites& art) {
    Option_Controller& options = card.add<Option_Controller>();
    options.SFX = platform::handle_of(
        switch_row(scene, "SFX", card, -280, "Sound", art, options, &Option_Controller::SaveSoundEffect));
    options.Music = platform::handle_of(
        switch_row(scene, "Music", card, -410, "Music", art, options, &Option_Controller::SaveMusic));
    options.Vibrate = platform::handle_of(
        switch_row(scene, "Vibrate", card, -540, "Vibration", art, options, &Option_Controller::SaveVibrate));
    ComfortOptions& comfort = card.add<ComfortOptions>();
    comfort.LeftHanded = platform::handle_of(switch_row(scene, "LeftHanded", card, -670, "Left-handed", art,
                                                        comfort, &ComfortOptions::SaveLeftHanded));
    comfort.ReduceMotion = platform::handle_of(switch_row(scene, "ReduceMotion", card, -800, "Less motion",
                                                          art, comfort, &ComfortOptions::SaveReduceMotion));
    options.Hints = platform::handle_of(
        switch_row(scene, "Hints", card, -930, "Hints", art, options, &Option_Controller::SaveHints));
    return options;
}

// The options from the menu: the pause dialog's switches, with no run to pause or resume.
void build_menu_options(platform::Scene& scene, Object& menu, const MenuSprites& art) {
    MenuScreen& opener = scene.create("Options").add<MenuScreen>();
    Object& screen = dim_layer(scene, "OptionsScreen");
    Object& options_card = menu_card(scene, "OptionsCard", screen, art, "OPTIONS");
    option_switches(scene, options_card, art).PausesRun = false;
    button(scene, "Btn_OptionsClose", options_card, kBottom, {0, 120}, kButton, art.quiet, "BACK", opener,
           &MenuScreen::Close);
    screen.set_active(false);
    opener.screen = screen.handle();
    // Top middle, between the daily run's corner and the balance's.
    button(scene, "Btn_Options", menu, kTop, {-kRoundButton.x / 2 - 10, -kTopMargin - 60}, kRoundButton,
           art.round_options, "", opener, &MenuScreen::Open);
}

// The menu's challenge entry, between the level and the shop: an opened challenge, else the way to paste
// one; beneath it, why one could not be opened.
void challenge_entry(platform::Scene& scene, Object& menu, const MenuSprites& art, ChallengeRun& challenge) {
    const Vec2 size{820, 120};
    platform::Button& beat = button(scene, "Btn_BeatChallenge", menu, kBottom, {0, 400}, size, art.quiet,
                                    "Beat 0 on this column", challenge, &ChallengeRun::Play);
    challenge.Btn_BeatChallenge = beat.object().handle();
    challenge.txt_Beat = platform::handle_of(*beat.object().get_in_children<platform::UiText>());
    platform::Button& paste = button(scene, "Btn_PasteChallenge", menu, kBottom, {0, 400}, size, art.quiet,
                                     "PASTE A CHALLENGE", challenge, &ChallengeRun::Paste);
    challenge.Btn_PasteChallenge = paste.object().handle();
    platform::UiText& problem =
        label(scene, "txt_ChallengeProblem", menu, kBottom, {0, 300}, {900, 64}, "", 38, FontRole::title);
    problem.color = kOnSky;
    challenge.txt_ChallengeProblem = platform::handle_of(problem);
    beat.object().set_active(false);
    problem.object().set_active(false);
}

// Carries the menu's pieces to build_flow_screens: the root and the two entries become lists in
// GameManager, and the behaviour goes into Flow.
struct Menu {
    Object* root = nullptr;
    Object* current = nullptr;
    Object* levels = nullptr;
    DifficultyMenu* difficulty = nullptr;
};

Menu build_menu(platform::Scene& scene, GameManager& manager, const MenuSprites& art, Coin_Handler& wallet,
                ChallengeRun& challenge) {
    Object& menu = scene.create("MainMenu");
    add_fill(menu);
    platform::UiImage& sky = menu.add<platform::UiImage>(art.backdrop);
    sky.takes_input = true;
    title(scene, menu, art);

    Object& best = scene.create("MenuBest", &menu);
    // The menu's pieces keep together around the middle on any height; the balance keeps its corner.
    add_rect(best, kCentre, kCentre, {0, 230}, {700, 90});
    BestScoreLabel& best_label = best.add<BestScoreLabel>();
    platform::UiText& best_text = add_text(best, "BEST 0", 64, FontRole::title);
    best_text.color = kOnSky;
    best_label.txt_Best = platform::handle_of(best_text);

    coin_balance(scene, menu, art, wallet);
    // The day's column in the corner the balance leaves free, the streak of days beneath it.
    // Its keeper stays live through the run it starts, to count it.
    DailyColumn& daily_column = scene.create("DailyColumn").add<DailyColumn>();
    const Vec2 daily_size{330, 120};
    button(scene, "Btn_Daily", menu, {0, 1}, {kEdgeMargin + daily_size.x / 2, -kTopMargin - daily_size.y / 2},
           daily_size, art.quiet, "DAILY", daily_column, &DailyColumn::Play);
    platform::UiText& streak = label(scene, "txt_Streak", menu, {0, 1},
                                     {kEdgeMargin + daily_size.x / 2, -kTopMargin - daily_size.y - 50},
                                     {daily_size.x, 70}, "STREAK 0", 44, FontRole::title);
    streak.color = kOnSky;
    daily_column.txt_Streak = platform::handle_of(streak);
    button(scene, "Btn_Play", menu, kCentre, {0, -20}, kWideButton, art.accent_wide, "PLAY", manager,
           &GameManager::PlayGame);
    challenge_entry(scene, menu, art, challenge);
    DifficultyMenu& difficulty = difficulty_choice(scene, menu, art, best_label);

    // Room along the bottom for the shop and the catalogue; between them and the difficulty, room for a
    // second row.
    for (const auto& [name, x] : {std::pair{"ShopSlot", -230.0f}, std::pair{"CatalogueSlot", 230.0f}}) {
        Object& slot = scene.create(name, &menu);
        add_rect(slot, kBottom, {0.5f, 0}, {x, 110}, kButton);
    }
    build_menu_options(scene, menu, art);
    build_how_to(scene, menu, art);
    // A screen of its own over the menu, as the other cards are: a child of the menu would be drawn
    // under whatever is added to the menu after it (its history, its hero, WATCH BEST, WORLD).
    return {&menu, difficulty.current.get(), difficulty.choice.get(), &difficulty};
}

// Just right of the column (some 437 reference pixels wide in the run's view) at the character's height,
// clear of the pause control above and the items below, on every screen shape.
void hint_panel(platform::Scene& scene, Object& controls, const MenuSprites& art) {
    constexpr float kBesideColumn = 219 + 20 + kHintPanel.x / 2;
    Object& panel = image(scene, "Hint", controls, kCentre, {kBesideColumn, 120}, kHintPanel, art.hint_panel);
    Object& picture = scene.create("Picture", &panel);
    add_rect(picture, kTop, kCentre, {0, -105}, {240, 150});
    image(scene, "Slab", picture, kCentre, {0, -10}, {180, 60}, art.hint_slab);
    Object& finger = image(scene, "Finger", picture, kCentre, {0, 0}, kHintFinger, art.hint_finger);
    constexpr float kLineSize = 36;
    platform::UiText& text = label(scene, "Line", panel, kBottom, {0, 80}, {kHintPanel.x - 30, 110}, "",
                                   kLineSize, FontRole::label);
    // Every hint's line: capitals, small letters and signs.
    scene.system<platform::PaintAhead>().ui_text(FontRole::label, kLineSize, "Aa:");
    text.fit_width = true;
    text.text.reserve(64);  // room for every hint's line: showing one allocates nothing mid-run
    HintCoach& coach = controls.add<HintCoach>();
    coach.panel = panel.handle();
    coach.line = platform::handle_of(text);
    coach.finger = finger.handle();
    panel.set_active(false);
}

Object& build_run_controls(platform::Scene& scene, GameManager& manager, PauseControl& pause,
                           const MenuSprites& art, Flow& flow) {
    Object& controls = scene.create("RunControls");
    add_fill(controls);
    Object& p = image(scene, "Btn_Pause", controls, {1, 1},
                      {-kEdgeMargin - kRoundButton.x / 2, -kTopMargin - 75}, kRoundButton, art.round_pause);
    p.add<platform::Button>().on_click.add(pause, &PauseControl::Open);
    // Along the bottom edge beside the column, which they must not hide; shown only when owned.
    const struct {
        const char* name;
        const platform::Sprite* sprite;
        Vec2 anchor, position;
    } items[] = {{"Cookies", &art.cookie, {0, 0}, {150, 150}},
                 {"Potion", &art.potion, {0, 0}, {150, 350}},
                 {"Booster", &art.booster, {1, 0}, {-150, 150}}};
    for (const auto& item : items) {
        Object& o = image(scene, item.name, controls, item.anchor, item.position, kItemButton, *item.sprite);
        o.add<platform::Button>();
        o.set_active(false);
    }
    hint_panel(scene, controls, art);
    // Under the hearts, which a practice column never takes: the way back to the catalogue. On a layer
    // of its own, left out of what a run paints ahead: only practice shows it.
    PracticeRun& practice = scene.create("PracticeRun").add<PracticeRun>();
    Object& practice_layer = scene.create("PracticeControls");
    add_fill(practice_layer);
    platform::Button& end =
        button(scene, "Btn_PracticeEnd", practice_layer, {0, 1}, {kEdgeMargin + 150, -kTopMargin - 210},
               {300, 130}, art.accent, "DONE", practice, &PracticeRun::End);
    end.object().set_active(false);
    practice.Btn_PracticeEnd = end.object().handle();
    if (HintCoach* coach = controls.get<HintCoach>()) practice.quiet.push_back(platform::handle_of(*coach));
    flow.practice = &practice;
    scene.system<platform::PaintAhead>().tree(controls);
    manager.Cookies = controls.find_child("Cookies")->handle();
    manager.Booster = controls.find_child("Booster")->handle();
    manager.Potion = controls.find_child("Potion")->handle();
    return controls;
}

Option_Controller& build_pause_dialog(platform::Scene& scene, PauseControl& pause, const MenuSprites& art) {
    Object& background = dim_layer(scene, "BlockBackground");
    Object& dialog = card(scene, "PauseDialog", {kCard.x, kCard.y + 390}, art, "PAUSED");
    Option_Controller& options = option_switches(scene, dialog, art);
    options.BlockBackground = background.handle();
    button(scene, "Btn_Resume", dialog, kTop, {0, -1120}, kWideButton, art.accent_wide, "RESUME", options,
           &Option_Controller::Resume);
    button(scene, "Btn_Restart", dialog, kTop, {-205, -1320}, {390, 150}, art.quiet, "RESTART", options,
           &Option_Controller::Restart);
    button(scene, "Btn_Menu", dialog, kTop, {205, -1320}, {390, 150}, art.quiet, "MENU", options,
           &Option_Controller::MainMenu);
    pause.dialog = dialog.handle();
    pause.background = background.handle();
    // Shown in a run: painted ahead, so that its first showing is no hitch, with the picture of a
    // switch that is off, which the tree shows only once it is.
    platform::PaintAhead& ahead = scene.system<platform::PaintAhead>();
    ahead.tree(background);
    ahead.tree(dialog);
    ahead.ui_sprite(art.switch_off, kSwitchSize);
    background.set_active(false);
    dialog.set_active(false);
    return options;
}

ReviveDialog& build_revive_dialog(platform::Scene& scene, const MenuSprites& art) {
    Object& dialog = card(scene, "Dialog_Revive", {900, 1140}, art, "REVIVE?");
    ReviveDialog& revive = dialog.add<ReviveDialog>();
    // The dial drains over a faint copy of itself, so the time gone still reads as part of the whole.
    Object& track = image(scene, "RingTrack", dialog, kTop, {0, -380}, kRing, art.ring);
    track.get<platform::UiImage>()->color = {1, 1, 1, 0.22f};
    Object& ring = image(scene, "Ring", dialog, kTop, {0, -380}, kRing, art.ring);
    platform::UiImage& dial = *ring.get<platform::UiImage>();
    dial.fill_method = platform::FillMethod::radial;
    revive.Ring = platform::handle_of(dial);
    revive.txt_CountDown = platform::handle_of(
        label(scene, "txt_CountDown", ring, kCentre, {0, 8}, {280, 260}, "10", 200, FontRole::title));
    platform::UiText& owned =
        label(scene, "Owned", dialog, kTop, {0, -600}, {800, 80}, "", 52, FontRole::label);
    owned.color = kCaption;
    dialog.add<RevivesOwned>().text = platform::handle_of(owned);
    button(scene, "Btn_Revive", dialog, kTop, {0, -780}, kWideButton, art.accent_wide, "REVIVE", revive,
           &ReviveDialog::UseRevive);
    button(scene, "Btn_NoThanks", dialog, kTop, {0, -975}, {460, 140}, art.quiet, "No thanks", revive,
           &ReviveDialog::Decline);
    // Shown in a run or at its end: painted ahead, so that its first showing is no hitch.
    scene.system<platform::PaintAhead>().tree(dialog);
    dialog.set_active(false);
    return revive;
}

TotalScore_Dialog& build_result_dialog(platform::Scene& scene, const MenuSprites& art, AdsManager& ads,
                                       ChallengeRun& challenge) {
    Object& dialog = card(scene, "Dialog_TotalScore", {900, 1240}, art, "RUN OVER");
    TotalScore_Dialog& result = dialog.add<TotalScore_Dialog>();
    // A tap anywhere on the card, off its controls, shows the totals at once.
    dialog.add<platform::TapArea>().on_tap.add(result, &TotalScore_Dialog::SkipCount);
    result.adsManager = platform::handle_of(ads);
    label(scene, "ScoreCaption", dialog, kTop, {0, -230}, {700, 70}, "SCORE", 50, FontRole::label).color =
        kCaption;
    result.txt_Score = platform::handle_of(
        label(scene, "txt_Score", dialog, kTop, {0, -320}, {820, 130}, "00000000", 120, FontRole::title));

    Object& best = scene.create("ResultBest", &dialog);
    add_rect(best, kTop, kCentre, {0, -440}, {700, 80});
    BestScoreLabel& best_label = best.add<BestScoreLabel>();
    best_label.RecordRunScore = true;
    platform::UiText& best_text = add_text(best, "BEST 0", 54, FontRole::title);
    best_text.color = platform::Color{1, 0.95f, 0.75f, 1};
    best_label.txt_Best = platform::handle_of(best_text);
    // A sticker on the card's top edge, clear of the title.
    Object& badge = image(scene, "NewBest", dialog, kTop, {250, 0}, kBadge, art.new_best);
    label(scene, "Text", badge, kCentre, {0, 4}, {240, 80}, "NEW BEST!", 40, FontRole::title);
    PopIn::add_to(badge);
    best_label.NewBest = badge.handle();

    Object& combo = image(scene, "ComboRow", dialog, kTop, {-200, -600}, {380, 140}, art.pill);
    label(scene, "Caption", combo, kCentre, {0, 34}, {340, 50}, "BEST COMBO", 36, FontRole::label).color =
        kCaption;
    result.txt_MaxCombo = platform::handle_of(
        label(scene, "txt_MaxCombo", combo, kCentre, {0, -18}, {340, 80}, "00", 70, FontRole::title));
    Object& coins = image(scene, "CoinRow", dialog, kTop, {200, -600}, {380, 140}, art.pill);
    label(scene, "Caption", coins, kCentre, {0, 34}, {340, 50}, "COINS", 36, FontRole::label).color =
        kCaption;
    image(scene, "Coin", coins, kCentre, {-100, -18}, {60, 60}, art.coin);
    result.txt_Money = platform::handle_of(
        label(scene, "txt_Money", coins, kCentre, {30, -18}, {220, 80}, "0000", 70, FontRole::title));

    platform::Button& twice = button(scene, "Btn_DoubleMoney", dialog, kTop, {0, -850}, kWideButton,
                                     art.accent_wide, "DOUBLE COINS", ads, &AdsManager::UserWantDoubleCoin);
    // Said before the tap: this one plays an advert.
    Object& advert = image(scene, "AdTag", twice.object(), {1, 1}, {-40, -6}, {170, 70}, art.pill);
    label(scene, "Text", advert, kCentre, {0, 2}, {150, 56}, "AD", 40, FontRole::title).color = {1, 0.9f,
                                                                                                 0.45f, 1};
    platform::Button& take = button(scene, "Btn_MainMenu", dialog, kTop, {-215, -1060}, {410, 150}, art.quiet,
                                    "TAKE COINS", result, &TotalScore_Dialog::MainMenuWithMoney);
    PlayAgain& play_again = scene.create("PlayAgain").add<PlayAgain>();
    play_again.dialog = platform::handle_of(result);
    platform::Button& again = button(scene, "Btn_Retry", dialog, kTop, {215, -1060}, {410, 150}, art.accent,
                                     "PLAY AGAIN", play_again, &PlayAgain::Press);
    PopIn::add_to(twice.object());
    PopIn::add_to(take.object());
    PopIn::add_to(again.object());
    result.Btn_DoubleMoney = twice.object().handle();
    result.Btn_MainMenu = take.object().handle();
    result.Btn_Retry = again.object().handle();
    // Below the card, clear of what the card holds; shown with "Play again", once the figures have counted.
    platform::Button& send = button(scene, "Btn_Challenge", again.object(), kCentre, {-215, -290}, {410, 140},
                                    art.accent, "CHALLENGE", challenge, &ChallengeRun::Make);
    challenge.Btn_Challenge = send.object().handle();
    // Beside it, under "Play again", on a challenge's result when their replay came with it.
    platform::Button& theirs =
        button(scene, "Btn_WatchTheirs", again.object(), kCentre, {0, -290}, {410, 140}, art.quiet,
               "WATCH THEIRS", challenge, &ChallengeRun::WatchTheirs);
    challenge.Btn_WatchTheirs = theirs.object().handle();
    theirs.object().set_active(false);
    platform::UiText& scores =
        label(scene, "txt_ChallengeScores", dialog, kTop, {0, 90}, {900, 90}, "", 60, FontRole::title);
    challenge.txt_ChallengeScores = platform::handle_of(scores);
    send.object().set_active(false);
    scores.object().set_active(false);
    // Shown in a run or at its end: painted ahead, so that its first showing is no hitch.
    scene.system<platform::PaintAhead>().tree(dialog);
    dialog.set_active(false);
    return result;
}

}  // namespace

GameManager& build_game_manager(platform::Scene& scene) {
    // Only the shop's items are set here. The manager's references to screens and run objects
    // follow in build_flow_screens and wire_game_manager, once those objects exist.
    GameManager& manager = scene.create("GameManager").add<GameManager>();
    manager.Item = shop_items();
    return manager;
}

LaunchScreen& build_launch_screen(platform::Scene& scene) {
    return scene.create("LaunchScreen").add<LaunchScreen>();
}

BackgroundGenerator& build_background(platform::Scene& scene, std::vector<platform::Sprite> pictures) {
    Object& holder = scene.create("BackgroundGenerator");
    BackgroundGenerator& generator = holder.add<BackgroundGenerator>();
    // Panel 0 at y 0 and panel 1 a panel's height below: the generator's step is panel 1's own y.
    for (int i = 0; i < 2; ++i) {
        Object& panel = scene.create("Background" + std::to_string(i), &holder);
        panel.set_local_position({0, -kBackgroundPanelSize.y * static_cast<float>(i), 0});
        // A wide screen (a tablet, a desktop browser) sees past the panel's sides: mirrored copies beside it
        // meet it edge to edge without a seam, and show its picture with it.
        constexpr int kSideCopies = 2;
        for (int side = -kSideCopies; side <= kSideCopies; ++side) {
            // Side 0 is the panel itself and the other four are its children, so moving one panel
            // moves a strip five pictures wide.
            Object& copy = side == 0 ? panel : scene.create("Side" + std::to_string(side), &panel);
            if (side != 0) copy.set_local_position({static_cast<float>(side) * kBackgroundPanelSize.x, 0, 0});
            // Only sides -1 and 1 are mirrored. Every seam then joins a picture to its mirror
            // image, where both show the same edge.
            if (side % 2 != 0) copy.set_local_scale({-1, 1, 1});
            platform::SpriteRenderer& renderer = copy.add<platform::SpriteRenderer>();
            renderer.sorting_layer = kBackgroundLayer;
            // With fewer than two pictures the panel still exists, but its renderers get no
            // sprite.
            if (static_cast<std::size_t>(i) < pictures.size())
                renderer.sprite = pictures[static_cast<std::size_t>(i)];
        }
        generator.Background_List[static_cast<std::size_t>(i)] = panel.handle();
    }
    // Must come after the loop, which still reads pictures; moved earlier, it would leave the
    // panels without sprites.
    generator.Background_Sprite = std::move(pictures);
    return generator;
}

Flow build_flow_screens(platform::Scene& scene, GameManager& manager, const MenuSprites& art) {
    Flow flow;
    flow.manager = &manager;
    AdsManager& ads = scene.create("AdsManager").add<AdsManager>();
    flow.wallet = &scene.create("Coin_Handler").add<Coin_Handler>();
    flow.pause = &scene.create("PauseControl").add<PauseControl>();

    Object& controls = build_run_controls(scene, manager, *flow.pause, art, flow);
    // Its keeper stays live through the run it starts.
    ChallengeRun& challenge = scene.create("ChallengeRun").add<ChallengeRun>();
    flow.challenge = &challenge;
    const Menu menu = build_menu(scene, manager, art, *flow.wallet, challenge);
    flow.difficulty = menu.difficulty;
    flow.options = &build_pause_dialog(scene, *flow.pause, art);
    Object& black = dim_layer(scene, "BlackScreen");
    black.set_active(false);
    flow.revive = &build_revive_dialog(scene, art);
    flow.result = &build_result_dialog(scene, art, ads, challenge);

    manager.Dialog_Revive = flow.revive->object().handle();
    manager.Dialog_TotalScore = flow.result->object().handle();
    manager.BlackScreen = black.handle();
    manager.PauseDialog = flow.options->object().handle();
    manager.MainMenu = {menu.root->handle()};
    manager.Gameplay.push_back(controls.handle());
    manager.DiffcultyPanel = {menu.current->handle(), menu.levels->handle()};
    return flow;
}

}  // namespace scene
