#pragma once
// The column of blocks the character stands on: builds a run's first blocks from the top down, and for
// every knocked-out block pushes the spike back, adds one block at the bottom and flies the struck one
// out sideways, scoring it as the flight begins. A run's column is finite (kMaxBlocks).

#include <cstddef>
#include <vector>

#include "game/blocks/i_block.h"
#include "game/persistence/save_system.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/object_template.h"

class BlockController final : public platform::Behaviour {
  public:
    // Blocks created between two clears, the first ones included.
    static constexpr std::size_t kMaxBlocks = 220;

    bool TestBlock = false;  // difficulty from TestDifficulty, and no similar-run limit
    Save_system::DifficultyLevel TestDifficulty = Save_system::DifficultyLevel::Easy;

    static inline platform::Handle<BlockController> instance;

    int FirstBlockAmount = 10;
    float BlockSpace = 0.5f;  // world units between consecutive blocks
    int MaxSimilarCount = 3;
    int BlockCount = 0;

    platform::Handle<platform::Object> BlockParent;
    // Where the next new block goes; moves down by BlockSpace with every block added.
    platform::Handle<platform::Object> BlockGeneratorPosition;
    std::vector<platform::Handle<platform::Object>> BlocksList;  // every block since the last clear
    std::vector<platform::ObjectTemplate> Block_type;            // the current difficulty's templates
    std::vector<platform::ObjectTemplate> EasyBlock;
    std::vector<platform::ObjectTemplate> NormalBlock;
    std::vector<platform::ObjectTemplate> HardBlock;
    std::vector<platform::ObjectTemplate> ImpossibleBlock;
    std::vector<platform::Color> BlockColor;
    // When not empty, the column draws from these alone, whatever the level: a practice column.
    std::vector<platform::ObjectTemplate> PracticeBlock;

    void FirstSetup();
    void BlockGenerator();
    void ResetBlock();
    void ResetSpawPosition();
    void HideBlock();
    void ClearBlock();
    void ChangeDif(int i);
    void LoadBlockFromDiffulty();
    void CreatenewBlock();
    void CreatenewBlock(int i);
    void Slide(platform::Object& block, IBlock::Direction d);
    static int CheckBlockScore(IBlock::BlockType blocktype);

  protected:
    void on_created() override;
    void on_removed() override;

  private:
    static constexpr int kNoneDrawn = 99;

    int RandomNewBlock();
    // Shared tail of both CreatenewBlock forms; false when the column cannot take another block.
    bool CanCreate() const;
    void AddBlock(platform::Vec3 position);
    void RestorePositions();
    platform::Routine LerpPosition(platform::Handle<platform::Object> block, platform::Vec3 targetPosition,
                                   float duration);

    int R_BlockType = kNoneDrawn;
    int Similar_Count = 0;
    platform::Vec3 BlockContainerPosition;
    platform::Vec3 OriginBlockGeneratorPosition;
    float BlockFlyTime = 0.7f;  // scaled seconds
    // Blocks whose flight is under way: a second slide of one would score it twice.
    std::vector<platform::Handle<platform::Object>> InFlight;
};
