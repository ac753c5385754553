// Every block kind read without colour. Each kind is drawn as the column shows it on a 360-pixel-wide
// phone, in each colour the column paints blocks, and seen three ways: as plain luminance (no colour at
// all), and through deuteranopia and protanopia simulations (Machado, Oliveira and Fernandes 2009,
// severity 1, on linear RGB), each reduced to the luminance of what that eye sees.
//
// A look is a kind as the player meets it, or, for the multi-hit kinds, as it stands after its first
// strikes; each asks for one strike next ("any" for an unlit blackout slab, which any strike lights).
//
// The measure: two looks in the same colour (colour tells the player nothing), seen by the same eye,
// differ by the number of pixels where one is clearly lighter than the other, a luminance step of at
// least kVisibleStep against the darker. Two looks that ask for different strikes must differ by at
// least kClearlyDifferent pixels in every colour for every eye: about a third of one bold chevron at
// that size.
//
// The sheet of every look, as seen each way, is written to kinds_without_colour.png in the tests'
// temporary folder (TEST_TMPDIR, else /tmp/), never into the checkout.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/blocks/block_blackout.h"
#include "game/blocks/block_kinds.h"
#include "game/blocks/block_tap.h"
#include "game/blocks/block_twice.h"
#include "game/blocks/final_strike.h"
#include "game/character/charactor_control.h"
#include "harness/dump.h"
#include "platform/png.h"
#include "platform/scene.h"
#include "scene/art/block_art.h"
#include "scene/column_setup.h"
#include "scene/layout.h"
#include "tools/preview/preview_canvas.h"

namespace {

using Anim = CharactorControl::Charactor_anim;
using Kind = IBlock::BlockType;

constexpr float kVisibleStep = 0.5f;   // a luminance step a player sees at a glance, as a contrast
constexpr float kDarkFloor = 0.05f;    // in linear luminance: keeps a dark pixel's contrast finite
constexpr int kClearlyDifferent = 40;  // pixels, of the 145 x 29 a block covers on that phone

// A 360-pixel-wide 9:16 phone shows the camera's full height over 640 pixels.
constexpr float kPhoneWidth = 360;
constexpr float kPixelsPerUnit = kPhoneWidth / (2 * scene::kCameraHalfHeight * 9.0f / 16.0f);
constexpr int kWidth = static_cast<int>(scene::kBlockSize.x * kPixelsPerUnit);
constexpr int kHeight = static_cast<int>(scene::kBlockSize.y * kPixelsPerUnit);
constexpr platform::Color kSky{0.62f, 0.8f, 0.95f, 1};

enum class Vision { luminance, deuteranopia, protanopia };
constexpr std::array<Vision, 3> kVisions{Vision::luminance, Vision::deuteranopia, Vision::protanopia};
constexpr float kDeuteranopia[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                                       {0.280085f, 0.672501f, 0.047413f},
                                       {-0.011820f, 0.042940f, 0.968881f}};
constexpr float kProtanopia[3][3] = {{0.152286f, 1.052583f, -0.204868f},
                                     {0.114503f, 0.786281f, 0.099216f},
                                     {-0.003882f, -0.048116f, 1.051998f}};

float to_linear(std::uint8_t v) {
    const float c = static_cast<float>(v) / 255;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

std::uint8_t to_srgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(s * 255));
}

// What that eye sees of one pixel, in linear RGB.
std::array<float, 3> seen(const std::uint8_t* px, Vision vision) {
    const std::array<float, 3> rgb{to_linear(px[0]), to_linear(px[1]), to_linear(px[2])};
    if (vision == Vision::luminance) return rgb;
    const auto& m = vision == Vision::deuteranopia ? kDeuteranopia : kProtanopia;
    std::array<float, 3> out{};
    for (int r = 0; r < 3; ++r) out[r] = m[r][0] * rgb[0] + m[r][1] * rgb[1] + m[r][2] * rgb[2];
    return out;
}

float luminance(const std::array<float, 3>& rgb) {
    return 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
}

std::vector<float> luminance_of(const platform::Image& image, Vision vision) {
    std::vector<float> y;
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) y.push_back(luminance(seen(image.pixel(px, py), vision)));
    return y;
}

// Pixels where one picture is clearly lighter than the other: a luminance step of kVisibleStep or more
// against the darker of the two, with a small floor so that near-black pixels do not count every flicker.
int differing_pixels(const std::vector<float>& a, const std::vector<float>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += std::abs(a[i] - b[i]) / (std::min(a[i], b[i]) + kDarkFloor) >= kVisibleStep;
    return count;
}

// One look of a kind and the strike it asks for next ("any" where every strike is taken).
struct Look {
    std::string name;
    std::string strike;
    bool reverse = false;                   // on the striped band
    std::vector<platform::Image> pictures;  // one per colour of the palette
};

std::string name_of(Anim anim) {
    return strike_name(anim);
}

// The strike a kind's first look asks for, and whether it has a second look after that strike.
struct Phases {
    std::string first;
    std::string second;  // empty: a single look
};

Phases phases_of(Kind kind) {
    const BlockKind& row = *block_kind(kind);
    const std::string final_one = name_of(row.final_strike);
    switch (row.before) {
        case StrikesBefore::none:
            return {final_one, ""};
        case StrikesBefore::taps:
            return {name_of(Anim::TapHit), final_one};
        case StrikesBefore::one_LeftHit:
            return {name_of(Anim::LeftHit), final_one};
        case StrikesBefore::one_RightHit:
            return {name_of(Anim::RightHit), final_one};
        case StrikesBefore::any_one_strike:
            return {"any", final_one};
    }
    return {};
}

// Takes the strikes that bring a multi-hit block to its second look, a third of a second apart as a
// player's; false when it never got there.
bool strike_to_second_look(platform::Scene& world, platform::Object& block, Kind kind) {
    const auto wait = [&world] {
        for (int f = 0; f < 20; ++f) world.step(1.0f / 60);
    };
    if (auto* tap = block.get<Block_Tap>()) {
        for (int i = 0; i < 10 && !tap->activated(); ++i, wait()) tap->CheckHit(Anim::TapHit);
        return tap->activated();
    }
    if (auto* twice = block.get<Block_Twice>()) {
        twice->CheckHit(block_kind(kind)->before == StrikesBefore::one_LeftHit ? Anim::LeftHit
                                                                               : Anim::RightHit);
        return twice->activated();
    }
    if (auto* blackout = block.get<Block_Blackout>()) {
        blackout->CheckHit(Anim::TapHit);
        return blackout->lit();
    }
    return false;
}

platform::Image draw(const platform::Object& block) {
    preview::PreviewCanvas canvas(kWidth, kHeight, kPixelsPerUnit, kSky);
    canvas.look_at({block.position().x, block.position().y});
    canvas.draw_tree(block);
    return canvas.image();
}

// Every look of every kind, each drawn in every colour of the palette, from the column's own templates.
std::vector<Look> every_look() {
    const auto art = std::make_shared<const scene::BlockArt>(scene::make_block_art());
    const std::vector<platform::Color> palette = scene::block_palette();
    std::vector<Look> looks;
    for (std::size_t k = 0; k < kBlockKinds.size(); ++k) {
        const auto kind = static_cast<Kind>(k);
        const Phases phases = phases_of(kind);
        const bool band = scene::block_look(kind).reverse;
        Look first{harness::block_type_name(kind), phases.first, band, {}};
        Look second{harness::block_type_name(kind) + " struck", phases.second, band, {}};
        for (const platform::Color& colour : palette) {
            platform::Scene world;
            platform::Object& block =
                world.instantiate(scene::block_template(kind, art, {3, 4}), platform::Vec3{0, 0, 0});
            block.get<IBlock>()->set(colour);
            // Past the behaviours' start, and past a rotating strip's first steps.
            for (int f = 0; f < 30; ++f) world.step(1.0f / 60);
            first.pictures.push_back(draw(block));
            if (phases.second.empty()) continue;
            EXPECT_TRUE(strike_to_second_look(world, block, kind)) << first.name;
            for (int f = 0; f < 60; ++f) world.step(1.0f / 60);
            second.pictures.push_back(draw(block));
        }
        looks.push_back(std::move(first));
        if (!phases.second.empty()) looks.push_back(std::move(second));
    }
    return looks;
}

// Rows of looks; columns: as drawn, then as each eye sees it, for the palette's first colour.
void write_sheet(const std::vector<Look>& looks, const std::filesystem::path& file) {
    constexpr int kGap = 6;
    platform::Image sheet((kWidth + kGap) * 4 + kGap,
                          (kHeight + kGap) * static_cast<int>(looks.size()) + kGap);
    std::fill(sheet.rgba.begin(), sheet.rgba.end(), std::uint8_t{255});
    for (std::size_t row = 0; row < looks.size(); ++row) {
        const platform::Image& picture = looks[row].pictures.front();
        for (int column = 0; column < 4; ++column) {
            const int x0 = kGap + column * (kWidth + kGap);
            const int y0 = kGap + static_cast<int>(row) * (kHeight + kGap);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const std::uint8_t* px = picture.pixel(x, y);
                    std::uint8_t* out = sheet.pixel(x0 + x, y0 + y);
                    if (column == 0) {
                        std::copy(px, px + 4, out);
                        continue;
                    }
                    const std::array<float, 3> rgb = seen(px, kVisions[static_cast<std::size_t>(column - 1)]);
                    if (column == 1) {
                        const std::uint8_t grey = to_srgb(luminance(rgb));
                        out[0] = out[1] = out[2] = grey;
                    } else {
                        for (int c = 0; c < 3; ++c) out[c] = to_srgb(rgb[static_cast<std::size_t>(c)]);
                    }
                    out[3] = 255;
                }
        }
    }
    EXPECT_TRUE(platform::write_png(file, sheet));
}

TEST(KindsWithoutColour, LooksThatAskForDifferentStrikesDifferInShapeForEveryEye) {
    const std::vector<Look> looks = every_look();
    ASSERT_FALSE(looks.empty());
    write_sheet(looks, std::filesystem::path(::testing::TempDir()) / "kinds_without_colour.png");

    std::vector<std::array<std::vector<std::vector<float>>, 3>> seen_as(looks.size());
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t v = 0; v < kVisions.size(); ++v)
            for (const platform::Image& picture : looks[i].pictures)
                seen_as[i][v].push_back(luminance_of(picture, kVisions[v]));

    int closest = 1 << 30;
    std::string closest_pair;
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            if (looks[i].strike == looks[j].strike) continue;
            // The same colour for both: colour tells the player nothing.
            int least = 1 << 30;
            for (std::size_t v = 0; v < kVisions.size(); ++v)
                for (std::size_t c = 0; c < seen_as[i][v].size(); ++c)
                    least = std::min(least, differing_pixels(seen_as[i][v][c], seen_as[j][v][c]));
            EXPECT_GE(least, kClearlyDifferent) << looks[i].name << " (" << looks[i].strike << ") and "
                                                << looks[j].name << " (" << looks[j].strike << ")";
            if (least < closest) {
                closest = least;
                closest_pair = looks[i].name + " / " + looks[j].name;
            }
        }
    // The measure sees likeness too: unlit blackout slabs hide which way they go, and read alike but for
    // the band.
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            if (looks[i].strike != "any" || looks[j].strike != "any" || looks[i].reverse != looks[j].reverse)
                continue;
            EXPECT_LT(differing_pixels(seen_as[i][0][0], seen_as[j][0][0]), kClearlyDifferent)
                << looks[i].name << " and " << looks[j].name;
        }
    }
    std::printf("looks compared: %zu; closest pair with different strikes: %s, %d pixels apart\n",
                looks.size(), closest_pair.c_str(), closest);
}

}  // namespace
