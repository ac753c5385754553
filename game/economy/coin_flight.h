#pragma once
// Coins that fly from the balance to what was bought, in real time so that a paused scene still shows
// them; each removes itself on landing. Less motion sends none.

#include "platform/behaviour.h"
#include "platform/draw/sprite.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"

class CoinFlight final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> from;  // the balance
    platform::Sprite coin;
    platform::Vec2 size{64, 64};  // a coin, reference pixels

    // Sends a few coins from the balance to the middle of target.
    void Send(const platform::Object& target);
};
