#pragma once
// What a blow looks like, never what it does: effects only, on scaled time, touching no collider and no
// rule's timing. A knocked-out block gets a spark and dust where the mallet met it (the end it flies
// away from), a "+N" of the points it scored rising from where it stood, a squash and a spin on its way
// out, and the blocks below it settle with a small bounce. A wrong strike shakes the block and flashes
// it once. Under reduced motion nothing shakes, spins or bounces; the spark, dust and "+N" still show.

#include <vector>

#include "game/blocks/i_block.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/object_template.h"

class StrikeEffects final : public platform::Behaviour {
  public:
    platform::ObjectTemplate SparkPrefab;   // at the contact, carries FadeOut
    platform::ObjectTemplate DustPrefab;    // a puff, carries FadeOut; two per blow
    platform::ObjectTemplate PointsPrefab;  // a WorldText with FadeOut, for "+N"
    platform::Color PointsColor{1, 0.86f, 0.3f, 1};
    platform::Color DoubledColor{1, 0.45f, 0.75f, 1};  // while the double score runs
    float ContactX = 1.0f;   // world units from a block's middle to where the mallet meets its end
    float ContactY = 0.16f;  // and up from its middle

    static inline platform::Handle<StrikeEffects> instance;

    // From the column, as the block's flight begins: `points` is what the score gained by it.
    void BlockKnockedOut(platform::Object& block, IBlock::Direction flight, int points, bool doubled);
    // From the character, after a left, right or tap strike reached a block that did not fly.
    // side: -1 the left end, +1 the right, 0 the top (a tap).
    void BlockStruck(platform::Object& block, bool wrong, int side);
    bool IsFlying(const platform::Object& block) const;

  protected:
    void on_created() override;
    void on_removed() override;
    void on_frame() override;

  private:
    enum class Motion { flight, bounce, shake };
    struct Moving {
        platform::Handle<platform::Object> body;
        Motion motion;
        float age;   // scaled seconds; below 0 while it waits
        float side;  // flight: -1 left, +1 right; bounce: its strength
        platform::Vec3 rest_position;
        platform::Color rest_color;
    };

    void Burst(platform::Vec3 at, float side, bool big);
    void Track(platform::Object& block, Motion motion, float delay, float side);
    static bool Animate(Moving& m);  // false once it has ended

    std::vector<Moving> moving_;
};
