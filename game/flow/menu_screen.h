#pragma once
// A screen opened over the main menu by one control and closed by another (the shop, the catalogue).

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

class MenuScreen final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> screen;

    void Open();
    void Close();
    bool shown() const;
};
