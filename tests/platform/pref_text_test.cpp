/*
 * Checks the reading and writing of preference text: which values survive damaged input, which
 * problem is named, and that written text reads back. The case tables share one rule: an empty
 * problem means the text must be intact, otherwise the reported problem must contain the given
 * part. The last two tests start from the output of format_pref_text and read it back, as written
 * or with one part changed.
 */
#include "platform/pref_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {
namespace {

using Json = nlohmann::json;

// Starts from an empty object, since a default Json is null and would not equal Json::object()
// when nothing was kept. The visit stores the number or string itself, so 1 and "1" stay
// different.
Json as_json(const PrefValues& values) {
    Json out = Json::object();
    for (const auto& [key, value] : values) std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
    return out;
}

struct TextCase {
    const char* name;
    // A std::string because the zeroed tail holds zero bytes: its length of 13 covers an 11-byte
    // object and two zeros, which a plain C string would lose.
    std::string text;
    Json kept;
    const char* problem;  // a part of the problem; empty: intact
};

TEST(PrefText, KeepsOnlyValuesThatAreCertainlyWholeAndNamesTheFirstProblem) {
    // A number is kept when what follows shows that it ended. Cut right after "12" it may be the
    // start of a longer one and is dropped, as it is in "12 4"; with a newline and then the end of
    // the text it is kept. A string is certain at its closing quote. A value out of range, such as
    // 2147483648, is left out by itself: "music" after it is still read.
    const std::vector<TextCase> cases = {
        {"flat object",
         R"({"coin": 12, "name": "ada", "lo": -2147483648})",
         {{"coin", 12}, {"name", "ada"}, {"lo", std::numeric_limits<std::int32_t>::min()}},
         ""},
        {"empty object", " {\n} \n", Json::object(), ""},
        {"byte-order mark", "\xEF\xBB\xBF{\"coin\": 1}", {{"coin", 1}}, ""},
        {"escapes and surrogates",
         R"({"name": "a\"b\\c\/\n\u00e9\ud83d\ude00"})",
         {{"name", "a\"b\\c/\n\xC3\xA9\xF0\x9F\x98\x80"}},
         ""},
        {"flipped byte inside a number", R"({"music": 0, "coin": 12;4})", {{"music", 0}}, "';' at byte 23"},
        {"flipped byte making a space in a number", R"({"music": 0, "coin": 12 4})", {{"music", 0}}, "'4'"},
        {"cut right after a number", R"({"music": 0, "coin": 12)", {{"music", 0}}, "cut short"},
        {"cut after a number and a space",
         "{\"music\": 0, \"coin\": 12\n",
         {{"music", 0}, {"coin", 12}},
         "cut short"},
        {"cut right after a string",
         R"({"music": 0, "name": "ada")",
         {{"music", 0}, {"name", "ada"}},
         "cut short"},
        {"cut right after a colon", R"({"music": 0, "coin":)", {{"music", 0}}, "cut short"},
        {"zeroed tail", std::string("{\"coin\": 1}\0\0", 13), {{"coin", 1}}, "text follows"},
        {"cut inside an escape", R"({"music": 0, "name": "a\u00)", {{"music", 0}}, "cut short"},
        {"trailing comma", R"({"coin": 250, "music": 0,})", {{"coin", 250}, {"music", 0}}, "'}'"},
        {"two objects", R"({"coin": 250}{"coin": 1})", {{"coin", 250}}, "text follows"},
        {"trailing junk", "{\"coin\": 250}\n\x0b", {{"coin", 250}}, "text follows"},
        {"duplicate key: the later one, and damaged",
         R"({"coin": 250, "coin": 9})",
         {{"coin", 9}},
         "\"coin\" appears twice"},
        {"2^31", R"({"coin": 2147483648, "music": 0})", {{"music", 0}}, "\"coin\" is outside 32 bits"},
        {"2^64", R"({"coin": 18446744073709551616})", Json::object(), "\"coin\" is outside 32 bits"},
        {"a hundred digits", "{\"coin\": " + std::string(100, '9') + "}", Json::object(), "outside 32 bits"},
        {"fraction", R"({"coin": 1.5})", Json::object(), "\"coin\" holds a fraction"},
        {"exponent", R"({"coin": 1e3})", Json::object(), "\"coin\" holds a fraction"},
        {"leading zero", R"({"coin": 012})", Json::object(), "'1'"},
        {"nested values are skipped",
         R"({"a": [1, "x", {"y": [true, null]}], "b": {"c": false}, "coin": 3})",
         {{"coin", 3}},
         "\"a\" holds a list"},
        {"deep nesting is refused", "{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}",
         Json::object(), "nested less deeply"},
        {"control byte in a string", "{\"name\": \"a\x01\"}", Json::object(), "byte 0x01"},
        {"invalid UTF-8", "{\"name\": \"\xC3\x28\"}", Json::object(), "UTF-8"},
        {"lone second surrogate", R"({"name": "\udc00"})", Json::object(), "surrogate"},
        {"top level list", R"([{"coin": 5}])", Json::object(), "not an object"},
        {"empty", "", Json::object(), "empty"},
        {"only spaces", " \n\t", Json::object(), "empty"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PrefText parsed = parse_pref_text(c.text);
        EXPECT_EQ(as_json(parsed.values), c.kept);
        // An empty part would be found in any text, at position 0, so intact texts need a check of
        // their own.
        if (*c.problem == 0) {
            EXPECT_TRUE(parsed.intact()) << parsed.problem;
        } else {
            EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
        }
    }
}

TEST(PrefText, AKeyOfTheOtherTypeIsDamageAndIsLeftOut) {
    // Types bind the listed keys alone: "music" and "other" are not listed and are kept as they
    // come.
    const PrefTypes types = {
        {"coin", PrefType::integer}, {"DIFFICULTY", PrefType::integer}, {"name", PrefType::string}};
    const struct {
        std::string text;
        Json kept;
        const char* problem;
    } cases[] = {
        {R"({"coin": "1234", "music": 0})", {{"music", 0}}, "\"coin\" holds text, not a number"},
        {R"({"DIFFICULTY": "2"})", Json::object(), "\"DIFFICULTY\" holds text"},
        {R"({"name": 5, "coin": 7})", {{"coin", 7}}, "\"name\" holds a number, not text"},
        {R"({"other": "x", "more": 3})", {{"other", "x"}, {"more", 3}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PrefText parsed = parse_pref_text(c.text, types);
        EXPECT_EQ(as_json(parsed.values), c.kept);
        if (*c.problem == 0) {
            EXPECT_TRUE(parsed.intact()) << parsed.problem;
        } else {
            EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
        }
    }
}

TEST(PrefText, WhatIsWrittenReadsBackWholeAndIsJson) {
    // The "bad bytes" literal is split after \xFF because b is a hex digit and would be read as
    // part of the escape.
    const PrefValues values = {{"coin", 120},
                               {"lo", std::numeric_limits<std::int32_t>::min()},
                               {"name", std::string("ada \"the\" zo\xC3\xAB\\\n\t\x01")},
                               {"bad bytes", std::string("a\xFF"
                                                         "b\xC3")},
                               {"", std::string()}};
    const std::string text = format_pref_text(values);
    const PrefText back = parse_pref_text(text);
    ASSERT_TRUE(back.intact()) << back.problem << "\n" << text;
    PrefValues expected = values;
    // A byte that is not valid UTF-8 is written as U+FFFD, the bytes EF BF BD, so this value comes
    // back changed: FF and the lone C3 give one each.
    expected["bad bytes"] = std::string(
        "a\xEF\xBF\xBD"
        "b\xEF\xBF\xBD");
    EXPECT_EQ(back.values, expected);
    // A second parser reads the text and throws if it is not JSON. It sees the check members as
    // plain keys, so they are erased before the comparison; erasing an absent key does nothing.
    Json json = Json::parse(text);
    EXPECT_TRUE(json.contains("#check")) << text;
    json.erase("#check");
    json.erase("#check2");
    EXPECT_EQ(json, as_json(expected));
    // With no values there is no check either.
    EXPECT_EQ(format_pref_text({}), "{}\n");
}

TEST(PrefText, TheCheckWrittenLastTurnsAChangeThatLeavesValidJsonIntoDamage) {
    const std::string good = format_pref_text({{"coin", 250}, {"name", std::string("ada")}});
    const auto changed = [&](const std::string& from, const std::string& to) {
        // Changes the first match in a fresh copy; if the part were not there, find would give
        // npos and replace would throw.
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Taken from the written text, so the cases need not know how a check is computed.
    const std::string check = Json::parse(good)["#check"];
    const struct {
        const char* name;
        std::string text;
        const char* problem;  // empty: intact
    } cases[] = {
        {"as written", good, ""},
        {"a digit flipped", changed("250", "350"), "its check does not match its values"},
        {"a letter flipped", changed("ada", "adb"), "its check does not match its values"},
        {"the check flipped", changed(check, std::string(check.size(), '0')),
         "its check does not match its values"},
        {"the check's name flipped", changed("\"#check\"", "\"!check\""),
         "its check does not match its values"},
        {"the check is not text", changed("\"" + check + "\"", "7"), "its check is not text"},
        {"no check, as a person writes it", R"({"coin": 250, "name": "ada"})", ""},
    };
    // Renaming "#check" still counts as damage, while a text written by hand with no check at all
    // is intact.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PrefText parsed = parse_pref_text(c.text);
        if (*c.problem == 0) {
            EXPECT_TRUE(parsed.intact()) << parsed.problem;
            // Values are compared for intact texts; for changed ones the reported problem is what
            // counts.
            EXPECT_EQ(parsed.values, (PrefValues{{"coin", 250}, {"name", std::string("ada")}}));
        } else {
            EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << parsed.problem;
        }
    }
}

}  // namespace
}  // namespace platform
