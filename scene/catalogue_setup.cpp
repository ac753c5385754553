#include "scene/catalogue_setup.h"

#include <string>
#include <utility>

#include "game/blocks/block_detail_generator.h"
#include "game/blocks/block_display.h"
#include "game/blocks/block_parts.h"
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
constexpr Vec2 kRowSize{860, 290};
constexpr float kRowGap = 16;
constexpr float kSpecimenScale = 120;  // reference pixels per world unit: a block is 300 x 60

// Stacks the rows top to bottom as they come and sizes the list's content to hold them.
class RowStack final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiRect> content;

  protected:
    void on_frame() override {
        platform::UiRect* rect = content.get();
        // Only a change in the number of children starts a new pass, so on other frames this costs
        // one comparison. Rows are expected to keep their height once stacked; a later change of
        // size alone does not move the rows below.
        if (!rect || rect->object().child_count() == stacked_) return;
        stacked_ = rect->object().child_count();
        float y = 0;
        for (std::size_t i = 0; i < stacked_; ++i) {
            platform::UiRect* row = rect->object().child(i)->get<platform::UiRect>();
            if (!row) continue;
            row->position = {0, -y};
            // Rows 280 high with a gap of 16 land at 0, -296, -592 and so on. The gap after the
            // last row counts too: twenty rows make the content 5920 high. A child without a rect
            // takes no space.
            y += row->size.y + kRowGap;
        }
        rect->size.y = y;
    }

  private:
    std::size_t stacked_ = 0;
};

// A blackout pair lights its arrows, as a first strike does, and goes dark again: both directions
// show, and so does how the kind comes.
class StrikeLights final : public platform::Behaviour {
  public:
    static constexpr float kHalfCycle = 1.4f;  // real seconds dark, then as long lit

  protected:
    void on_frame() override {
        age_ += time().unscaled_delta;
        const bool lit = static_cast<int>(age_ / kHalfCycle) % 2 == 1;
        if (lit == lit_) return;
        lit_ = lit;
        for (std::size_t i = 0; i < object().child_count(); ++i)
            colour_arrow(*object().child(i), lit ? kArrowLight : kArrowUnlit);
    }

  private:
    float age_ = 0;
    bool lit_ = false;
};

struct Entry {
    const char* name;
    Kind kinds[2];    // its two directions, shown side by side
    const char* how;  // lines of at most about 40 characters
};

// Simple kinds first: one swipe, then one swipe against the arrow, then moving arrows, then the kinds
// that want more than one strike.
constexpr Entry kEntries[] = {
    {"Normal", {Kind::Normal_right, Kind::Normal_Left}, "Swipe the way its arrow points."},
    {"Reverse",
     {Kind::Reverse_Left, Kind::Reverse_Right},
     "Stripes mean \"not this way\": swipe\nagainst its arrow."},
    {"Rotating",
     {Kind::Rotate_right, Kind::Rotate_left},
     "Only the arrows' way counts, not their\nscrolling: swipe the way they point."},
    {"Rotating reverse",
     {Kind::Rotate_ReverseLeft, Kind::Rotate_ReverseRight},
     "Scrolling arrows on stripes: swipe\nagainst them."},
    {"Blackout",
     {Kind::Blockout_left, Kind::Blackout_right},
     "Dark: your first strike, any way, lights\nits arrow. Then swipe the way it points."},
    {"Blackout reverse",
     {Kind::Blackout_ReverseLeft, Kind::Blackout_ReverseRight},
     "Your first strike lights its arrow on\nstripes. Then swipe against it."},
    {"Tap",
     {Kind::Tap_right, Kind::Tap_Left},
     "Tap as many times as its badge counts,\nthen swipe the way it points."},
    {"Tap reverse",
     {Kind::Tap_reverseLeft, Kind::Tap_reverseRight},
     "Tap it down to its last, then swipe\nagainst its arrow."},
    {"Twice",
     {Kind::Twice_RightRight, Kind::Twice_LeftLeft},
     "Two strikes the same way: swipe, and\nagain when the second arrow lights."},
    {"Twice turning",
     {Kind::Twice_RightLeft, Kind::Twice_LeftRight},
     "Swipe the first arrow's way, then the\nsecond's when it lights."},
};

// The row's control: "Practice_" and the entry's name without its spaces.
std::string control_name(const char* name) {
    std::string out = "Practice_";
    for (const char* c = name; *c; ++c)
        if (*c != ' ') out += *c;
    return out;
}

// The kind's block in one colour of the palette by family, given by the template itself: a specimen
// is never tinted by the column.
// Both of the entry's kinds side by side, as two blocks under one root.
platform::ObjectTemplate specimen(const Entry& entry, platform::Color colour,
                                  const std::shared_ptr<const BlockArt>& art) {
    const platform::ObjectTemplate blocks[2] = {block_template(entry.kinds[0], art),
                                                block_template(entry.kinds[1], art)};
    const bool blackout = block_look(entry.kinds[0]).family == BlockFamily::blackout;
    return {std::string("Pair") + entry.name, [blocks, colour, blackout](Object& root) {
                for (int i = 0; i < 2; ++i) {
                    Object& block = root.scene().create(blocks[i].name, &root);
                    block.set_local_position({(i == 0 ? -1 : 1) * (kBlockSize.x / 2 + 0.15f), 0, 0});
                    blocks[i].build(block);
                    if (Object* body = block.child(0))
                        if (auto* sprite = body->get<platform::SpriteRenderer>()) sprite->color = colour;
                }
                if (blackout) root.add<StrikeLights>();
            }};
}

// A row: the name, a plate that says a tap practises it, both directions' blocks, how to break them.
platform::ObjectTemplate row_template(const ItemSprites& art, const MenuSprites& menu) {
    return {"BlockRow", [plate = art.shop_row, practise = menu.accent](Object& root) {
                platform::Scene& scene = root.scene();
                add_rect(root, kTop, kTop, {0, 0}, kRowSize);
                root.add<platform::UiImage>(plate);
                BlockDisplay& display = root.add<BlockDisplay>();
                root.add<platform::Button>().on_click.add(display, &BlockDisplay::Practice);
                platform::UiText& name =
                    label(scene, "blockname", root, kCentre, {-130, 95}, {520, 70}, "", 46, FontRole::title);
                name.align = platform::HAlign::left;
                display.blockname = platform::handle_of(name);
                Object& tag = picture(scene, "Practise", root, kCentre, {290, 95}, {220, 72}, practise);
                label(scene, "Text", tag, kCentre, {0, 5}, {190, 50}, "PRACTISE", 32, FontRole::title);
                Object& holder = scene.create("Specimen", &root);
                add_rect(holder, kCentre, kCentre, {0, 22}, {800, 80});
                holder.add<platform::UiWorldView>().pixels_per_unit = kSpecimenScale;
                display.BlockParent = holder.handle();
                platform::UiText& how =
                    label(scene, "Discription", root, kCentre, {0, -80}, {800, 100}, "", 36, FontRole::label);
                how.color = kCaption;
                display.Discription = platform::handle_of(how);
            }};
}

// One colour of the palette per family: normal, reverse, rotating, blackout, tap, twice.
std::size_t family_colour(Kind kind) {
    // The ranges work on the enum's numeric values, so reordering BlockType or inserting a kind
    // shifts the colours. Value 9, for example, fails the tests up to 8 and gets colour 2; 16 and
    // above get colour 3.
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
        const platform::Color tint = palette.empty() ? platform::Color{1, 1, 1, 1}
                                                     : palette[family_colour(e.kinds[0]) % palette.size()];
        BlockList entry{e.name, e.how, specimen(e, tint, art)};
        entry.control = control_name(e.name);
        for (Kind kind : e.kinds) {
            entry.kinds.push_back(kind);
            // A middling count of taps: practice is for the gesture.
            entry.PracticeBlock.push_back(
                block_template(kind, art, tap_counts(Save_system::DifficultyLevel::Normal)));
        }
        entries.push_back(std::make_shared<const BlockList>(std::move(entry)));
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
    label(scene, "Caption", card, kTop, {0, -200}, {800, 60}, "Tap a kind to practise it", 44,
          FontRole::label)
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
    generator.BlockPrefab = row_template(items, menu);
    generator.BlockContainer = content.handle();

    plate_button(scene, "Btn_CatalogueClose", card, kBottom, {0, 100}, kButton, menu.quiet, "BACK")
        .on_click.add(opener, &MenuScreen::Close);
    screen.set_active(false);
    opener.screen = screen.handle();

    slot_button(scene, "Btn_Catalogue", slot, menu.quiet, kButton, "BLOCKS", 40)
        .on_click.add(opener, &MenuScreen::Open);
    return opener;
}

}  // namespace scene
