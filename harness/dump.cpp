/*
 * Describes the running game as one JSON object for scripts to read. dump_state() gathers it from
 * the live singletons, the scene's systems and the preference store, with the helpers above it
 * each building one section. A missing object leaves its keys out or null, so a dump can be taken
 * in any scene. Sections are merged in a fixed order, where a later value replaces an earlier one
 * of the same key. reachable_controls() walks the object tree for what a tap can press, and
 * current_screen() answers for the screen alone.
 */
#include "harness/dump.h"

#include <array>
#include <string_view>

#include "game/blocks/block_blackout.h"
#include "game/blocks/block_controller.h"
#include "game/blocks/block_tap.h"
#include "game/blocks/block_twice.h"
#include "game/character/charactor_control.h"
#include "game/comfort/comfort_settings.h"
#include "game/economy/wardrobe.h"
#include "game/flow/best_score.h"
#include "game/flow/challenge_run.h"
#include "game/flow/daily_column.h"
#include "game/flow/difficulty_menu.h"
#include "game/flow/game_manager.h"
#include "game/flow/hint_coach.h"
#include "game/flow/practice_run.h"
#include "game/flow/revive_dialog.h"
#include "game/flow/run_record.h"
#include "game/flow/total_score_dialog.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/knife_handler.h"
#include "game/hazards/spike_handler.h"
#include "game/live_object.h"
#include "game/presentation/camera_follow.h"
#include "game/presentation/camera_shake.h"
#include "game/scoring/score_controller.h"
#include "game/world/world_board.h"
#include "game/world/world_player.h"
#include "game/world/world_sender.h"
#include "harness/items_dump.h"
#include "platform/calendar.h"
#include "platform/clipboard.h"
#include "platform/replay/watch_desk.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace harness {

namespace {

// The world page's board as last fetched, and the runs waiting to be sent.
nlohmann::json world_state() {
    const WorldBoard* board = WorldBoard::instance.get();
    const WorldSender* sender = WorldSender::instance.get();
    // Without a board the whole section is null, even if a sender has runs waiting.
    if (!board) return nullptr;
    nlohmann::json rows = nlohmann::json::array();
    for (const WorldBoard::Entry& entry : board->Entries())
        rows.push_back(
            {{"rank", entry.rank}, {"name", entry.name}, {"score", entry.score}, {"run", entry.run}});
    // The sender's error first: what keeps the player's runs from the boards matters most.
    std::string error = sender ? sender->LastError() : std::string();
    if (error.empty()) error = board->LastError();
    // A missing sender reads as an empty queue that is not connected. A rank or error that does
    // not exist is written as null, so the keys are the same in every dump that has a board.
    return {{"board", board->BoardName()},
            {"shown", board->Shown()},
            {"rows", rows},
            {"rank", board->YourRank() ? nlohmann::json(*board->YourRank()) : nlohmann::json(nullptr)},
            {"queue", sender ? sender->Waiting() : 0},
            {"error", error.empty() ? nlohmann::json(nullptr) : nlohmann::json(error)},
            {"connected", sender && sender->Connected()}};
}

// The position is the numeric value of IBlock::BlockType, so the order must follow that enum:
// value 12 prints as "Twice_LeftRight". The spellings are output that readers of a dump may
// compare with, uneven as they are.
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
    // A negative count is taken as 0, since the cast would turn it into a huge index. With 3
    // knocked out of 10 the walk starts at index 3; a count past the end gives an empty list.
    const std::size_t first = knocked_out > 0 ? static_cast<std::size_t>(knocked_out) : 0;
    for (std::size_t i = first; i < column.BlocksList.size(); ++i) {
        // An entry can outlive its object, so each is checked before use. Entries skipped here
        // leave no gap in the result, and its positions are therefore not indices into BlocksList.
        if (!liveObject(column.BlocksList[i])) continue;
        if (IBlock* block = column.BlocksList[i]->get<IBlock>())
            kinds.push_back(block_type_name(block->getType()));
    }
    return kinds;
}

bool shown(const platform::Handle<platform::Object>& o) {
    // The handle is tested first: an empty one counts as not shown.
    return o && o->active_in_scene();
}

const char* screen_name(const GameManager& manager) {
    // The first match wins, so the order decides when several are active: a dialog is reported
    // over the menu behind it, and the result over the revive dialog. "run" is simply what is left
    // when none is shown.
    if (shown(manager.Dialog_TotalScore)) return "result";
    if (shown(manager.Dialog_Revive)) return "revive";
    if (shown(manager.PauseDialog)) return "paused";
    for (const auto& o : manager.MainMenu)
        if (shown(o)) return "menu";
    return "run";
}

nlohmann::json text_of(const platform::Handle<platform::UiText>& label) {
    const platform::UiText* text = label.get();
    // A missing label gives null, which a reader can tell from a label whose text is empty.
    return text ? nlohmann::json(text->text) : nlohmann::json();
}

bool is_within(const platform::Object* o, const platform::Object& ancestor) {
    // The walk starts at the object itself, so an object is within itself. A null start, when
    // nothing was hit, gives false.
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A live, usable button or switch that a tap on its middle reaches: one not covered by another element,
// or while a replay is watched, one the watcher hears the player press.
void collect_reachable(platform::Scene& scene, const platform::Object& o,
                       std::vector<const platform::Object*>& out) {
    // An inactive object ends the walk for its whole subtree, so its children are not looked at.
    if (!o.active_in_scene()) return;
    const platform::Button* button = o.get<platform::Button>();
    const platform::Switch* toggle = o.get<platform::Switch>();
    const bool usable = (button && button->live() && button->interactable) ||
                        (toggle && toggle->live() && toggle->interactable);
    // A control without a UiRect has no middle to tap and is not listed, though its children are
    // still visited.
    if (const platform::UiRect* rect = o.get<platform::UiRect>(); usable && rect) {
        // Only the middle is tried: a button covered there is left out even if its edges are free.
        const platform::Vec2 centre = rect->screen_rect().centre();
        const auto& watcher = scene.system<platform::replay::WatchDesk>().control_at;
        // While a watcher is set it replaces the canvas search entirely, so the list follows what
        // the player can press during a replay.
        const platform::Object* top =
            watcher ? watcher(centre) : scene.system<platform::Canvas>().element_at(centre);
        // The topmost hit may be a child, such as the label on a button; the tap still counts for
        // the control that holds it.
        if (is_within(top, o)) out.push_back(&o);
    }
    // Children are visited whether or not this object is a control, and come after it in the list.
    for (std::size_t i = 0; i < o.child_count(); ++i) collect_reachable(scene, *o.child(i), out);
}

nlohmann::json flow_state(const GameManager& manager) {
    nlohmann::json state;
    state["screen"] = screen_name(manager);
    state["gm"] = {{"Coin", manager.Coin},
                   {"HealthPotion", manager.HealthPotion},
                   {"ScoreBooster", manager.ScoreBooster},
                   {"BoostStarter", manager.BoostStarter},
                   {"Revive", manager.Revive}};
    // Stays null unless the dialog is on screen, so text left in a hidden dialog's label is not
    // reported. The result below works the same way.
    state["countdown"] = nullptr;
    if (shown(manager.Dialog_Revive))
        if (const ReviveDialog* revive = manager.Dialog_Revive->get<ReviveDialog>())
            state["countdown"] = text_of(revive->txt_CountDown);
    state["result"] = nullptr;
    if (shown(manager.Dialog_TotalScore))
        if (const TotalScore_Dialog* result = manager.Dialog_TotalScore->get<TotalScore_Dialog>())
            state["result"] = {text_of(result->txt_Score), text_of(result->txt_MaxCombo),
                               text_of(result->txt_Money)};
    // Without a camera follower the key is absent; with one but no shake component, the shake
    // reads 0.
    if (const CameraFollow* follow = manager.camFollow.get()) {
        const CameraShake* shake = manager.CamShake.get();
        state["camera"] = {{"y", follow->object().position().y},
                           {"shake", shake ? shake->shakeDuration : 0.0f}};
    }
    return state;
}

// The top block standing: its kind, a tap block's count still shown, and whether a twice or blackout
// block has taken its first strike; null where a kind has no such state, and when no block stands.
nlohmann::json top_block(const BlockController& column, int knocked_out) {
    const std::size_t first = knocked_out > 0 ? static_cast<std::size_t>(knocked_out) : 0;
    // Starts where standing_column() does and passes over the same entries, so the kind reported
    // here is the first one in that list.
    for (std::size_t i = first; i < column.BlocksList.size(); ++i) {
        const platform::Object* block = liveObject(column.BlocksList[i]);
        IBlock* kind = block ? block->get<IBlock>() : nullptr;
        if (!kind) continue;
        // Both states begin as null and are filled only by the component that has them: a plain
        // block keeps two nulls, a tap block gets a number in "taps".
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
    // No parent gives an empty list, whereas with no generator dump_state() leaves "knives" out.
    const platform::Object* parent = liveObject(generator.KnifeParent);
    if (!parent) return knives;
    for (std::size_t i = 0; i < parent->child_count(); ++i) {
        const platform::Object* knife = parent->child(i);
        // A knife already marked for removal can still be among the children; counting it would
        // report a danger that is over.
        if (knife->removal_pending()) continue;
        // The handler may sit below the knife's top object, so the search covers the children. The
        // position comes from the top object itself.
        const auto* handler = knife->get_in_children<Knife_Handler>();
        if (!handler) continue;
        const platform::Vec3 p = knife->position();
        knives.push_back(
            {{"side",
              handler->k_Fromdirection == Knife_Handler::KnifeComeFromDirection::left ? "left" : "right"},
             {"arrow", handler->k_arrow == Knife_Handler::KnifeArrow::UP ? "UP" : "DOWN"},
             {"x", p.x},
             {"y", p.y}});
    }
    return knives;
}

}  // namespace

std::string block_type_name(IBlock::BlockType type) {
    const auto v = static_cast<int>(type);
    // A value outside the table prints as its number, so 20 gives "20" instead of reading past the
    // last name.
    if (v < 0 || v >= static_cast<int>(kBlockTypeNames.size())) return std::to_string(v);
    return std::string(kBlockTypeNames[static_cast<std::size_t>(v)]);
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
        // Without a score controller nothing counts as knocked out, and the column is listed from
        // its first block.
        state["column"] = standing_column(*column, score ? score->BlockCount : 0);
        state["top"] = top_block(*column, score ? score->BlockCount : 0);
        // The full length of the list, including blocks already knocked out, so it does not shrink
        // as "column" does.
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
        // Starts as null and becomes an object with the first item, so a save with no item names
        // gives null, not an empty object.
        nlohmann::json items;
        for (int i = 0; i < static_cast<int>(save->_ItemName.size()); ++i)
            items[save->_ItemName[static_cast<std::size_t>(i)]] = save->Load_itemAmount(i);
        state["items"] = items;
    }
    nlohmann::json best = nlohmann::json::object();
    nlohmann::json history = nlohmann::json::object();
    // The four levels are always present under the keys "0" to "3", as JSON keys are text. Without
    // a save each has a best of 0 and an empty history.
    for (int level = 0; level < 4; ++level) {
        const auto as_level = static_cast<Save_system::DifficultyLevel>(level);
        Save_system* save = Save_system::instance.get();
        best[std::to_string(level)] = save ? best_score::Load(*save, as_level) : 0;
        history[std::to_string(level)] =
            save ? run_record::LoadHistory(*save, as_level, false) : std::vector<int>();
    }
    state["best"] = best;
    state["history"] = history;
    if (Save_system* save = Save_system::instance.get()) {
        const std::string today = scene.system<platform::Calendar>().today();
        const daily::Record stored = daily::Load(*save);
        // The save holds one daily record with its date. If that date is not today's, the score is
        // null, so yesterday's result is not taken for today's; the streak is still worked out
        // from the old record.
        const bool counted = stored.date == today;
        state["daily"] = {{"date", today},
                          {"counted", counted},
                          {"score", counted ? nlohmann::json(stored.score) : nlohmann::json(nullptr)},
                          {"streak", daily::StreakToday(stored, today)}};
    }
    const auto& watched = scene.system<platform::replay::WatchDesk>().watched;
    state["watching"] = watched ? nlohmann::json{{"level", watched->level},
                                                 {"speed", watched->speed},
                                                 {"frame", watched->frame},
                                                 {"frames", watched->frames}}
                                : nlohmann::json(nullptr);
    state["challenge"] = nullptr;
    // The object can exist with no challenge opened, so both are tested before the value is read.
    // The replay appears only as a yes or no, which keeps its data out of this section.
    if (const ChallengeRun* run = ChallengeRun::instance.get(); run && run->Opened()) {
        const challenge::Challenge& opened = *run->Opened();
        state["challenge"] = {
            {"level", opened.level},
            {"seed", opened.seed},
            {"score", opened.score},
            {"hasReplay", !opened.replay.empty()},
            {"playing", run->Playing()},
            {"ghostDepth", run->GhostDepth() ? nlohmann::json(*run->GhostDepth()) : nlohmann::json(nullptr)}};
    }
    state["world"] = world_state();
    const auto& clipboard = scene.system<platform::Clipboard>().text();
    state["clipboard"] = clipboard ? nlohmann::json(*clipboard) : nlohmann::json(nullptr);
    if (const ComfortSettings* comfort = ComfortSettings::instance.get()) {
        state["leftHanded"] = comfort->LeftHanded();
        state["reduceMotion"] = comfort->ReduceMotion();
    }
    // update() copies top-level keys and replaces those already there. Without a manager this adds
    // nothing, so "screen" may then be missing from the dump.
    if (const GameManager* manager = GameManager::instance.get()) state.update(flow_state(*manager));
    state.update(items_state(scene));
    // Set after both merges, so an items screen takes precedence over the one flow_state() named.
    // current_screen() asks in the same order.
    if (auto screen = items_screen(scene)) state["screen"] = *screen;
    nlohmann::json controls = nlohmann::json::array();
    // Names are listed in the order of the walk and are not made unique: two buttons of the same
    // name appear twice.
    for (const platform::Object* control : reachable_controls(scene)) controls.push_back(control->name());
    state["controls"] = controls;
    state["prefs"] = scene.prefs().to_json();
    // The player's key is their only credential on the world boards: shown as kept, never in a trace.
    if (state["prefs"].contains(world::kKeyKey)) state["prefs"][world::kKeyKey] = "(kept)";
    if (Save_system* save = Save_system::instance.get())
        state["hintsSeen"] = hints_seen(save->LoadInt(Save_system::kHintsSeen, 0));
    state["practice"] = nullptr;
    // The object may exist outside practice, so its presence alone is not enough; the section
    // stays null until a practice is on.
    if (const PracticeRun* practice = PracticeRun::instance.get(); practice && practice->Practicing()) {
        nlohmann::json kinds = nlohmann::json::array();
        for (IBlock::BlockType kind : practice->Kinds()) kinds.push_back(block_type_name(kind));
        state["practice"] = {{"name", practice->Name()}, {"kinds", kinds}};
    }
    if (const Wardrobe* wardrobe = Wardrobe::instance.get()) {
        // Nothing worn of a kind gives null, which differs from the whole "looks" key being absent
        // when there is no wardrobe.
        const auto worn = [&](Look::Kind kind) {
            const Look* look = wardrobe->Worn(kind);
            return look ? nlohmann::json(look->id) : nlohmann::json(nullptr);
        };
        state["looks"] = {{"owned", wardrobe->Owned()},
                          {"hero", worn(Look::Kind::hero)},
                          {"theme", worn(Look::Kind::theme)}};
    }
    return state;
}

std::string current_screen(platform::Scene& scene) {
    if (auto screen = items_screen(scene)) return *screen;
    const GameManager* manager = GameManager::instance.get();
    // With no manager and no items screen the answer is "menu", so a caller always gets a name,
    // even where a dump would have no "screen".
    return manager ? screen_name(*manager) : "menu";
}

std::vector<const platform::Object*> reachable_controls(platform::Scene& scene) {
    std::vector<const platform::Object*> out;
    std::vector<platform::Object*> roots;
    // The roots are fetched afresh on each call. The pointers returned are borrowed from the scene
    // and hold only while those objects live, so use them at once and do not keep them across
    // frames.
    scene.roots(roots);
    for (const platform::Object* root : roots) collect_reachable(scene, *root, out);
    return out;
}

}  // namespace harness
