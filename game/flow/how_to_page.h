#pragma once
// The menu's how-to-play page: the hints' pictures side by side, each fingertip moving as its hint's
// does, on real time.

#include <vector>

#include "game/flow/hint_coach.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

class HowToPage final : public platform::Behaviour {
  public:
    struct Finger {
        platform::Handle<platform::Object> object;
        HintMotion motion;
    };
    std::vector<Finger> fingers;
    float reach = 90;

  protected:
    void on_activated() override;
    void on_frame() override;

  private:
    float age_ = 0;
};
