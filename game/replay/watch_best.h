#pragma once
// Btn_WatchBest on the menu: shown while the chosen level has a best run kept that this game can play;
// its click asks whoever drives the scene to watch it. One kept that cannot be watched (damaged, of
// another version) is left alone and said once, in one error line: the game goes on without it.

#include <optional>
#include <set>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/replay/replay.h"

class WatchBest final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> Btn_WatchBest;

    // Btn_WatchBest's click.
    void Watch();

  protected:
    void on_frame() override;

  private:
    void Refresh(int level);

    bool menuShown_ = false;
    int level_ = -1;
    std::optional<platform::replay::Replay> best_;
    std::set<int> reported_;
};
