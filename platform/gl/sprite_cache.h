#pragma once
// Code-painted sprites as atlas regions. A sprite is painted the first time it is drawn at a density
// and kept: its painting runs once, not every frame. Densities are rounded up to steps of a quarter
// octave, so a window resized a little reuses what it has and a picture is never enlarged by much.
// Pictures of sprites that nobody holds any more are dropped, and so are those at a density that has
// not been asked for since another density of the same sprite took over. Given background jobs that
// run in parallel, a missing picture is painted on a worker: find() answers nothing for it until
// finish_paintings() has placed it.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/draw/sprite.h"
#include "platform/gl/background_jobs.h"
#include "platform/gl/texture_atlas.h"

namespace platform::gl {

// A world picture covering at least the view's area is drawn behind the rest: a backdrop.
inline AtlasUse world_use(const SpriteArt& art, Vec2 view_size) {
    return art.size.x * art.size.y >= view_size.x * view_size.y ? AtlasUse::backdrop : AtlasUse::world;
}

class SpriteCache final {
  public:
    explicit SpriteCache(TextureAtlas& atlas, BackgroundJobs* jobs = nullptr) : atlas_(atlas), jobs_(jobs) {
        renew();
    }
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite painted at pixels_per_unit or a little more; nullptr when it paints nothing. A missing
    // picture is placed among the atlas's pictures of that use.
    const AtlasRegion* find(const Sprite& sprite, float pixels_per_unit, AtlasUse use = AtlasUse::screen);
    // The same for a component that keeps where its picture was found last: while that still holds,
    // no search.
    const AtlasRegion* find(const Sprite& sprite, float pixels_per_unit, SpriteLookup& last,
                            AtlasUse use = AtlasUse::screen);
    // Paints it now if it is missing and keeps it until unkeep_all(), drawn or not: a picture that a
    // later frame will show.
    void keep(const Sprite& sprite, float pixels_per_unit, AtlasUse use = AtlasUse::screen);
    void unkeep_all();
    // Whether pictures are being painted in the background.
    bool painting() const { return !pending_.empty(); }
    // Waits for the background paintings and places them in the atlas.
    void finish_paintings();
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
        bool kept = false;
    };
    struct Entry {
        std::weak_ptr<const SpriteArt> owner;
        std::vector<Painting> paintings;  // usually one
    };

    struct Pending {
        Sprite sprite;  // held, so the art outlives its painting
        int step = 0;
        bool kept = false;
        AtlasUse use = AtlasUse::screen;
        Image image;  // written by the job
    };

    const AtlasRegion* find(const Sprite& sprite, float pixels_per_unit, AtlasUse use, bool keep,
                            SpriteLookup* last);
    Entry& entry_of(const Sprite& sprite);
    void release_all(Entry& entry);

    TextureAtlas& atlas_;
    BackgroundJobs* jobs_;
    std::unordered_map<const SpriteArt*, Entry> entries_;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::uint64_t frame_ = 1;
    // Moves whenever a record may have moved or gone: lookups kept from before are stale. Drawn from
    // one count for every cache, so that a cache made where one was destroyed trusts none of its
    // lookups either.
    void renew();
    std::uint64_t generation_ = 0;
    std::uint64_t paints_ = 0;
    float last_density_ = -1;  // the density last asked for, and its step
    int last_step_ = 0;
};

}  // namespace platform::gl
