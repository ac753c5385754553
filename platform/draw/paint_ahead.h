#pragma once
// What a scene may show after its first frame (copies of templates, hidden screens, an animation's
// other pictures), listed so that the renderer paints those pictures and bakes those glyphs up front
// and keeps them: nothing is then made in the middle of a run. Headless runs only keep the list.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/font_role.h"
#include "platform/draw/sprite.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/scene_system.h"

namespace platform {

class Object;

class PaintAhead final : public SceneSystem {
  public:
    struct Text {
        FontRole font = FontRole::label;
        float size = 0;      // em: world units, or canvas units on the canvas
        std::string sample;  // a character of each kind the text shows (digits always bake)
    };
    struct UiSprite {
        Sprite sprite;
        Vec2 size;  // laid out, in canvas units
    };

    explicit PaintAhead(Scene&) {}

    // Drawn through the main camera.
    void world_sprite(Sprite sprite);
    void world_text(FontRole font, float size, std::string sample);
    // Shown on the canvas.
    void ui_sprite(Sprite sprite, Vec2 size);
    void ui_text(FontRole font, float size, std::string sample);
    // A subtree of the scene, hidden now: its pictures and texts where they are placed, world or canvas.
    void tree(Object& root);

    const std::vector<Sprite>& world_sprites() const { return world_sprites_; }
    const std::vector<Text>& world_texts() const { return world_texts_; }
    const std::vector<UiSprite>& ui_sprites() const { return ui_sprites_; }
    const std::vector<Text>& ui_texts() const { return ui_texts_; }
    const std::vector<Handle<Object>>& trees() const { return trees_; }
    // Bumped by every addition: the renderer goes through the list again.
    std::uint64_t changes() const { return changes_; }

  private:
    std::vector<Sprite> world_sprites_;
    std::vector<Text> world_texts_;
    std::vector<UiSprite> ui_sprites_;
    std::vector<Text> ui_texts_;
    std::vector<Handle<Object>> trees_;
    std::uint64_t changes_ = 0;
};

}  // namespace platform
