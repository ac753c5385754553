/*
 * Shows one of five boards, fetched as JSON. Fetch sends the request and returns, Fetched later
 * fills entries_ and you_ from the answer, and Show writes what these hold into the rows. Watch
 * sends a request of its own for a replay. Both kinds draw their number from asked_, and an answer
 * whose number is no longer the latest is dropped. The callbacks hold a handle to the board, so an
 * answer that arrives after it is gone does nothing.
 */
#include "game/world/world_board.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/instance.h"
#include "game/persistence/save_system.h"
#include "game/replay/run_player.h"
#include "game/world/world_player.h"
#include "game/world/world_sender.h"
#include "platform/calendar.h"
#include "platform/log.h"
#include "platform/replay/replay_codec.h"
#include "platform/replay/watch_desk.h"
#include "platform/scene.h"
#include "platform/text_entry.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_text.h"

namespace {

constexpr const char* kLevels[] = {"Easy", "Normal", "Hard", "Impossible"};

// Empty for a missing key, a string or a fraction. contains must come before the lookup, since a
// const json object may not be indexed by a key it lacks.
std::optional<std::int64_t> integer(const nlohmann::json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number_integer()) return std::nullopt;
    return object[key].get<std::int64_t>();
}

}  // namespace

void WorldBoard::on_created() {
    publishInstance(instance, *this);
}

void WorldBoard::on_removed() {
    withdrawInstance(instance, *this);
}

bool WorldBoard::Shown() const {
    const platform::Object* page = screen.get();
    return page && page->active_in_scene();
}

// The day is asked for on each call, so a daily board fetched after the date changes is the new
// day's.
std::string WorldBoard::BoardName() const {
    if (board_ < 4) return kLevels[board_];
    return "daily/" + scene().system<platform::Calendar>().today();
}

void WorldBoard::Open() {
    // The page opens on the saved level, clamped to an index of kLevels; the daily column is
    // reached only by paging.
    if (Save_system* save = Save_system::instance.get())
        board_ = std::clamp(static_cast<int>(save->LoadDifficulty()), 0, 3);
    if (!screen && build_page) build_page(*this);
    if (screen) screen->set_active(true);
    ShowName();
    // The callback stays set after Close, which is why it asks whether the page is shown before
    // fetching.
    if (WorldSender* sender = WorldSender::instance.get())
        sender->on_ranked = [self = platform::handle_of(*this)] {
            if (WorldBoard* board = self.get(); board && board->Shown()) board->Fetch();
        };
    ToTop();
    Fetch();
}

// Typing ends with the page, so that no entry goes on behind a hidden one.
void WorldBoard::Close() {
    scene().system<platform::TextEntry>().cancel();
    if (screen) screen->set_active(false);
}

void WorldBoard::ShowName() {
    if (txt_Name) txt_Name->text = "NAME: " + world::Name(scene().prefs());
}

void WorldBoard::EditName() {
    platform::TextEntry& entry = scene().system<platform::TextEntry>();
    const auto self = platform::handle_of(*this);
    // The first callback shows the text so far with "_" as a cursor. The second stores the name if
    // there is one, and in either case ShowName then replaces the caption with the stored name.
    entry.begin(
        world::Name(scene().prefs()), 16,
        [self](const std::string& typed) {
            if (WorldBoard* board = self.get(); board && board->txt_Name)
                board->txt_Name->text = "NAME: " + typed + "_";
        },
        [self](std::optional<std::string> typed) {
            WorldBoard* board = self.get();
            if (!board) return;
            std::string why;
            if (typed && !world::SetName(board->scene().prefs(), *typed, why) && board->txt_Status)
                board->txt_Status->text = "Not a name: " + why;
            board->ShowName();
        });
}

void WorldBoard::Prev() {
    // Adding kBoards keeps the remainder from going negative: from board 0, (0 + 5 - 1) % 5 is 4,
    // the daily column.
    board_ = (board_ + kBoards - 1) % kBoards;
    ToTop();
    Fetch();
}

void WorldBoard::Next() {
    board_ = (board_ + 1) % kBoards;
    ToTop();
    Fetch();
}

void WorldBoard::ToTop() {
    if (platform::ScrollList* scroll = list.get(); scroll && scroll->content) {
        // Stopped first, so a scroll still in motion does not carry the list away from the top.
        scroll->stop();
        scroll->content->position.y = 0;
    }
}

void WorldBoard::Fetch() {
    // Emptied before Show, so the previous board's rows do not stand under the new board's title
    // while it loads.
    entries_.clear();
    you_.reset();
    if (txt_Board) txt_Board->text = board_ < 4 ? std::string(kLevels[board_]) : "DAILY";
    platform::world::WorldLink& link = scene().system<platform::world::WorldLink>();
    if (!link.connected()) {
        error_ = platform::world::kNoServer;
        Show("No world board: no server set");
        return;
    }
    std::string path = "/api/boards/" + BoardName();
    if (const auto id = world::PlayerId(scene().prefs())) path += "?player=" + *id;
    // The status is shown and the number taken before sending, so even an answer given within send
    // would match and have the last word on the page.
    Show("Loading...");
    const std::uint64_t asked = ++asked_;
    link.send({"GET", path, ""}, [self = platform::handle_of(*this), asked](const auto& answer) {
        if (WorldBoard* board = self.get()) board->Fetched(answer, asked);
    });
}

void WorldBoard::Fetched(const platform::world::Answer& answer, std::uint64_t asked) {
    // After two quick presses of Next the first answer carries a smaller number than asked_ and is
    // dropped, whichever arrives first.
    if (asked != asked_) return;
    if (answer.status != 200) {
        error_ = answer.error;
        Show("No world board: " + answer.error);
        return;
    }
    // With exceptions turned off, a malformed body gives a discarded value, which the is_object
    // test below turns away.
    const nlohmann::json board = nlohmann::json::parse(answer.body, nullptr, false);
    if (!board.is_object() || !board.contains("entries") || !board["entries"].is_array()) {
        error_ = "the server's board is not one";
        Show("No world board: " + error_);
        return;
    }
    for (const nlohmann::json& row : board["entries"]) {
        const auto rank = integer(row, "rank"), run = integer(row, "run"), score = integer(row, "score");
        // One incomplete row is passed over without losing the rest of the board.
        if (!rank || !run || !score || !row.contains("name") || !row["name"].is_string()) continue;
        entries_.push_back({*rank, *run, row["name"].get<std::string>(), *score});
    }
    // integer also copes with a "you" that is null or no object, leaving no rank to show.
    if (board.contains("you")) you_ = integer(board["you"], "rank");
    error_.clear();
    Show(entries_.empty() ? "No runs on this board yet" : "");
}

void WorldBoard::Show(const std::string& status) {
    if (txt_Status) txt_Status->text = status;
    if (txt_You) txt_You->text = you_ ? "YOUR RANK " + std::to_string(*you_) : "";
    const int shown = std::min(static_cast<int>(entries_.size()), kRows);
    // Rows are made on demand and kept for reuse: after a board of 30, one of 12 makes none and
    // hides the last 18.
    while (static_cast<int>(rows.size()) < shown && build_row)
        rows.push_back(build_row(*this, static_cast<int>(rows.size())));
    // Only a driver that swaps scenes can watch a run (not the page).
    const bool watchable = scene().system<platform::replay::WatchDesk>().offered;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // Rows can outnumber entries, so entries_[i] is read only where filled holds.
        const bool filled = i < shown;
        if (platform::Object* root = rows[i].root.get()) root->set_active(filled);
        if (platform::UiText* text = rows[i].text.get())
            text->text = filled ? std::to_string(entries_[i].rank) + ". " + entries_[i].name : "";
        if (platform::UiText* score = rows[i].score.get())
            score->text = filled ? std::to_string(entries_[i].score) : "";
        if (platform::Object* watch = rows[i].watch.get()) watch->set_active(filled && watchable);
    }
    // Twelve rows at a RowStep of 76 make the content 912 high; an empty board makes it 0.
    if (platform::ScrollList* scroll = list.get(); scroll && scroll->content)
        scroll->content->size.y = RowStep * static_cast<float>(shown);
}

void WorldBoard::Watch(int row) {
    // Entries are cleared at each fetch, so a click may name a row that no longer has one.
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    platform::world::WorldLink& link = scene().system<platform::world::WorldLink>();
    // Taking a new number means that changing board while the replay is on its way drops the
    // replay.
    const std::uint64_t asked = ++asked_;
    const std::string path = "/api/runs/" + std::to_string(entries_[row].run) + "/replay";
    link.send({"GET", path, ""}, [self = platform::handle_of(*this), asked](const auto& answer) {
        WorldBoard* board = self.get();
        if (!board || asked != board->asked_) return;
        // Starts as the link's own error; a failed decode or an unplayable replay puts its reason
        // here instead.
        std::string why = answer.error;
        std::optional<platform::replay::Replay> replay;
        if (answer.status == 200) {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(answer.body.data());
            replay = platform::replay::decode({bytes, answer.body.size()}, why);
            if (replay) {
                if (auto unplayable = Unplayable(*replay)) {
                    why = "this game cannot play it: " + *unplayable;
                    replay.reset();
                }
            }
        }
        auto& desk = board->scene().system<platform::replay::WatchDesk>();
        // Asked again now, as the answer comes later than the Show that decided on the button.
        if (replay && desk.offered) {
            desk.watch(std::move(*replay));
            return;
        }
        if (replay) why = "this game cannot watch runs here";
        board->error_ = why;
        platform::log::error("world: the run cannot be watched: " + why);
        if (board->txt_Status) board->txt_Status->text = "Cannot watch: " + why;
    });
}
