/*
 * Builds the how-to-play card and the round button on the menu that opens it. One pass over a
 * table of hints fills the card: each row gets a picture with a finger, whose handle and motion go
 * to the HowToPage, and a line of text from hint_text. A MenuScreen on an object of its own ties
 * the parts together: the two buttons call its Open and Close, and it holds the screen's handle.
 */
#include "scene/how_to_setup.h"

#include <string>

#include "game/flow/how_to_page.h"
#include "game/flow/menu_screen.h"
#include "scene/ui_parts.h"

namespace scene {

namespace {

using namespace parts;
using platform::FontRole;
using platform::Object;

constexpr float kFirstRow = -250;  // from the card's top
// Subtracted once per row, so the seven rows stand at -250, -392 and on down to -250 - 6 * 142 =
// -1102. A new row in kRows moves the end of the list down by another 142, towards the close
// button.
constexpr float kRowStep = 142;

struct Row {
    Hint hint;
    HintMotion motion;
};

constexpr Row kRows[] = {
    {Hint::first, HintMotion::swipe_left},  {Hint::reverse, HintMotion::swipe_right},
    {Hint::tap, HintMotion::tap},           {Hint::rotating, HintMotion::swipe_left},
    {Hint::twice, HintMotion::swipe_right}, {Hint::blackout, HintMotion::tap},
    {Hint::knives, HintMotion::swipe_up},
};

// The hint's two short lines as one.
std::string one_line(const char* text) {
    // A copy is changed, not the text behind the pointer: "a\nb" comes back as "a b".
    std::string line = text;
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line;
}

}  // namespace

void build_how_to(platform::Scene& scene, Object& menu, const MenuSprites& art) {
    MenuScreen& opener = scene.create("HowTo").add<MenuScreen>();
    Object& screen = dim_screen(scene, "HowToScreen");
    Object& card = picture(scene, "HowToCard", screen, kCentre, {0, kMenuCardLift}, kMenuCard, art.card);
    card.require<platform::UiImage>().takes_input = true;
    label(scene, "Title", card, kTop, {0, -100}, {800, 120}, "HOW TO PLAY", 84, FontRole::title);
    HowToPage& page = card.add<HowToPage>();
    page.reach = 70;
    float y = kFirstRow;
    for (const Row& row : kRows) {
        Object& pic = scene.create("Picture", &card);
        add_rect(pic, kTop, kCentre, {-300, y}, {200, 120});
        picture(scene, "Slab", pic, kCentre, {0, -8}, {150, 50}, art.hint_slab);
        Object& finger = picture(scene, "Finger", pic, kCentre, {0, 0}, {70, 70}, art.hint_finger);
        page.fingers.push_back({finger.handle(), row.motion});
        platform::UiText& text = label(scene, "Line", card, kTop, {90, y}, {560, 100},
                                       one_line(hint_text(row.hint).line), 34, FontRole::label);
        text.align = platform::HAlign::left;
        text.fit_width = true;
        y -= kRowStep;
    }
    plate_button(scene, "Btn_HowToClose", card, kBottom, {0, 100}, kButton, art.quiet, "BACK")
        .on_click.add(opener, &MenuScreen::Close);
    // The opener sits on the separate HowTo object, so switching the screen off leaves the opener
    // itself active for the button's call to Open.
    screen.set_active(false);
    opener.screen = screen.handle();

    // Beside the options' gear, top middle.
    platform::Button& open = plate_button(scene, "Btn_HowTo", menu, kTop, {kRoundButton.x / 2 + 10, -72 - 60},
                                          kRoundButton, art.round_plain, "");
    open.on_click.add(opener, &MenuScreen::Open);
    label(scene, "Text", open.object(), kCentre, {0, 2}, {110, 110}, "?", 96, FontRole::title);
}

}  // namespace scene
