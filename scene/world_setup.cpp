#include "scene/world_setup.h"

#include <array>
#include <string>
#include <utility>

#include "game/flow/game_manager.h"
#include "game/world/world_board.h"
#include "game/world/world_sender.h"
#include "platform/text_entry.h"
#include "platform/ui/scroll_list.h"
#include "scene/art/menu_art.h"
#include "scene/ui_parts.h"

namespace scene {
namespace {

using namespace parts;
using platform::FontRole;
using platform::Object;
using platform::Vec2;

constexpr Vec2 kArrow{130, 110};
constexpr Vec2 kWatch{200, 76};
constexpr float kRowStep = 76;
// Nine rows and a half in view, from under the board's name: the half row says that the list goes on.
constexpr Vec2 kList{860, 9.5f * kRowStep};
constexpr float kListTop = -252;  // from the card's top
constexpr Vec2 kName{620, 76};

template <int... N>
constexpr auto watch_rows(std::integer_sequence<int, N...>) {
    return std::array{&WorldBoard::WatchRow<N>...};
}
constexpr auto kWatchRow = watch_rows(std::make_integer_sequence<int, WorldBoard::kRows>());

// Row `i` of the list: the rank and the name, the score, and the control that watches its run.
WorldBoard::Row build_row(platform::Scene& scene, Object& rows, const platform::Sprite& plate,
                          WorldBoard& board, int i) {
    Object& row = scene.create("Row" + std::to_string(i), &rows);
    add_rect(row, kTop, kCentre, {0, -kRowStep * (static_cast<float>(i) + 0.5f)}, {kList.x, kRowStep});
    platform::UiText& text =
        label(scene, "Name", row, kCentre, {-200, 0}, {440, 70}, "", 38, FontRole::label);
    text.align = platform::HAlign::left;
    text.fit_width = true;
    platform::UiText& score =
        label(scene, "Score", row, kCentre, {85, 0}, {170, 70}, "", 38, FontRole::label);
    score.align = platform::HAlign::right;
    score.fit_width = true;
    platform::Button& watch = plate_button(scene, "Btn_WorldWatch" + std::to_string(i), row, kCentre,
                                           {300, 0}, kWatch, plate, "WATCH");
    watch.on_click.add(board, kWatchRow[static_cast<std::size_t>(i)]);
    watch.object().set_active(false);
    return {row.handle(), platform::handle_of(text), platform::handle_of(score), watch.object().handle()};
}

// The page, made as it is first opened: until then a frame pays nothing for it.
void build_page(platform::Scene& scene, WorldBoard& board) {
    const MenuSprites art = make_menu_sprites();
    Object& screen = dim_screen(scene, "WorldScreen");
    Object& card = picture(scene, "WorldCard", screen, kCentre, {0, kMenuCardLift}, kMenuCard, art.card);
    card.require<platform::UiImage>().takes_input = true;
    label(scene, "Title", card, kTop, {0, -90}, {800, 110}, "WORLD", 80, FontRole::title);
    plate_button(scene, "Btn_WorldPrev", card, kTop, {-360, -200}, kArrow, art.quiet, "<")
        .on_click.add(board, &WorldBoard::Prev);
    plate_button(scene, "Btn_WorldNext", card, kTop, {360, -200}, kArrow, art.quiet, ">")
        .on_click.add(board, &WorldBoard::Next);
    board.txt_Board = platform::handle_of(
        label(scene, "txt_WorldBoard", card, kTop, {0, -200}, {560, 90}, "", 56, FontRole::title));
    // The rows scroll inside the list; each is made as a board first has that many entries.
    Object& viewport = scene.create("WorldList", &card);
    add_rect(viewport, kTop, kTop, {0, kListTop}, kList);
    platform::ScrollList& list = viewport.add<platform::ScrollList>();
    Object& content = scene.create("WorldRows", &viewport);
    list.content = platform::handle_of(add_rect(content, kTop, kTop, {0, 0}, {kList.x, 0}));
    board.list = platform::handle_of(list);
    board.RowStep = kRowStep;
    board.build_row = [&scene, rows = content.handle(), plate = art.quiet](WorldBoard& page, int i) {
        return build_row(scene, *rows, plate, page, i);
    };
    platform::UiText& status =
        label(scene, "txt_WorldStatus", card, kTop, {0, -560}, {820, 200}, "", 44, FontRole::label);
    status.fit_width = true;
    board.txt_Status = platform::handle_of(status);
    board.txt_You = platform::handle_of(
        label(scene, "txt_WorldYou", card, kTop, {0, -1035}, {800, 60}, "", 42, FontRole::title));
    // Shown where the device can type; elsewhere (a scripted run: "world name NAME") only its caption.
    platform::Button& name =
        plate_button(scene, "Btn_WorldName", card, kTop, {0, -1112}, kName, art.quiet, "");
    name.on_click.add(board, &WorldBoard::EditName);
    name.interactable = scene.system<platform::TextEntry>().available();
    platform::UiText& caption = label(scene, "Text", name.object(), kCentre, {0, 6},
                                      {kName.x - 40, kName.y - 20}, "", 36, FontRole::title);
    caption.fit_width = true;
    board.txt_Name = platform::handle_of(caption);
    plate_button(scene, "Btn_WorldClose", card, kBottom, {0, 100}, kButton, art.quiet, "BACK")
        .on_click.add(board, &WorldBoard::Close);
    board.screen = screen.handle();
}

}  // namespace

void add_world_boards(platform::Scene& scene) {
    const GameManager* manager = GameManager::instance.get();
    Object* menu = manager && !manager->MainMenu.empty() ? manager->MainMenu.front().get() : nullptr;
    if (!menu) return;
    // Across the level from WATCH BEST: the page opens on the chosen level's board.
    platform::Button& open =
        beside_level_button(scene, "Btn_World", *menu, 1, make_menu_sprites().quiet, "WORLD\nBOARDS");
    WorldBoard& board = open.object().add<WorldBoard>();
    board.build_page = [&scene](WorldBoard& page) { build_page(scene, page); };
    open.on_click.add(board, &WorldBoard::Open);
}

void connect_world(platform::Scene& scene, std::shared_ptr<platform::world::Transport> transport) {
    platform::world::WorldLink& link = scene.system<platform::world::WorldLink>();
    link.set_transport(std::move(transport));
    scene.create("WorldSender").add<WorldSender>().Connect(link);
}

}  // namespace scene
