// A typed field: whole characters only, up to its size; Backspace takes a whole character; Return gives
// the text, Escape nothing; the keyboard is asked for while the field is open only.

#include "platform/text_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene.h"

namespace {

struct Field {
    platform::Scene scene{platform::SceneSettings{}};
    platform::TextEntry& entry = scene.system<platform::TextEntry>();
    std::vector<bool> keyboard;
    std::string shown;
    std::optional<std::optional<std::string>> done;

    Field() {
        entry.keyboard = [this](bool typing) { keyboard.push_back(typing); };
    }
    void open(std::string text, std::size_t size) {
        entry.begin(
            std::move(text), size, [this](const std::string& now) { shown = now; },
            [this](std::optional<std::string> typed) { done = std::move(typed); });
    }
};

TEST(TextEntry, TypesWholeCharactersUpToItsSizeAndErasesThemWhole) {
    Field field;
    field.open("Ann", 6);
    EXPECT_EQ(field.shown, "Ann");
    field.entry.type(" \xc3\xa9");  // a space and a two-byte letter: 6 bytes in all
    EXPECT_EQ(field.shown, "Ann \xc3\xa9");
    field.entry.type("x");  // no room
    EXPECT_EQ(field.shown, "Ann \xc3\xa9");
    field.entry.erase();
    EXPECT_EQ(field.shown, "Ann ");
    field.entry.type("\xe2\x82\xac");  // three bytes, two free: left out whole
    EXPECT_EQ(field.shown, "Ann ");
    field.entry.finish();
    ASSERT_TRUE(field.done);
    EXPECT_EQ(*field.done, "Ann ");
    EXPECT_EQ(field.keyboard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(field.entry.typing());
}

TEST(TextEntry, CancelGivesNothingAndWithoutAKeyboardNoFieldOpens) {
    Field field;
    field.open("Ann", 16);
    field.entry.erase();
    field.entry.cancel();
    ASSERT_TRUE(field.done);
    EXPECT_FALSE(*field.done);

    platform::Scene bare{platform::SceneSettings{}};
    platform::TextEntry& none = bare.system<platform::TextEntry>();
    bool called = false;
    none.begin("x", 4, nullptr, [&](std::optional<std::string>) { called = true; });
    EXPECT_FALSE(none.typing());
    none.finish();
    EXPECT_FALSE(called);
}

}  // namespace
