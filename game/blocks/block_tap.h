#pragma once
// The tap kinds: a count of taps shown on the block, counted down by TapHit; the tap that finds the
// count at 1 activates the block, which then waits for the sideways strike of its kind. Any other strike
// stuns the living character and changes nothing.

#include "game/blocks/i_block.h"
#include "platform/behaviour.h"
#include "platform/draw/world_text.h"
#include "platform/handle.h"

class Block_Tap final : public platform::Behaviour, public IBlock {
  public:
    Block_Tap();

    platform::Color RealColor{1, 1, 1, 1};  // the arrow's colour once revealed
    int MinCount = 1;                       // smallest tap count
    int MaxCount = 5;                       // tap count bound, exclusive
    platform::Handle<platform::WorldText> txt_count;
    BlockType blocktype = BlockType::Tap_Left;  // one of the tap kinds 4-7

    void set(platform::Color color) override;
    void CheckHit(Charactor_anim anim) override;
    BlockType getType() override { return blocktype; }
    void setArrowColor();

    // For the state dump and the bot: the taps still shown, and whether the taps are done.
    int tapCount() const { return TapCount; }
    bool activated() const { return Activate; }

  protected:
    void on_start() override;

  private:
    bool CheckDirection(Charactor_anim anim);
    // Called by the block's own animations, which decide when the arrow shows its colour.
    void ChangeColor();
    void RandomTap();
    int DrawCount();
    void SetTrigger(const char* trigger);

    int TapCount = 0;
    bool Activate = false;
    Direction direction = Direction::left;
};
