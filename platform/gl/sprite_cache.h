#pragma once
// Code-painted sprites as atlas regions. A sprite is painted the first time it is drawn at a density
// and kept: its painting runs once, not every frame. Densities are rounded up to steps of a quarter
// octave, so a window resized a little reuses what it has and a picture is never enlarged by much.
// Pictures of sprites that nobody holds any more are dropped, and so are those at a density that has
// not been asked for since another density of the same sprite took over.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/draw/sprite.h"
#include "platform/gl/texture_atlas.h"

namespace platform::gl {

class SpriteCache final {
  public:
    explicit SpriteCache(TextureAtlas& atlas) : atlas_(atlas) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite painted at pixels_per_unit or a little more; nullptr when it paints nothing.
    const AtlasRegion* find(const Sprite& sprite, float pixels_per_unit);
    // After a frame is drawn: lets go of what is no longer needed.
    void end_frame();

    // The density that find() paints at for this one; exposed for the benchmarks and tests.
    static float painted_density(float pixels_per_unit);
    std::size_t painted_count() const;
    std::uint64_t paints() const { return paints_; }

  private:
    struct Painting {
        int step = 0;
        std::optional<AtlasRegion> region;  // empty: the sprite paints nothing
        std::uint64_t last_used = 0;
    };
    struct Entry {
        std::weak_ptr<const SpriteArt> owner;
        std::vector<Painting> paintings;  // usually one
    };

    void release_all(Entry& entry);

    TextureAtlas& atlas_;
    std::unordered_map<const SpriteArt*, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::uint64_t paints_ = 0;
};

}  // namespace platform::gl
