#pragma once
// The twice kinds: one sideways strike first (the first word of the kind's name says which way the block
// would go), then the final one of its kind. The first strike moves nothing; the arrow takes its real
// colour a moment later. Any other strike stuns the living character.

#include "game/blocks/i_block.h"
#include "platform/behaviour.h"

class Block_Twice final : public platform::Behaviour, public IBlock {
  public:
    Block_Twice();

    platform::Color RealColor{1, 1, 1, 1};             // the arrow's colour once the first strike is taken
    BlockType blocktype = BlockType::Twice_LeftRight;  // one of the twice kinds 12-15

    void set(platform::Color color) override;
    void CheckHit(Charactor_anim anim) override;
    BlockType getType() override { return blocktype; }
    void setArrowColor();

    // For the state dump and the bot: the first strike has been taken.
    bool activated() const { return Activate; }

  protected:
    void on_start() override;

  private:
    static constexpr float kColourDelay = 0.25f;  // scaled seconds from the first strike to the colour

    bool CheckDirection(Charactor_anim anim);
    bool IsFirstStrike(Charactor_anim anim) const;
    void ChangeColor();

    bool Activate = false;
    Direction direction = Direction::left;
};
