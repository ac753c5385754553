#include "scene/catalogue_setup.h"

#include <string>
#include <utility>

#include "game/blocks/block_detail_generator.h"
#include "game/blocks/block_display.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_world_view.h"
#include "scene/column_setup.h"
#include "scene/ui_parts.h"

namespace scene {

namespace {

using namespace parts;
using platform::FontRole;
using platform::Object;
using platform::Vec2;
using Kind = IBlock::BlockType;

constexpr Vec2 kListSize{880, 870};  // below the title's band, above the back button
constexpr Vec2 kRowSize{860, 280};
constexpr float kRowGap = 16;
constexpr float kSpecimenScale = 150;  // reference pixels per world unit: a block is 375 x 75

// Stacks the rows top to bottom as they come and sizes the list's content to hold them.
class RowStack final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiRect> content;

  protected:
    void on_frame() override {
        platform::UiRect* rect = content.get();
        if (!rect || rect->object().child_count() == stacked_) return;
        stacked_ = rect->object().child_count();
        float y = 0;
        for (std::size_t i = 0; i < stacked_; ++i) {
            platform::UiRect* row = rect->object().child(i)->get<platform::UiRect>();
            if (!row) continue;
            row->position = {0, -y};
            y += row->size.y + kRowGap;
        }
        rect->size.y = y;
    }

  private:
    std::size_t stacked_ = 0;
};

struct Entry {
    Kind kind;
    const char* name;
    const char* how;  // lines of at most about 40 characters
};

// Simple kinds first: one swipe, then one swipe against the arrow, then moving arrows, then the kinds
// that want more than one strike.
constexpr Entry kEntries[] = {
    {Kind::Normal_right, "Normal", "Swipe left, the way its arrow points."},
    {Kind::Normal_Left, "Normal", "Swipe right, the way its arrow points."},
    {Kind::Reverse_Left, "Reverse", "Stripes mean \"not this way\": swipe left,\nagainst its arrow."},
    {Kind::Reverse_Right, "Reverse", "Stripes mean \"not this way\": swipe right,\nagainst its arrow."},
    {Kind::Rotate_right, "Rotating", "Only the arrows' way counts, not their\nscrolling: swipe left."},
    {Kind::Rotate_left, "Rotating", "Only the arrows' way counts, not their\nscrolling: swipe right."},
    {Kind::Rotate_ReverseLeft, "Rotating reverse", "Scrolling arrows on stripes: swipe left,\nagainst them."},
    {Kind::Rotate_ReverseRight, "Rotating reverse",
     "Scrolling arrows on stripes: swipe right,\nagainst them."},
    {Kind::Blockout_left, "Blackout",
     "Dark until struck: hit it once any way\nto light its arrow, then swipe right."},
    {Kind::Blackout_right, "Blackout",
     "Dark until struck: hit it once any way\nto light its arrow, then swipe left."},
    {Kind::Blackout_ReverseLeft, "Blackout reverse",
     "Hit it once to light it, then swipe left,\nagainst its arrow."},
    {Kind::Blackout_ReverseRight, "Blackout reverse",
     "Hit it once to light it, then swipe right,\nagainst its arrow."},
    {Kind::Tap_right, "Tap", "Tap as many times as its badge counts,\nthen swipe left."},
    {Kind::Tap_Left, "Tap", "Tap as many times as its badge counts,\nthen swipe right."},
    {Kind::Tap_reverseLeft, "Tap reverse", "Tap it down to its last, then swipe left,\nagainst its arrow."},
    {Kind::Tap_reverseRight, "Tap reverse", "Tap it down to its last, then swipe right,\nagainst its arrow."},
    {Kind::Twice_RightRight, "Twice",
     "Two strikes: swipe left, then left again\nwhen the second arrow lights."},
    {Kind::Twice_LeftLeft, "Twice",
     "Two strikes: swipe right, then right again\nwhen the second arrow lights."},
    {Kind::Twice_RightLeft, "Twice", "Two strikes: swipe left, then right\nwhen the second arrow lights."},
    {Kind::Twice_LeftRight, "Twice", "Two strikes: swipe right, then left\nwhen the second arrow lights."},
};

// The kind's block in one colour of the palette by family, given by the template itself: a specimen
// is never tinted by the column.
platform::ObjectTemplate specimen(Kind kind, platform::Color colour, std::shared_ptr<const BlockArt> art) {
    platform::ObjectTemplate block = block_template(kind, std::move(art));
    return {block.name, [build = block.build, colour](Object& root) {
                build(root);
                if (Object* body = root.child(0))
                    if (auto* sprite = body->get<platform::SpriteRenderer>()) sprite->color = colour;
            }};
}

platform::ObjectTemplate row_template(const ItemSprites& art) {
    return {"BlockRow", [plate = art.shop_row](Object& root) {
                platform::Scene& scene = root.scene();
                add_rect(root, kTop, kTop, {0, 0}, kRowSize);
                root.add<platform::UiImage>(plate);
                BlockDisplay& display = root.add<BlockDisplay>();
                Object& holder = scene.create("Specimen", &root);
                add_rect(holder, kCentre, kCentre, {-210, 55}, {400, 120});
                holder.add<platform::UiWorldView>().pixels_per_unit = kSpecimenScale;
                display.BlockParent = holder.handle();
                platform::UiText& name =
                    label(scene, "blockname", root, kCentre, {225, 55}, {370, 90}, "", 46, FontRole::title);
                name.align = platform::HAlign::left;
                display.blockname = platform::handle_of(name);
                platform::UiText& how =
                    label(scene, "Discription", root, kCentre, {0, -65}, {800, 110}, "", 38, FontRole::label);
                how.color = kCaption;
                display.Discription = platform::handle_of(how);
            }};
}

// One colour of the palette per family: normal, reverse, rotating, blackout, tap, twice.
std::size_t family_colour(Kind kind) {
    const int v = static_cast<int>(kind);
    if (v < 2) return 0;
    if (v < 4) return 1;
    if (v < 8) return 4;
    if (v < 12) return 2;
    if (v < 16) return 5;
    return 3;
}

}  // namespace

std::vector<std::shared_ptr<const BlockList>> catalogue_entries(std::shared_ptr<const BlockArt> art) {
    const std::vector<platform::Color> palette = block_palette();
    std::vector<std::shared_ptr<const BlockList>> entries;
    for (const Entry& e : kEntries) {
        const platform::Color tint =
            palette.empty() ? platform::Color{1, 1, 1, 1} : palette[family_colour(e.kind) % palette.size()];
        entries.push_back(
            std::make_shared<const BlockList>(BlockList{e.name, e.how, specimen(e.kind, tint, art)}));
    }
    return entries;
}

MenuScreen& build_catalogue(platform::Scene& scene, Object& slot, std::shared_ptr<const BlockArt> art,
                            const MenuSprites& menu, const ItemSprites& items) {
    MenuScreen& opener = scene.create("Catalogue").add<MenuScreen>();
    Object& screen = dim_screen(scene, "CatalogueScreen");
    Object& card = picture(scene, "CatalogueCard", screen, kCentre, {0, kMenuCardLift}, kMenuCard, menu.card);
    card.require<platform::UiImage>().takes_input = true;
    label(scene, "Title", card, kTop, {0, -100}, {800, 120}, "BLOCKS", 96, FontRole::title);
    label(scene, "Caption", card, kTop, {0, -200}, {800, 60}, "How to break every kind", 44, FontRole::label)
        .color = kCaption;

    Object& viewport = scene.create("BlockList", &card);
    add_rect(viewport, kTop, kTop, {0, -280}, kListSize);
    platform::ScrollList& list = viewport.add<platform::ScrollList>();
    Object& content = scene.create("BlockContainer", &viewport);
    platform::UiRect& content_rect = add_rect(content, kTop, kTop, {0, 0}, {kRowSize.x, 0});
    list.content = platform::handle_of(content_rect);
    screen.add<RowStack>().content = platform::handle_of(content_rect);

    BlockDetail_Generator& generator = screen.add<BlockDetail_Generator>();
    generator.BlockInfo = catalogue_entries(std::move(art));
    generator.BlockPrefab = row_template(items);
    generator.BlockContainer = content.handle();

    plate_button(scene, "Btn_CatalogueClose", card, kBottom, {0, 100}, kButton, menu.quiet, "BACK")
        .on_click.add(opener, &MenuScreen::Close);
    screen.set_active(false);
    opener.screen = screen.handle();

    Object& open = scene.create("Btn_Catalogue", &slot);
    add_fill(open);
    open.add<platform::UiImage>(menu.quiet);
    open.add<platform::Button>().on_click.add(opener, &MenuScreen::Open);
    label(scene, "Text", open, kCentre, {0, 8}, {kButton.x - 40, kButton.y - 40}, "BLOCKS", kButton.y * 0.42f,
          FontRole::title);
    return opener;
}

}  // namespace scene
