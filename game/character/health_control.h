#pragma once
// The character's hearts as a row of three pictures (the display's first three children), and the
// potion button, shown while a heart is missing and a potion is owned.

#include "platform/behaviour.h"
#include "platform/draw/sprite.h"

class Health_Control final : public platform::Behaviour {
  public:
    platform::Sprite FullHeart;
    platform::Sprite EmptyHeart;

    void ResetHeart();
    void setHeart(int amount);
    void setFullHeart(int position);
    void setEmptyHeart(int position);

  protected:
    void on_start() override;

  private:
    void setSlot(int position, const platform::Sprite& picture);
    int storedPotions();
};
