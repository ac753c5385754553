#pragma once

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class UiText;
}

// The chosen level's last scores, newest first, refreshed whenever the object it sits on is shown (the
// menu, and the level after a choice).
class HistoryLabel final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> txt_History;
    platform::Handle<platform::Object> plate;  // behind the scores, shown only with some; may be empty

    void Refresh();

  protected:
    void on_activated() override;
};
