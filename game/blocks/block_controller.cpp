/*
 * Builds, extends and clears the column, and carries a struck block from hit to score to removal.
 * FirstSetup has to run first, because it records the container and marker positions that later
 * resets write back. A build loads the templates, clears the old blocks and adds new ones
 * downwards, with R_BlockType carrying the drawn index from RandomNewBlock to AddBlock. A
 * knocked-out block enters through Slide, which sets off the spike and the replacement block, then
 * leaves scoring, movement and removal to the LerpPosition routine.
 */
#include "game/blocks/block_controller.h"

#include <algorithm>

#include "game/blocks/block_kinds.h"
#include "game/hazards/spike_handler.h"
#include "game/instance.h"
#include "game/live_object.h"
#include "game/presentation/strike_effects.h"
#include "game/scoring/score_controller.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace {
constexpr float kFlyDistance = 15;  // world units a knocked-out block travels sideways
}  // namespace

void BlockController::on_created() {
    publishInstance(instance, *this);
}

void BlockController::on_removed() {
    withdrawInstance(instance, *this);
}

void BlockController::FirstSetup() {
    if (const platform::Object* parent = BlockParent.get()) BlockContainerPosition = parent->position();
    if (const platform::Object* marker = BlockGeneratorPosition.get())
        OriginBlockGeneratorPosition = marker->position();
    BlockCount = 0;
    // With no previous kind on record, the first draw skips the repeat test in RandomNewBlock.
    R_BlockType = kNoneDrawn;
    Similar_Count = 0;
    BlockGenerator();
}

void BlockController::BlockGenerator() {
    // Loaded before any block is drawn, since CreatenewBlock picks from Block_type.
    LoadBlockFromDiffulty();
    ClearBlock();
    for (int n = 0; n < FirstBlockAmount; ++n) {
        CreatenewBlock();
        ++BlockCount;
    }
}

void BlockController::ResetBlock() {
    // Each block added has lowered the marker, so without this the new column would start below
    // the old one: 5 units lower after ten blocks at a spacing of 0.5.
    RestorePositions();
    BlockGenerator();
}

void BlockController::ResetSpawPosition() {
    RestorePositions();
}

void BlockController::HideBlock() {
    ClearBlock();
    RestorePositions();
}

void BlockController::RestorePositions() {
    if (platform::Object* parent = BlockParent.get()) parent->set_position(BlockContainerPosition);
    if (platform::Object* marker = BlockGeneratorPosition.get())
        marker->set_position(OriginBlockGeneratorPosition);
}

void BlockController::ClearBlock() {
    // Emptying the list also restarts the kMaxBlocks allowance that CanCreate measures. The
    // removal below goes by the container's children, so blocks still flying out are included.
    BlocksList.clear();
    if (platform::Object* parent = BlockParent.get())
        for (std::size_t i = 0; i < parent->child_count(); ++i) scene().remove(*parent->child(i));
}

void BlockController::ChangeDif(int i) {
    // Only stores the choice. The standing column keeps drawing from the templates it has until
    // the next BlockGenerator call loads them again.
    if (Save_system::instance) Save_system::instance->SaveDifficulty(i);
}

void BlockController::LoadBlockFromDiffulty() {
    using Level = Save_system::DifficultyLevel;
    // Tested first, so a practice column wins even over TestBlock.
    if (!PracticeBlock.empty()) {
        Block_type = PracticeBlock;
        return;
    }
    Level level = Level::Easy;  // what an empty store holds
    if (TestBlock)
        level = TestDifficulty;
    else if (Save_system::instance)
        level = Save_system::instance->LoadDifficulty();
    switch (level) {
        case Level::Easy:
            Block_type = EasyBlock;
            break;
        case Level::Normal:
            Block_type = NormalBlock;
            break;
        case Level::Hard:
            Block_type = HardBlock;
            break;
        case Level::Impossible:
            Block_type = ImpossibleBlock;
            break;
    }
    // An empty list is only logged here; CanCreate then refuses every block, so RandomNewBlock is
    // not asked to draw from an empty range.
    if (Block_type.empty())
        platform::log::warning("BlockController: no block templates for difficulty " +
                               std::to_string(static_cast<int>(level)) + "; no blocks are made");
    if (BlockColor.empty())
        platform::log::warning("BlockController: no block colours; blocks keep their own");
}

// Needs a non-empty Block_type, which callers ensure through CanCreate. With MaxSimilarCount at 3,
// drawing index 2 four times running brings Similar_Count to 3, and the fifth draw is then
// repeated until it gives something else.
int BlockController::RandomNewBlock() {
    platform::Random& random = scene().random();
    const int count = static_cast<int>(Block_type.size());
    int candidate = random.range_int(0, count);
    if (R_BlockType != kNoneDrawn && !TestBlock) {
        if (Similar_Count >= MaxSimilarCount) {
            // A single template has nothing to change to: redrawing would never end.
            if (count > 1)
                while (candidate == R_BlockType) candidate = random.range_int(0, count);
            Similar_Count = 0;
        } else if (candidate == R_BlockType) {
            // Only a forced change resets the count, so repeats that are not
            // consecutive add up too.
            ++Similar_Count;
        }
    }
    R_BlockType = candidate;
    return candidate;
}

bool BlockController::CanCreate() const {
    // Slide takes nothing off BlocksList, so its size is a running total and not the number still
    // standing. After 10 first blocks, 210 replacements can follow.
    return BlocksList.size() < kMaxBlocks && !Block_type.empty() && liveObject(BlockParent);
}

void BlockController::CreatenewBlock() {
    platform::Object* marker = BlockGeneratorPosition.get();
    if (!CanCreate() || !marker) return;
    RandomNewBlock();
    // The marker remembers where the column ends. From y 2 with a spacing of 0.5, three calls
    // place blocks at 2, 1.5 and 1 and leave the marker at 0.5.
    AddBlock({0, marker->position().y, 0});
    platform::Vec3 next = marker->position();
    next.y -= BlockSpace;
    marker->set_position(next);
}

// Places by index instead of by marker, which stays where it is: i = 4 with a spacing of 0.5 gives
// y -2.
void BlockController::CreatenewBlock(int i) {
    if (!CanCreate()) return;
    RandomNewBlock();
    AddBlock({0, -BlockSpace * static_cast<float>(i), 0});
}

void BlockController::AddBlock(platform::Vec3 position) {
    platform::Object& block = scene().instantiate(Block_type[static_cast<std::size_t>(R_BlockType)], position,
                                                  0, BlockParent.get());
    if (!BlockColor.empty()) {
        // Uses the same random source as the kind, so adding or dropping a draw here shifts every
        // later draw of a seeded run.
        const int index = scene().random().range_int(0, static_cast<int>(BlockColor.size()));
        if (IBlock* kind = block.get<IBlock>()) kind->set(BlockColor[static_cast<std::size_t>(index)]);
    }
    BlocksList.push_back(block.handle());
}

void BlockController::Slide(platform::Object& block, IBlock::Direction d) {
    // Drops blocks that are already gone, which keeps the list down to flights still under way.
    std::erase_if(InFlight, [](const platform::Handle<platform::Object>& h) { return !liveObject(h); });
    // A flying block stays in the scene and can be struck again; returning here keeps that from
    // moving the spike or adding a second replacement.
    if (std::find(InFlight.begin(), InFlight.end(), block.handle()) != InFlight.end()) return;
    InFlight.push_back(block.handle());
    if (Spike_Handler::instance) Spike_Handler::instance->SpikeBounceBack();
    // When the column can take no more, this adds nothing and the struck block still flies out, so
    // the column gets shorter.
    if (instance) instance->CreatenewBlock();
    platform::Vec3 target = block.position();
    target.x += d == IBlock::Direction::right ? kFlyDistance : -kFlyDistance;
    start_routine(LerpPosition(block.handle(), target, BlockFlyTime));
}

// Holds a handle, not a reference, because the block may be removed between two frames, for
// example by ClearBlock.
platform::Routine BlockController::LerpPosition(platform::Handle<platform::Object> block,
                                                platform::Vec3 targetPosition, float duration) {
    // Counted and scored as the flight begins, not when it ends.
    if (ScoreController::instance) ScoreController::instance->BlockIncrease();
    float elapsed = 0;
    platform::Vec3 start = targetPosition;
    if (platform::Object* b = block.get()) {
        IBlock* kind = b->get<IBlock>();
        ScoreController* score = ScoreController::instance.get();
        // The effects receive the change in Score across ScoreIncrease, not the table's points, so
        // they report what was really added.
        const int before = score ? score->Score : 0;
        if (kind && score) score->ScoreIncrease(CheckBlockScore(kind->getType()));
        start = b->position();
        if (StrikeEffects* effects = StrikeEffects::instance.get())
            effects->BlockKnockedOut(
                *b, targetPosition.x > start.x ? IBlock::Direction::right : IBlock::Direction::left,
                score ? score->Score - before : 0, score && score->CookiesValue > 1);
    }
    // Halfway through a 0.7 second flight from x 0 to 15 the block is at 7.5. A duration of 0
    // skips the loop, so the division is never by zero.
    while (elapsed < duration && liveObject(block)) {
        block->set_position(start + (targetPosition - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += time().delta;
        co_await platform::next_frame();
    }
    if (liveObject(block)) {
        // The loop ends without having drawn the full fraction, so the exact target is set here
        // before removal.
        block->set_position(targetPosition);
        scene().remove(*block);
    }
}

int BlockController::CheckBlockScore(IBlock::BlockType blocktype) {
    const BlockKind* kind = block_kind(blocktype);
    return kind ? kind->points : 0;
}
