/*
 * Turns text into values and checks both the values and the wording of refusals: script text into
 * numbered lines, tokens into numbers, and command-line words into run options. The parsers report
 * failure by an empty optional, and parse_options adds its reason in a string passed by the
 * caller. Those reasons quote the offending token through the same short, escaped form that the
 * excerpt test pins down. The tests share no state, and the refusals are mostly tables of an input
 * and its exact message.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "platform/script/excerpt.h"
#include "platform/script/numbers.h"
#include "platform/script/options.h"
#include "platform/script/script.h"
#include "platform/script/trace.h"

namespace platform::script {
namespace {

TEST(ScriptParse, SkipsBlankAndCommentLinesAndKeepsFileLineNumbers) {
    // Blank lines and comments yield no entry but still count, so press is the second entry and
    // has number 5. The text also mixes CRLF with plain newlines and ends without one.
    const Script script =
        parse_script("  frames 2  \r\n\t# a note\n\n#frames 9\npress  Btn Play \r\nwait\t0.5", "s.txt");
    ASSERT_EQ(script.lines.size(), 3u);
    EXPECT_EQ(script.lines[0].number, 1);
    EXPECT_EQ(script.lines[0].command, "frames");
    EXPECT_EQ(script.lines[0].args, std::vector<std::string>{"2"});
    EXPECT_EQ(script.lines[1].number, 5);
    // The rest of the line is kept beside the split arguments, without the outer blanks and the
    // carriage return, so a name made of several words can be read whole.
    EXPECT_EQ(script.lines[1].rest, "Btn Play");
    EXPECT_EQ(script.lines[1].args, (std::vector<std::string>{"Btn", "Play"}));
    EXPECT_EQ(script.lines[2].number, 6);
    EXPECT_EQ(script.lines[2].args, std::vector<std::string>{"0.5"});
    EXPECT_EQ(describe(script, {5, "bad"}), "s.txt:5: bad");

    // The literal is split after the byte order mark because a hex escape takes every hex digit
    // that follows, and the f of frames is one.
    const Script marked = parse_script(
        "\xEF\xBB\xBF"
        "frames 2\n",
        "bom.txt");
    ASSERT_EQ(marked.lines.size(), 1u);
    EXPECT_EQ(marked.lines[0].command, "frames");
}

TEST(ScriptParse, MessagesQuoteAShortEscapedExcerpt) {
    EXPECT_EQ(excerpt("jump"), "'jump'");
    // Printable characters stay and every other byte becomes \x and two hex digits. This goes byte
    // by byte, so the two UTF-8 bytes of one accented letter give two escapes.
    EXPECT_EQ(excerpt("a\x1b[2Jb\n\xC3\xA9"), "'a\\x1b[2Jb\\x0a\\xc3\\xa9'");
    const std::string long_token(1 << 20, 'x');
    // The dots and the full length stand outside the quotes, so they cannot be taken for part of
    // the token.
    EXPECT_EQ(excerpt(long_token), "'" + std::string(kQuotedBytes, 'x') + "'... (1048576 bytes)");
}

TEST(ScriptParse, NumbersMustBeWholeAndFinite) {
    EXPECT_EQ(parse_number<int>("42"), 42);
    EXPECT_EQ(parse_number<double>("0.25"), 0.25);
    EXPECT_EQ(parse_number<double>("1e-3"), 1e-3);
    EXPECT_EQ(parse_number<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    // The whole text must be the number: blanks, a plus sign or a trailing letter refuse it. The
    // last entry is one above the largest 32-bit int.
    for (const char* bad : {"", " 1", "1 ", "+1", "1x", "0x10", "1,5", "2147483648"})
        EXPECT_EQ(parse_number<int>(bad), std::nullopt) << bad;
    EXPECT_EQ(parse_number<double>("-.5"), -0.5);
    EXPECT_EQ(parse_number<float>("0.1"), 0.1f);
    for (const char* bad : {"",   "nan", "inf", "-inf", "1e999", "1.5.2", ".",  "1e",   " 1",       "1 ",
                            "+1", "-",   "--1", "-+1",  "0x10",  "0x1p3", "1-", "1e5e", "infinity", "1e-999"})
        EXPECT_EQ(parse_number<double>(bad), std::nullopt) << bad;
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the range is that of the
    // type asked for.
    EXPECT_EQ(parse_number<float>("1e39"), std::nullopt);
    // Both are below the smallest normal float, about 1.2e-38. They are refused, not rounded to
    // zero or kept with fewer digits.
    for (const char* subnormal : {"1e-320", "1e-40"}) EXPECT_EQ(parse_number<float>(subnormal), std::nullopt);
    EXPECT_EQ(parse_number<double>("1e-320"), std::nullopt);
    // A zero is exact whatever its exponent, unlike 1e-999 above, which would only become zero by
    // losing its value.
    EXPECT_EQ(parse_number<double>("0e-999"), 0.0);
    // Only the form is judged here: 1e-320 and 1E+400 count as decimals although
    // parse_number<double> refuses them for their size.
    for (const char* decimal : {"1", "-1.", ".5", "1e-320", "1E+400", "12.5e3"})
        EXPECT_TRUE(is_decimal(decimal)) << decimal;
    for (const char* other : {"", "-", ".", "e5", "1e", "1e+", "+1", "1.2.3", "0x1", "inf", "nan", "1 "})
        EXPECT_FALSE(is_decimal(other)) << other;
    EXPECT_EQ(parse_count("-1"), std::nullopt);
    EXPECT_EQ(parse_count("0"), 0);
}

TEST(ScriptParse, DecimalsDropTrailingZeros) {
    // Values are rounded to three decimals before zeros are dropped, so 1.0004 becomes 1.000 and
    // then 1. The float 1.85f, slightly off as a double, still prints as 1.85, and -0.0001 must
    // not leave a minus sign before the zero.
    const std::pair<double, const char*> cases[] = {
        {1, "1"},   {1.1f, "1.1"}, {1.85f, "1.85"},   {1.9f, "1.9"},  {0.0626, "0.063"},
        {16, "16"}, {1.0004, "1"}, {1.2346, "1.235"}, {-0.0001, "0"}, {1e300 * 0, "0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(format_decimal(value), text) << value;
}

// Lets a test write its arguments as a braced list. The vector holds only views, which stay valid
// because the callers pass literals or strings that outlive the call.
std::optional<RunOptions> parse(std::initializer_list<std::string_view> args, std::string& error) {
    const std::vector<std::string_view> list(args);
    return parse_options(list, error);
}

TEST(RunOptions, DefaultsAndEveryOption) {
    std::string error;
    auto plain = parse({"--headless", "--script", "run.txt"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->headless);
    EXPECT_EQ(plain->script, "run.txt");
    EXPECT_EQ(plain->seed, 1u);
    EXPECT_FALSE(plain->prefs);
    EXPECT_DOUBLE_EQ(plain->runner.dt, 1.0 / 60);
    EXPECT_EQ(plain->runner.width, 1080);
    EXPECT_EQ(plain->runner.height, 1920);

    // The order differs from the first call and each option has a value other than its default, so
    // an ignored option would show.
    auto all = parse({"--seed", "77", "--script", "r.txt", "--headless", "--prefs", "p.json", "--dt", "0.02",
                      "--size", "720x1280"},
                     error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->seed, 77u);
    EXPECT_EQ(all->prefs, std::filesystem::path("p.json"));
    EXPECT_DOUBLE_EQ(all->runner.dt, 0.02);

    // The first is the double nearest to 1/3 and so the longest frame time allowed. The second is
    // tiny but must stay above zero when narrowed to float, or time would stand still.
    for (const char* edge : {"0.3333333333333333", "1e-30"}) {
        auto accepted = parse({"--headless", "--script", "r.txt", "--dt", edge}, error);
        ASSERT_TRUE(accepted) << edge << ": " << error;
        EXPECT_GT(static_cast<float>(accepted->runner.dt), 0.0f) << edge;
    }
    EXPECT_EQ(all->runner.width, 720);
    EXPECT_EQ(all->runner.height, 1280);
}

TEST(RunOptions, BadValuesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    const std::string_view h = "--headless", s = "--script", f = "r.txt";
    // Apart from the first three, each case begins with a complete, valid command line, so the
    // added words are the only cause. For --dt, zero, negative and malformed values are called no
    // frame time, while positive numbers outside the limits are called out of range. The entry
    // ending in 4 is just above the double for 1/3.
    const Case cases[] = {
        {{h}, "--headless needs --script FILE"},
        {{h, s}, "--script needs a value"},
        {{h, s, ""}, "--script: '' is not a script file"},
        {{h, s, f, "--fast"}, "unknown option '--fast'"},
        {{h, s, f, h}, "--headless is given twice"},
        {{h, s, f, "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{h, s, f, "--seed", "-1"}, "--seed: '-1' is not a seed (a whole number, 0 or more)"},
        {{h, s, f, "--seed", "1.5"}, "--seed: '1.5' is not a seed (a whole number, 0 or more)"},
        {{h, s, f, "--dt", "0"}, "--dt: '0' is not a frame time in seconds (more than 0, at most 1/3)"},
        {{h, s, f, "--dt", "-0.1"}, "--dt: '-0.1' is not a frame time in seconds (more than 0, at most 1/3)"},
        {{h, s, f, "--dt", "0.5"}, "--dt: '0.5' is out of range (a frame time from about 1.2e-38 to 1/3 s)"},
        {{h, s, f, "--dt", "0.3333333333333334"},
         "--dt: '0.3333333333333334' is out of range (a frame time from about 1.2e-38 to 1/3 s)"},
        {{h, s, f, "--dt", "1e-300"},
         "--dt: '1e-300' is out of range (a frame time from about 1.2e-38 to 1/3 s)"},
        {{h, s, f, "--dt", "1e-400"},
         "--dt: '1e-400' is out of range (a frame time from about 1.2e-38 to 1/3 s)"},
        {{h, s, f, "--dt", "1e400"},
         "--dt: '1e400' is out of range (a frame time from about 1.2e-38 to 1/3 s)"},
        {{h, s, f, "--dt", "0.1s"}, "--dt: '0.1s' is not a frame time in seconds (more than 0, at most 1/3)"},
        {{h, s, f, "--dt", "nan"}, "--dt: 'nan' is not a frame time in seconds (more than 0, at most 1/3)"},
        {{h, s, f, "--size", "1080"}, "--size: '1080' is not a screen size WxH in pixels (1 to 16384 each)"},
        {{h, s, f, "--size", "0x100"},
         "--size: '0x100' is not a screen size WxH in pixels (1 to 16384 each)"},
        {{h, s, f, "--size", "20000x100"},
         "--size: '20000x100' is not a screen size WxH in pixels (1 to 16384 each)"},
        {{h, s, f, "--size", "10x10x"},
         "--size: '10x10x' is not a screen size WxH in pixels (1 to 16384 each)"},
        {{h, s, f, "--size", "-5x10"},
         "--size: '-5x10' is not a screen size WxH in pixels (1 to 16384 each)"},
        {{h, s, f, "--prefs", ""}, "--prefs: '' is not a preference file"},
        {{h, s, f, "--seed", "18446744073709551616"},
         "--seed: '18446744073709551616' is out of range (at most 18446744073709551615)"},
        {{h, s, f, "--\x01\x1b"}, "unknown option '--\\x01\\x1b'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_options(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace platform::script
