/*
 * Checks that a GL program saved at one renderer start is loaded from its file at the next, and
 * that an unusable file is replaced. SetUp starts a renderer once to fill the file and keeps its
 * bytes in good_. The tests then leave, change or remove that file, start more renderers and count
 * the loads, with start_and_draw also checking two pixels. Where the driver leaves no file, the
 * tests are skipped.
 */
#include "platform/gl/program_binaries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/gl/renderer.h"
#include "platform/log.h"
#include "platform/sdl/window.h"

namespace platform::gl {
namespace {

constexpr int kSize = 64;

std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so a read right after it sees the
    // bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class ProgramBinariesTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = sdl::Window::open(
            {.title = "program test", .width = kSize, .height = kSize, .resizable = false, .vsync = false},
            error);
        ASSERT_NE(window_, nullptr) << error;
        folder_ = std::filesystem::temp_directory_path() /
                  ("blockfall-programs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed can repeat between runs, so a leftover folder would turn the first start into a
        // load.
        std::filesystem::remove_all(folder_);
        file_ = folder_ / "cache" / "programs.bin";
        // The first start compiles and keeps the program; a driver without binaries keeps nothing.
        ProgramBinaries first(file_);
        ASSERT_NE(Renderer::create(error, &first), nullptr) << error;
        EXPECT_EQ(first.loads(), 0u);
        // A skip in SetUp also skips the test body, so the tests can index into good_.
        if (!std::filesystem::exists(file_)) GTEST_SKIP() << "this driver keeps no program binaries";
        good_ = read_bytes(file_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A renderer made with the cache as it stands: how many programs came from it, and whether the
    // renderer draws a red quad where asked.
    std::uint64_t start_and_draw() {
        std::string error;
        ProgramBinaries binaries(file_);
        std::unique_ptr<Renderer> renderer = Renderer::create(error, &binaries);
        EXPECT_NE(renderer, nullptr) << error;
        // EXPECT_NE does not return, and the fatal ASSERT_ macros need a void function, so null is
        // stopped here.
        if (!renderer) return 0;
        renderer->begin_frame(kSize, kSize);
        renderer->clear({0, 0, 0, 1});
        renderer->draw_quad(renderer->white(), {.centre = {16, 16}, .size = {16, 16}, .tint = {1, 0, 0, 1}});
        const Image image = renderer->read_pixels();
        // Rows run from the top: y 16 from the bottom is row 64 - 1 - 16 = 47. The quad covers 8
        // to 24 on both axes, so 48 is background.
        const std::uint8_t* inside = image.pixel(16, kSize - 1 - 16);
        const std::uint8_t* outside = image.pixel(48, kSize - 1 - 48);
        EXPECT_EQ(inside[0], 255);
        EXPECT_EQ(outside[0], 0);
        return binaries.loads();
    }

    std::unique_ptr<sdl::Window> window_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::string good_;
};

TEST_F(ProgramBinariesTest, AProgramKeptAtOneStartIsLoadedAtTheNextAndDraws) {
    EXPECT_EQ(start_and_draw(), 1u);
    EXPECT_EQ(start_and_draw(), 1u);
    EXPECT_EQ(read_bytes(file_), good_) << "a loaded program is not written again";
}

TEST_F(ProgramBinariesTest, AFileItCannotUseIsCompiledOverAndWrittenAgain) {
    std::string flipped = good_;
    // XOR with a non-zero value is sure to change the byte, while the length stays the same.
    flipped[flipped.size() - 40] = static_cast<char>(flipped[flipped.size() - 40] ^ 0x5A);
    struct Case {
        const char* what;
        std::string bytes;
        bool damaged;  // said so in the log
    };
    // The fourth case passes the length 4 because its bytes end in a zero, where a plain C string
    // would stop. It is 25 bytes long and ends just before the key.
    const Case cases[] = {
        {"not a cache at all", "hello", true},
        {"empty", "", true},
        {"cut short", good_.substr(0, good_.size() - 7), true},
        {"a size past the end", good_.substr(0, 21) + std::string("\xff\xff\xff\x00", 4), true},
        {"the driver's bytes changed", flipped, false},
        {"another driver's",
         [&] {
             std::string other = good_;
             other[25] = other[25] == 'x' ? 'y' : 'x';  // the key's first byte: the vendor
             return other;
         }(),
         false},
    };
    for (const Case& c : cases) {
        write_bytes(file_, c.bytes);
        log::Capture log;
        EXPECT_EQ(start_and_draw(), 0u) << c.what;
        bool warned = false;
        for (const log::Capture::Line& line : log.lines())
            warned = warned || line.text.find("is damaged") != std::string::npos;
        EXPECT_EQ(warned, c.damaged) << c.what;
        EXPECT_EQ(read_bytes(file_).size(), good_.size()) << c.what << ": this driver's program, no more";
        EXPECT_EQ(start_and_draw(), 1u) << c.what << ": the file is whole again";
    }
}

TEST_F(ProgramBinariesTest, NoPathKeepsNothing) {
    // SetUp left a file here; without removing it the last check would fail whatever the renderer
    // did.
    std::filesystem::remove(file_);
    std::string error;
    // Braces, because parentheses would declare a function here.
    ProgramBinaries none{std::filesystem::path()};
    ASSERT_NE(Renderer::create(error, &none), nullptr) << error;
    EXPECT_EQ(none.loads(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file_));
}

}  // namespace
}  // namespace platform::gl
