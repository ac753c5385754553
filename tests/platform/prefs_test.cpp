/*
 * Checks that a PrefStore keeps one value per key, either a 32-bit int or a string. The main test
 * is a table: each row's setup writes to a fresh store, and the same three reads of key "k"
 * follow. The other two tests cover the default fallbacks and the JSON form.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {
namespace {

// One row of the table. Both reads are made for each row, so a row also pins what the reader of
// the other type returns: after set_int("k", 42), as_int is 42 and as_string is "fallback".
struct ReadCase {
    const char* name;
    std::function<void(PrefStore&)> setup;
    bool has_key;
    std::int32_t as_int;    // read with fallback 7
    std::string as_string;  // read with fallback "fallback"
};

TEST(PrefStore, ReadsEachKeyAsItsOwnTypeAndTheOtherTypeAsTheFallback) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<ReadCase> cases = {
        {"missing key", [](PrefStore&) {}, false, 7, "fallback"},
        {"int", [](PrefStore& s) { s.set_int("k", 42); }, true, 42, "fallback"},
        {"string", [](PrefStore& s) { s.set_string("k", "hello"); }, true, 7, "hello"},
        {"zero is stored, not the fallback", [](PrefStore& s) { s.set_int("k", 0); }, true, 0, "fallback"},
        {"empty string is stored", [](PrefStore& s) { s.set_string("k", ""); }, true, 7, ""},
        {"smallest int", [](PrefStore& s) { s.set_int("k", kMin); }, true, kMin, "fallback"},
        {"largest int", [](PrefStore& s) { s.set_int("k", kMax); }, true, kMax, "fallback"},
        {"int overwritten by string",
         [](PrefStore& s) {
             // The later write replaces the type as well as the value: get_int falls back to 7
             // afterwards, not to the old 3.
             s.set_int("k", 3);
             s.set_string("k", "now text");
         },
         true, 7, "now text"},
        {"string overwritten by int",
         [](PrefStore& s) {
             s.set_string("k", "text");
             s.set_int("k", 9);
         },
         true, 9, "fallback"},
        {"deleted",
         [](PrefStore& s) {
             s.set_int("k", 3);
             s.delete_key("k");
         },
         false, 7, "fallback"},
        {"set again after delete",
         [](PrefStore& s) {
             s.set_int("k", 3);
             s.delete_key("k");
             s.set_string("k", "back");
         },
         true, 7, "back"},
        {"other keys leave it alone",
         [](PrefStore& s) {
             s.set_int("k", 5);
             s.set_int("k2", 6);
             // Deleting an absent key, even the empty one, has to be harmless, and "k2" and "kk"
             // must not be matched by prefix with "k".
             s.delete_key("kk");
             s.delete_key("");
         },
         true, 5, "fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store per row keeps one row's keys out of the next.
        PrefStore store;
        c.setup(store);
        EXPECT_EQ(store.has_key("k"), c.has_key);
        EXPECT_EQ(store.get_int("k", 7), c.as_int);
        EXPECT_EQ(store.get_string("k", "fallback"), c.as_string);
    }
}

TEST(PrefStore, DefaultFallbacksAreZeroAndEmpty) {
    PrefStore store;
    store.set_string("name", "ada");
    store.set_int("coin", 3);
    // The key exists but holds a string, so the int read gives its default.
    EXPECT_EQ(store.get_int("name"), 0);
    EXPECT_EQ(store.get_string("coin"), "");
}

TEST(PrefStore, JsonIsAFlatObjectOfNumbersAndStrings) {
    PrefStore store;
    // An empty store is {} and not JSON null, which a default-constructed json would be.
    EXPECT_EQ(store.to_json(), nlohmann::json::object());
    store.set_int("coin", -12);
    store.set_string("name", "ada");
    store.set_int("gone", 1);
    store.delete_key("gone");
    EXPECT_EQ(store.to_json(), nlohmann::json::parse(R"({"coin": -12, "name": "ada"})"));
    // Checks the stored JSON type too, because nlohmann compares numbers by value and would accept
    // -12.0 as equal to -12.
    EXPECT_TRUE(store.to_json()["coin"].is_number_integer());
    EXPECT_TRUE(store.to_json()["name"].is_string());
}

}  // namespace
}  // namespace platform
