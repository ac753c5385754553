#pragma once
// Puts on what the wardrobe says is worn: the hero look on every hero drawn (the run's, the menu's) and
// the column theme on the column's blocks and the backdrop. It changes pictures and colours only, never
// a rule: the themes' palettes have as many colours as the classic one, so the column draws the same.

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "scene/look_art.h"

class BlockController;
class BackgroundGenerator;

namespace scene {

class LookDresser final : public platform::Behaviour {
  public:
    std::shared_ptr<const LookArt> art;
    std::vector<platform::Handle<platform::Object>> heroes;  // each holds a tree of build_character_visual
    platform::Handle<BlockController> column;
    platform::Handle<BackgroundGenerator> background;

    void Dress();

  protected:
    void on_start() override { Dress(); }

  private:
    // True the first time a bought look's pictures are listed to be painted ahead (the free looks' are
    // the scene's own, listed with it).
    bool Listed(const Look& look);
    std::vector<std::string> listed_;
};

}  // namespace scene
