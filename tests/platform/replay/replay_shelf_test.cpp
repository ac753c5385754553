// The replay shelf on a text storage (the browser's): each replay under the store's key and its name, in
// base64url; a damaged text, an unusable storage or a refused write is said, and loses the one kept.

#include "platform/replay/replay_shelf.h"

#include <gtest/gtest.h>

#include <map>

namespace platform::replay {
namespace {

// A storage in memory whose failures are switched on by its public fields. The switches do not
// touch the stored texts, so a test can fail a write and then look at what was there before.
struct Storage final : TextStorage {
    // Only this answer depends on usable; get() and set() work regardless, so the shelf itself has
    // to ask.
    bool available() override { return usable; }
    std::optional<std::string> get(const std::string& key) override {
        const auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional(it->second);
    }
    std::string set(const std::string& key, const std::string& value) override {
        // The returned text is the reason for a failure and an empty one means success. A refused
        // write leaves the map as it was.
        if (!refusal.empty()) return refusal;
        texts[key] = value;
        return {};
    }
    void remove(const std::string& key) override { texts.erase(key); }
    std::vector<std::string> keys() override { return {}; }
    std::map<std::string, std::string> texts;
    bool usable = true;
    std::string refusal;
};

TEST(ReplayShelf, InATextStorageEachIsKeptBesideTheStoresKeyAndReadBack) {
    Storage storage;
    ReplayShelf shelf(storage, "blockfall.prefs");
    const std::vector<std::uint8_t> bytes = {'B', 'F', 'R', 'P', 0, 255, 7};
    std::string error;
    ASSERT_TRUE(shelf.put("best-Hard", bytes, error)) << error;
    // The bytes 50 00 FF encode to UAD_, where the underscore is base64url's sign for 63, and the
    // lone last byte 07 gives Bw without padding.
    EXPECT_EQ(storage.texts.at("blockfall.prefs.best-Hard.bfr"), "QkZSUAD_Bw");
    EXPECT_EQ(shelf.file("best-Hard"), "blockfall.prefs.best-Hard.bfr");
    EXPECT_EQ(shelf.get("best-Hard", error), bytes);
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(shelf.get("best-Easy", error));
    EXPECT_TRUE(error.empty()) << "none kept is no fault";

    storage.refusal = "QuotaExceededError";
    EXPECT_FALSE(shelf.put("best-Hard", {1, 2, 3}, error));
    EXPECT_EQ(error, "QuotaExceededError");
    EXPECT_EQ(shelf.get("best-Hard", error), bytes) << "the one kept before stays";

    // The space and the exclamation mark are outside the alphabet, so the text is there but cannot
    // be decoded.
    storage.texts["blockfall.prefs.best-Hard.bfr"] = "not base64url!";
    EXPECT_FALSE(shelf.get("best-Hard", error));
    EXPECT_EQ(error, "it is not base64url");

    storage.usable = false;
    EXPECT_FALSE(shelf.put("best-Easy", bytes, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(shelf.get("best-Hard", error));
    // The damaged text is still in the map and error still holds the reason from put(), so get()
    // must clear it and must not report the damage.
    EXPECT_TRUE(error.empty()) << "private browsing: nothing kept, nothing damaged";
}

}  // namespace
}  // namespace platform::replay
