#pragma once
// The single-hit blocks: normal, reverse and rotating kinds. One right strike slides the block out of
// the column; a wrong one stuns the living character. Rotating kinds scroll their arrows endlessly one
// way across the block, as a display only.

#include "game/blocks/i_block.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

class Block_Handler final : public platform::Behaviour, public IBlock {
  public:
    BlockType blocktype = BlockType::Normal_Left;  // one of 0-3 or 8-11

    void set(platform::Color color) override;
    void CheckHit(Charactor_anim anim) override;
    BlockType getType() override { return blocktype; }

  protected:
    void on_start() override;
    void on_physics_tick() override;

  private:
    bool CheckDirection(Charactor_anim anim);
    void StartRotate();
    bool IsRotating() const;

    bool RotateLeft = false;
    bool CanRoate = false;
    float Speed = 1;             // local units per second
    float PositionStart = 2.2f;  // the arrows scroll between local x -PositionStart and +PositionStart
    platform::Handle<platform::Object> ArrowContainer;
    Direction direction = Direction::left;
};
