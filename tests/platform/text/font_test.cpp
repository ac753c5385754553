/*
 * Tests Font against the fonts the build ships: loading from a file and from memory, refusing
 * damaged files, metrics, digit spacing, kerning and rasterizing. Expected values are loose bounds
 * at size 100 instead of exact numbers, so they hold for all three fonts. The failure tests also
 * count log lines, because a refused load or size has to leave exactly one.
 */
#include "platform/text/font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/log.h"
#include "tests/platform/text/font_fixture.h"

namespace platform {
namespace {

using testing::kFontRoles;
using testing::shipped_font;
using testing::shipped_fonts;

std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Font, ShippedFontsLoadWithSaneMetrics) {
    for (const auto& f : shipped_fonts()) {
        SCOPED_TRACE(f.path);
        std::string error;
        const auto font = Font::load_file(f.path, &error);
        ASSERT_TRUE(font) << error;
        const FontMetrics m = font->metrics(100);
        EXPECT_GT(m.ascent, 50);
        EXPECT_GT(m.descent, 5);
        EXPECT_GT(m.cap_height, 50);
        EXPECT_LT(m.cap_height, m.ascent + 1);
        EXPECT_TRUE(font->has_glyph(U'A'));
        // The multiplication sign has to be in each font, while the Chinese character below must
        // be reported as absent and not as some substitute glyph.
        EXPECT_TRUE(font->has_glyph(U'\u00D7'));
        EXPECT_FALSE(font->has_glyph(U'\u4E00'));
        EXPECT_GT(font->advance(U'A', 100), 30);
        const GlyphBitmap a = font->rasterize(U'A', 100);
        EXPECT_GT(a.width, 30);
        EXPECT_NEAR(a.height, m.cap_height, 2);
        // offset.y runs from the baseline to the bitmap's top and is negative upwards: for a cap
        // height of 70 it is about -70. Together with the height check this puts the bottom of the
        // A on the baseline.
        EXPECT_NEAR(-a.offset.y, m.cap_height, 2);  // sits on the baseline
        EXPECT_EQ(*std::max_element(a.coverage.begin(), a.coverage.end()), 255);
    }
}

TEST(Font, LoadsFromMemoryAsFromFile) {
    const std::string path = shipped_fonts()[0].path;
    const auto font = Font::load_memory(file_bytes(path));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->advance(U'W', 40), shipped_font("title").advance(U'W', 40));
}

TEST(Font, BadFilesGiveAClearErrorNotACrash) {
    // The process number keeps test runs that go on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("font_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto comfortaa = file_bytes(shipped_fonts()[1].path);
    const auto truncated = [&](std::size_t size) {
        return std::vector<unsigned char>(comfortaa.begin(), comfortaa.begin() + static_cast<long>(size));
    };
    const std::string garbage = "this is a text file that someone renamed to .ttf\n";
    // Each case damages the file at a different depth. A TrueType file starts with a 12-byte
    // header and 16 bytes for each table, so 40 bytes end inside the second entry. Half the file
    // keeps the directory but loses table data, and one missing byte shows that the tables' ends
    // are compared with the real size.
    struct Case {
        const char* name;
        std::function<std::vector<unsigned char>()> bytes;  // null: no file at all
        const char* error;
    } cases[] = {
        {"missing", nullptr, "not found"},
        {"empty", [] { return std::vector<unsigned char>(); }, "too small"},
        {"garbage", [&] { return std::vector<unsigned char>(garbage.begin(), garbage.end()); },
         "not a TrueType"},
        {"cut_in_directory", [&] { return truncated(40); }, "truncated"},
        {"cut_in_tables", [&] { return truncated(comfortaa.size() / 2); }, "truncated"},
        {"last_byte_missing", [&] { return truncated(comfortaa.size() - 1); }, "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / (std::string(c.name) + ".ttf");
        if (c.bytes) {
            const auto bytes = c.bytes();
            // The temporary stream closes at the end of the statement, so the file is complete
            // before it is loaded.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        // A new capture for each case, read before load_memory runs, so the one line counted
        // belongs to load_file.
        log::Capture log;
        std::string error;
        EXPECT_FALSE(Font::load_file(path, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << "error names the file: " << error;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, log::Level::warning);
        if (c.bytes) {
            // Cleared so that the text left by load_file cannot satisfy the check on load_memory.
            error.clear();
            EXPECT_FALSE(Font::load_memory(c.bytes(), &error));
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // A folder exists but is no file, and needs a different message from a missing path.
    std::string error;
    EXPECT_FALSE(Font::load_file(dir, &error));
    EXPECT_NE(error.find("not a file"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// Equal advances and no kerning between digits mean that a number's width depends only on how many
// digits it has, so a counter does not jitter as it changes.
TEST(Font, DigitsShareTheWidestAdvanceAndSitCentredInIt) {
    for (const char* role : kFontRoles) {
        SCOPED_TRACE(role);
        const Font& font = shipped_font(role);
        const float advance = font.advance(U'0', 100);
        for (char32_t d = U'0'; d <= U'9'; ++d) {
            EXPECT_EQ(font.advance(d, 100), advance);
            // The narrow digits are where centring shows: ink centre near the slot's centre.
            const GlyphBitmap g = font.rasterize(d, 100);
            // The tolerance is 8 % of the advance: with an advance of 60, the ink's centre must
            // lie within 4.8 of 30.
            EXPECT_NEAR(g.offset.x + g.width / 2.0f, advance / 2, advance * 0.08f) << char(d);
            for (char32_t e = U'0'; e <= U'9'; ++e) EXPECT_EQ(font.kerning(d, e, 100), 0);
        }
        EXPECT_GE(advance, font.advance(U'1', 100));
    }
}

TEST(Font, KernsPairsThatNeedIt) {
    for (const char* role : kFontRoles) {
        SCOPED_TRACE(role);
        const Font& font = shipped_font(role);
        // Negative kerning draws a pair closer together. The slanted or overhanging pairs need
        // more than one pixel at size 100, while two straight-sided H need exactly none.
        EXPECT_LT(font.kerning(U'A', U'V', 100), -1);
        EXPECT_LT(font.kerning(U'T', U'o', 100), -1);
        EXPECT_EQ(font.kerning(U'H', U'H', 100), 0);
    }
}

TEST(Font, OutOfRangeSizesRasterizeNothing) {
    const Font& font = shipped_font("title");
    // NAN fails every ordered comparison, so a plain test for size <= 0 would let it through. At
    // 1e9 a glyph would need a bitmap about a thousand million pixels high, so it has to be
    // refused before any memory is reserved.
    for (float size : {0.0f, -12.0f, NAN, 1e9f}) {
        SCOPED_TRACE(size);
        log::Capture log;
        const GlyphBitmap g = font.rasterize(U'A', size);
        EXPECT_EQ(g.width, 0);
        EXPECT_TRUE(g.coverage.empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
}  // namespace platform
