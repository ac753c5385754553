#pragma once
// A practice column from the catalogue: a run of one entry's kinds with no spike, no knives and no
// items, so no heart is lost, no coin is earned and nothing is stored (nor a hint marked seen); it
// ends with Btn_PracticeEnd, back to the catalogue, or through the pause dialog's menu.

#include <string>
#include <vector>

#include "game/blocks/block_list.h"
#include "game/blocks/i_block.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

class MenuScreen;

class PracticeRun final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> Btn_PracticeEnd;        // shown while practising
    platform::Handle<MenuScreen> catalogue;                    // left as practice starts, back as it ends
    std::vector<platform::Handle<platform::Behaviour>> quiet;  // off while practising (the hints)

    static inline platform::Handle<PracticeRun> instance;

    void Start(const BlockList& entry);
    void End();

    bool Practicing() const { return practicing_; }
    const std::string& Name() const { return name_; }
    const std::vector<IBlock::BlockType>& Kinds() const { return kinds_; }

  protected:
    void on_created() override;
    void on_removed() override;
    void on_frame() override;  // only while practising

  private:
    // What a restart from the pause dialog brings back: the spike and the items.
    void KeepQuiet();
    void Finish();

    bool practicing_ = false;
    std::string name_;
    std::vector<IBlock::BlockType> kinds_;
    int knife_period_ = 0;  // the launcher's, put back as practice ends
};
