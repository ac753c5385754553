#pragma once
// The blackout kinds: the arrow is unlit until the block is struck once, by any strike, which only
// lights it; then the final strike of its kind knocks it out and any other stuns the living character.

#include "game/blocks/i_block.h"
#include "platform/behaviour.h"

class Block_Blackout final : public platform::Behaviour, public IBlock {
  public:
    platform::Color RealColor{1, 1, 1, 1};           // the arrow's colour once lit
    BlockType blocktype = BlockType::Blockout_left;  // one of the blackout kinds 16-19

    void set(platform::Color color) override;
    void CheckHit(Charactor_anim anim) override;
    BlockType getType() override { return blocktype; }
    void setArrowColor();

    // For the state dump and the bot: the arrow has been revealed.
    bool lit() const { return LightOn; }

  protected:
    void on_start() override;

  private:
    bool CheckDirection(Charactor_anim anim);

    bool LightOn = false;
    Direction direction = Direction::left;
};
