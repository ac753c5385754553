/*
 * Paints sprites into the atlas once per density step and hands out pointers to the regions. The
 * public find and keep calls end in the private find, which searches the sprite's entry for the
 * step and, on a miss, either paints at once or queues a job whose image finish_paintings places
 * later. Whatever moves or removes paintings calls renew, which voids the SpriteLookup records
 * holding raw pointers to them. end_frame drops paintings by age and then advances the frame
 * number those ages are measured in.
 */
#include "platform/gl/sprite_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform::gl {
namespace {

constexpr float kStepsPerOctave = 4;
constexpr int kMinStep = -40;  // 1/1024 pixel per unit: a sprite too small to see still paints
constexpr int kMaxStep = 64;   // 65536 pixels per unit
// A density unused this long after another one of the same sprite was drawn is let go (a resize).
constexpr std::uint64_t kSupersededFrames = 120;

int step_of(float pixels_per_unit) {
    if (!(pixels_per_unit > 0)) return kMinStep;
    // The small subtraction keeps a density that is already a step from being rounded to the next
    // one by float error. Example: 3 gives log2 1.585, times 4 is 6.34, so step 7, which paints at
    // 2^1.75, about 3.36.
    const float step = std::ceil(std::log2(pixels_per_unit) * kStepsPerOctave - 1e-4f);
    // Clamping comes before the cast, as converting an infinite float to int is undefined.
    return static_cast<int>(std::clamp(step, static_cast<float>(kMinStep), static_cast<float>(kMaxStep)));
}

float density_of(int step) {
    return std::exp2(static_cast<float>(step) / kStepsPerOctave);
}

}  // namespace

void SpriteCache::renew() {
    static std::atomic<std::uint64_t> generations{0};
    generation_ = generations.fetch_add(1, std::memory_order_relaxed) + 1;
}

float SpriteCache::painted_density(float pixels_per_unit) {
    return density_of(step_of(pixels_per_unit));
}

SpriteCache::~SpriteCache() {
    if (jobs_ != nullptr) jobs_->wait();  // the jobs write into pending_
    for (auto& [art, entry] : entries_) release_all(entry);
}

void SpriteCache::release_all(Entry& entry) {
    renew();
    for (const Painting& painting : entry.paintings)
        if (painting.region) atlas_.release(*painting.region);
    entry.paintings.clear();
}

SpriteCache::Entry& SpriteCache::entry_of(const Sprite& sprite) {
    // Map nodes stay put on a rehash, so this reference and the entry pointers in lookups hold
    // until the entry is erased.
    Entry& entry = entries_[sprite.get()];
    if (entry.owner.expired()) {
        // A new sprite at the address of one that is gone (or a first visit): nothing here is its.
        release_all(entry);
        entry.owner = sprite;
    }
    return entry;
}

const AtlasRegion* SpriteCache::find(const Sprite& sprite, float pixels_per_unit, AtlasUse use) {
    return find(sprite, pixels_per_unit, use, false, nullptr);
}

// The raw pointers in last may dangle, so they are followed only after the cache and generation
// match; the order of the tests matters.
const AtlasRegion* SpriteCache::find(const Sprite& sprite, float pixels_per_unit, SpriteLookup& last,
                                     AtlasUse use) {
    // The entry's owner is checked too: a sprite made at the address of one gone since is another.
    if (last.cache == this && last.generation == generation_ && last.art == sprite.get() && sprite &&
        last.pixels_per_unit == pixels_per_unit && !static_cast<Entry*>(last.entry)->owner.expired()) {
        Painting& painting = *static_cast<Painting*>(last.painting);
        // Without this, end_frame would take a picture drawn through lookups for one out of use.
        painting.last_used = frame_;
        return painting.region ? &*painting.region : nullptr;
    }
    return find(sprite, pixels_per_unit, use, false, &last);
}

void SpriteCache::keep(const Sprite& sprite, float pixels_per_unit, AtlasUse use) {
    find(sprite, pixels_per_unit, use, true, nullptr);
}

void SpriteCache::unkeep_all() {
    for (auto& [art, entry] : entries_)
        for (Painting& painting : entry.paintings) painting.kept = false;
}

const AtlasRegion* SpriteCache::find(const Sprite& sprite, float pixels_per_unit, AtlasUse use, bool keep,
                                     SpriteLookup* last) {
    if (!sprite) return nullptr;
    Entry& entry = entry_of(sprite);
    // A frame's world sprites share one density: its step is worked out once.
    if (pixels_per_unit != last_density_) {
        last_density_ = pixels_per_unit;
        last_step_ = step_of(pixels_per_unit);
    }
    const int step = last_step_;
    auto painting = std::find_if(entry.paintings.begin(), entry.paintings.end(),
                                 [step](const Painting& p) { return p.step == step; });
    if (painting == entry.paintings.end()) {
        const bool background = jobs_ != nullptr && jobs_->parallel() && sprite->paint;
        if (background) {
            const auto started = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) {
                return p->sprite == sprite && p->step == step;
            });
            if (started != pending_.end()) {
                (*started)->kept |= keep;
                return nullptr;
            }
            ++paints_;
            // The job keeps this address while pending_ grows: the vector moves the unique_ptrs,
            // not what they point to.
            Pending* job =
                pending_.emplace_back(std::make_unique<Pending>(Pending{sprite, step, keep, use, {}})).get();
            jobs_->add([job] { job->image = job->sprite->paint(density_of(job->step)); });
            return nullptr;
        }
        // An empty region is stored too, so a sprite that paints nothing, or that the atlas turned
        // down, is not tried again at this step each frame.
        Painting fresh{step, std::nullopt, 0, false};
        if (sprite->paint) {
            ++paints_;
            fresh.region = atlas_.add(sprite->paint(density_of(step)), use);
        }
        renew();  // the entry's paintings may have moved
        painting = entry.paintings.insert(entry.paintings.end(), fresh);
    }
    painting->last_used = frame_;
    painting->kept |= keep;
    if (last != nullptr) *last = {this, generation_, sprite.get(), pixels_per_unit, &entry, &*painting};
    return painting->region ? &*painting->region : nullptr;
}

void SpriteCache::finish_paintings() {
    if (pending_.empty()) return;
    jobs_->wait();
    renew();
    for (const auto& job : pending_) {
        Entry& entry = entry_of(job->sprite);
        entry.paintings.push_back({job->step, atlas_.add(job->image, job->use), frame_, job->kept});
    }
    pending_.clear();
}

void SpriteCache::end_frame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (entry.owner.expired()) {
            release_all(entry);
            it = entries_.erase(it);
            continue;
        }
        // Age is counted from the sprite's latest use, not from the current frame, so a sprite
        // that is held but not drawn keeps its latest picture. With latest at 221, a painting last
        // used at 100 goes (220 < 221); at 101 it stays.
        std::uint64_t latest = 0;
        for (const Painting& p : entry.paintings) latest = std::max(latest, p.last_used);
        // The predicate runs once per element, so each region is released once.
        if (std::erase_if(entry.paintings, [&](const Painting& p) {
                const bool superseded = !p.kept && p.last_used + kSupersededFrames < latest;
                if (superseded && p.region) atlas_.release(*p.region);
                return superseded;
            }) > 0)
            renew();
        ++it;
    }
    ++frame_;
}

std::size_t SpriteCache::painted_count() const {
    std::size_t count = 0;
    for (const auto& [art, entry] : entries_) count += entry.paintings.size();
    return count;
}

}  // namespace platform::gl
