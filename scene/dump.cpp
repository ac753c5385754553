/*
 * Gathers the running game's state into one JSON object. dump_state visits the singletons in turn
 * and writes a section only when its instance exists, so a missing key means the object was
 * absent, not that a value was zero; frame, timeScale and prefs are written regardless. The column
 * and the top block are both read from the score's BlockCount onward, which ties those sections to
 * the score controller. Kinds and difficulties appear as names, or as the bare number when a value
 * has no name.
 */
#include "scene/dump.h"

#include <array>
#include <string_view>

#include "game/blocks/block_blackout.h"
#include "game/blocks/block_controller.h"
#include "game/blocks/block_tap.h"
#include "game/blocks/block_twice.h"
#include "game/character/charactor_control.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/knife_handler.h"
#include "game/hazards/spike_handler.h"
#include "game/live_object.h"
#include "game/scoring/score_controller.h"
#include "platform/scene.h"

namespace scene {

namespace {

// Indexed by the numeric value of BlockType, so the order must match the enum's: a kind inserted
// in the middle there needs its name at the same place here.
constexpr std::array<std::string_view, 20> kBlockTypeNames{
    "Normal_Left",     "Normal_right",   "Reverse_Left",         "Reverse_Right",
    "Tap_Left",        "Tap_right",      "Tap_reverseLeft",      "Tap_reverseRight",
    "Rotate_left",     "Rotate_right",   "Rotate_ReverseLeft",   "Rotate_ReverseRight",
    "Twice_LeftRight", "Twice_LeftLeft", "Twice_RightLeft",      "Twice_RightRight",
    "Blockout_left",   "Blackout_right", "Blackout_ReverseLeft", "Blackout_ReverseRight"};

// Blocks are knocked out from the top, one per slide, and every slide counts one block at once: the
// first BlockCount blocks of the list are gone or flying.
nlohmann::json standing_column(const BlockController& column, int knocked_out) {
    nlohmann::json kinds = nlohmann::json::array();
    // Clamped before the cast, since a negative count would wrap to a huge index. With 3 knocked
    // out of a list of 5, the loop covers entries 3 and 4; a count at or past the list's size
    // gives an empty array.
    const std::size_t first = knocked_out > 0 ? static_cast<std::size_t>(knocked_out) : 0;
    for (std::size_t i = first; i < column.BlocksList.size(); ++i) {
        if (!liveObject(column.BlocksList[i])) continue;
        if (IBlock* block = column.BlocksList[i]->get<IBlock>())
            kinds.push_back(block_type_name(block->getType()));
    }
    return kinds;
}

// The top block standing: its kind, a tap block's count still shown, and whether a twice or blackout
// block has taken its first strike; null where a kind has no such state, and when no block stands.
nlohmann::json top_block(const BlockController& column, int knocked_out) {
    const std::size_t first = knocked_out > 0 ? static_cast<std::size_t>(knocked_out) : 0;
    for (std::size_t i = first; i < column.BlocksList.size(); ++i) {
        const platform::Object* block = liveObject(column.BlocksList[i]);
        IBlock* kind = block ? block->get<IBlock>() : nullptr;
        // Entries that are dead or have no block behaviour are passed over, so the result is the
        // first usable block, not strictly the entry at first.
        if (!kind) continue;
        // Both state keys start as null and are filled below according to the behaviour found, so
        // a reader can count on them being present.
        nlohmann::json top{{"kind", block_type_name(kind->getType())}, {"taps", nullptr}, {"first", nullptr}};
        if (const auto* tap = block->get<Block_Tap>()) top["taps"] = tap->tapCount();
        if (const auto* twice = block->get<Block_Twice>()) top["first"] = twice->activated();
        if (const auto* blackout = block->get<Block_Blackout>()) top["first"] = blackout->lit();
        return top;
    }
    return nullptr;
}

nlohmann::json knives_in_flight(const FlyingKnifeGenerator& generator) {
    nlohmann::json knives = nlohmann::json::array();
    const platform::Object* parent = liveObject(generator.KnifeParent);
    if (!parent) return knives;
    for (std::size_t i = 0; i < parent->child_count(); ++i) {
        const platform::Object* knife = parent->child(i);
        // A knife marked for removal can still be among the parent's children, and must not be
        // reported as flying.
        if (knife->removal_pending()) continue;
        const auto* handler = knife->get_in_children<Knife_Handler>();
        if (!handler) continue;
        const platform::Vec3 p = knife->position();
        // The position is that of the parent's direct child, even when the handler sits deeper
        // inside it. A side other than left reads as "right", and an arrow other than UP as
        // "DOWN".
        knives.push_back(
            {{"side", handler->k_Fromdirection == Knife_Handler::KnifeComeFromDirection::left ? "left" : "right"},
             {"arrow", handler->k_arrow == Knife_Handler::KnifeArrow::UP ? "UP" : "DOWN"},
             {"x", p.x},
             {"y", p.y}});
    }
    return knives;
}

}  // namespace

std::string block_type_name(IBlock::BlockType type) {
    // Signed, so the range check catches negative values too: 4 gives "Tap_Left", while 20 is past
    // the table and gives "20".
    const auto v = static_cast<int>(type);
    if (v < 0 || v >= static_cast<int>(kBlockTypeNames.size())) return std::to_string(v);
    return std::string(kBlockTypeNames[static_cast<std::size_t>(v)]);
}

std::string difficulty_name(Save_system::DifficultyLevel level) {
    switch (level) {
        case Save_system::DifficultyLevel::Easy:
            return "Easy";
        case Save_system::DifficultyLevel::Normal:
            return "Normal";
        case Save_system::DifficultyLevel::Hard:
            return "Hard";
        case Save_system::DifficultyLevel::Impossible:
            return "Impossible";
    }
    return std::to_string(static_cast<int>(level));
}

nlohmann::json dump_state(platform::Scene& scene) {
    nlohmann::json state;
    state["frame"] = scene.time().frame;
    state["timeScale"] = scene.time().time_scale;
    if (const ScoreController* score = ScoreController::instance.get()) {
        state["score"] = score->Score;
        state["combo"] = score->Combo;
        state["maxCombo"] = score->MaxCombo;
        state["blockCount"] = score->BlockCount;
    }
    if (const CharactorControl* character = CharactorControl::instance.get()) {
        state["hearts"] = character->Heart;
        state["playerDeath"] = character->PlayerDeath;
        state["stunned"] = character->StunState;
        state["onGround"] = character->onGround;
        state["canAttack"] = character->CanAttack;
        state["playerY"] = character->getPosition().y;
    }
    if (const BlockController* column = BlockController::instance.get()) {
        const ScoreController* score = ScoreController::instance.get();
        // Without a score controller the count is taken as 0, and the whole list is treated as
        // standing.
        state["column"] = standing_column(*column, score ? score->BlockCount : 0);
        state["top"] = top_block(*column, score ? score->BlockCount : 0);
        // Counts the list's entries, knocked out ones included: with 25 entries and a blockCount
        // of 5, "column" holds at most 20 kinds.
        state["blocksCreated"] = column->BlocksList.size();
    }
    if (const FlyingKnifeGenerator* generator = FlyingKnifeGenerator::instance.get())
        state["knives"] = knives_in_flight(*generator);
    if (const Spike_Handler* spike = Spike_Handler::instance.get()) {
        state["spikeY"] = spike->object().local_position().y;
        state["spikeMove"] = spike->move;
    }
    if (Save_system* save = Save_system::instance.get()) {
        state["difficulty"] = difficulty_name(save->LoadDifficulty());
        state["coins"] = save->Load_coin();
        nlohmann::json items;
        // The index ties a name to its amount, so _ItemName must keep the order Load_itemAmount
        // uses. With no names, items stays JSON null instead of an empty object.
        for (int i = 0; i < static_cast<int>(save->_ItemName.size()); ++i)
            items[save->_ItemName[static_cast<std::size_t>(i)]] = save->Load_itemAmount(i);
        state["items"] = items;
    }
    state["prefs"] = scene.prefs().to_json();
    return state;
}

}  // namespace scene
