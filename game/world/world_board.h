#pragma once
// The menu's world boards: one per level and today's daily column (Btn_WorldPrev, Btn_WorldNext), the top
// runs (as many as the server ranks, in a list the player scrolls) with the player's own rank, fetched as
// the page opens or changes board; "Watch" on a row fetches that run's replay and asks whoever drives the
// scene to watch it. Without a server, or when it does not answer, the page says so and nothing else
// changes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/world/world_link.h"

namespace platform {
class ScrollList;
class UiText;
}  // namespace platform

class WorldBoard final : public platform::Behaviour {
  public:
    static inline platform::Handle<WorldBoard> instance;
    static constexpr int kRows = 100;  // as many as the server ranks on a board
    static constexpr int kBoards = 5;  // the four levels, then the daily column

    struct Entry {
        std::int64_t rank = 0;
        std::int64_t run = 0;
        std::string name;
        std::int64_t score = 0;
    };
    struct Row {
        platform::Handle<platform::Object> root;  // shown while it holds an entry
        platform::Handle<platform::UiText> text;  // the rank and the name
        platform::Handle<platform::UiText> score;
        platform::Handle<platform::Object> watch;  // Btn_WorldWatchN
    };

    // Makes the page (screen and the rest) as it is first opened.
    std::function<void(WorldBoard&)> build_page;
    // Makes row N of the list as a board first has that many entries, under the list's content.
    std::function<Row(WorldBoard&, int index)> build_row;
    // The rows' viewport, which the player scrolls: its content is as tall as the rows shown.
    platform::Handle<platform::ScrollList> list;
    float RowStep = 76;  // reference pixels from one row to the next
    platform::Handle<platform::Object> screen;
    platform::Handle<platform::UiText> txt_Board;
    platform::Handle<platform::UiText> txt_Status;
    platform::Handle<platform::UiText> txt_You;
    platform::Handle<platform::UiText> txt_Name;  // Btn_WorldName's caption
    std::vector<Row> rows;

    void Open();
    void Close();
    void Prev();
    void Next();
    void Watch(int row);
    // Btn_WorldName's click: the name typed in place of the one shown, where the device can type.
    void EditName();
    // Btn_WorldWatchN's click.
    template <int N>
    void WatchRow() {
        Watch(N);
    }

    // The board's name as the server has it ("Easy" ... or "daily/YYYY-MM-DD").
    std::string BoardName() const;
    const std::vector<Entry>& Entries() const { return entries_; }
    std::optional<std::int64_t> YourRank() const { return you_; }
    // The last thing that went wrong, for a snapshot; empty when none.
    const std::string& LastError() const { return error_; }
    bool Shown() const;

  protected:
    void on_created() override;
    void on_removed() override;

  private:
    void ToTop();  // each board is shown from its first row
    void Fetch();
    void Fetched(const platform::world::Answer& answer, std::uint64_t asked);
    void Show(const std::string& status);
    void ShowName();

    int board_ = 0;
    std::uint64_t asked_ = 0;  // the latest fetch: answers to earlier ones are stale
    std::vector<Entry> entries_;
    std::optional<std::int64_t> you_;
    std::string error_;
};
