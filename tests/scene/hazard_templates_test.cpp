// The scene's templates for the multi-hit kinds and the knives: the shape their behaviours rely on, a
// look that differs by shape and not only by colour, and the knives' warning sign kept on the screen.

#include <gtest/gtest.h>

#include <set>

#include "game/blocks/block_blackout.h"
#include "game/blocks/block_tap.h"
#include "game/blocks/block_twice.h"
#include "game/presentation/particle_destroy.h"
#include "game/presentation/rotate_object.h"
#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"
#include "scene/art/sorting_layers.h"
#include "scene/column_setup.h"
#include "scene/knife_setup.h"
#include "scene/physics_layers.h"
#include "tests/platform/scene_fixture.h"
#include "tests/scene/game_run.h"

namespace {

using Kind = IBlock::BlockType;
using Anim = CharactorControl::Charactor_anim;
using platform::testing::advance;

// Built on the first call and shared by the tests after it. Besides saving the drawing, this is
// what lets pictures be compared by address across scenes: the same picture is the same pointer
// wherever a block shows it.
const std::shared_ptr<const scene::BlockArt>& Art() {
    static const auto art = std::make_shared<const scene::BlockArt>(scene::make_block_art());
    return art;
}

// Gives a copy of the colour at the moment of the call, so it has to be called again after each
// strike. The path is fixed: the body is the block's first child and the arrow the body's second.
platform::Color ArrowColour(const platform::Object& block) {
    const platform::Object* arrow = block.child(0)->child(1);
    EXPECT_EQ(arrow->name(), "Arrow") << "the arrow the behaviour colours is the body's second child";
    return arrow->get<platform::SpriteRenderer>()->color;
}

// The pictures a block shows, with their count: two chevrons are a shape of their own.
std::multiset<const platform::SpriteArt*> Sprites(const platform::Object& root) {
    std::vector<platform::SpriteRenderer*> renderers;
    root.get_all_in_children(renderers);
    // A multiset keeps repeats: a block showing one chevron twice differs from a block showing it
    // once, where a plain set would make them equal.
    std::multiset<const platform::SpriteArt*> out;
    for (const auto* r : renderers) {
        EXPECT_TRUE(r->sprite) << r->object().name() << " shows no picture";
        out.insert(r->sprite.get());
    }
    return out;
}

TEST(MultiHitTemplates, TheTapBlockShowsItsCountAndItsOwnAnimationLightsTheArrowOnceTheTapsAreDone) {
    for (Kind kind : {Kind::Tap_Left, Kind::Tap_right, Kind::Tap_reverseLeft, Kind::Tap_reverseRight}) {
        SCOPED_TRACE(static_cast<int>(kind));
        platform::Scene scene;
        // The range {3, 4} yields a count of 3 for each kind, so the taps below can be counted out
        // without regard to chance.
        platform::Object& block =
            scene.instantiate(scene::block_template(kind, Art(), {3, 4}), platform::Vec3{});
        scene.step(1.0f / 60);
        Block_Tap& tap = *block.get<Block_Tap>();
        EXPECT_EQ(tap.blocktype, kind);
        // Stops here if the block has no text, since the lines below read through it.
        ASSERT_TRUE(tap.txt_count);
        EXPECT_EQ(tap.txt_count->text, "3");
        EXPECT_EQ(ArrowColour(block), scene::kArrowWaiting);
        // The hit is handed to the block directly: the scene holds no character, so nothing else
        // can strike it.
        tap.CheckHit(Anim::TapHit);
        // Time for the block's animation to play before the next reading. The count goes from 3 to
        // 2 here, and the arrow must not light until the third tap.
        advance(scene, 0.4f);
        EXPECT_EQ(tap.txt_count->text, "2");
        tap.CheckHit(Anim::TapHit);
        advance(scene, 0.4f);
        EXPECT_EQ(ArrowColour(block), scene::kArrowWaiting) << "not before the last tap";
        tap.CheckHit(Anim::TapHit);
        advance(scene, 0.4f);
        EXPECT_TRUE(tap.activated());
        EXPECT_EQ(ArrowColour(block), scene::kArrowLit) << "the Activate clip calls ChangeColor";
        // The badge is looked up under the body, not under the block itself, and is switched off
        // rather than removed.
        EXPECT_FALSE(block.child(0)->find_child("Badge")->active_self()) << "the badge has popped away";
    }
}

TEST(MultiHitTemplates, TwiceAndBlackoutArrowsLightAfterTheirFirstStrike) {
    // The opening strike depends on the kind: a right hit for Twice_LeftRight but a left hit for
    // Twice_RightRight, a tap for Blockout_left but a left hit for Blackout_ReverseRight. The two
    // families also start from different colours and end in different ones.
    const struct {
        Kind kind;
        Anim first;
        platform::Color before, after;
    } cases[] = {{Kind::Twice_LeftRight, Anim::RightHit, scene::kArrowWaiting, scene::kArrowLit},
                 {Kind::Twice_RightRight, Anim::LeftHit, scene::kArrowWaiting, scene::kArrowLit},
                 {Kind::Blockout_left, Anim::TapHit, scene::kArrowUnlit, scene::kArrowLight},
                 {Kind::Blackout_ReverseRight, Anim::LeftHit, scene::kArrowUnlit, scene::kArrowLight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        platform::Scene scene;
        platform::Object& block = scene.instantiate(scene::block_template(c.kind, Art()), platform::Vec3{});
        scene.step(1.0f / 60);
        // Fetched by the base type, so the same lines serve both families.
        IBlock& behaviour = *block.get<IBlock>();
        EXPECT_EQ(behaviour.getType(), c.kind);
        EXPECT_EQ(ArrowColour(block), c.before);
        behaviour.CheckHit(c.first);
        advance(scene, 0.4f);
        EXPECT_EQ(ArrowColour(block), c.after);
    }
}

// Colour-blind players read the kinds by their pictures: every family's set of pictures differs from
// every other's, and a blackout block's unlit arrow is all but invisible.
TEST(MultiHitTemplates, EachFamilyLooksDifferentInShapeAndTheUnlitArrowCannotBeRead) {
    const Kind kinds[] = {Kind::Normal_Left, Kind::Reverse_Left,   Kind::Rotate_left,
                          Kind::Tap_Left,    Kind::Twice_LeftLeft, Kind::Blockout_left};
    // Equal looks fall together in the set, so its size is the number of distinct ones. Only the
    // addresses of pictures are kept from each turn's scene, and they are compared but never
    // followed.
    std::set<std::multiset<const platform::SpriteArt*>> looks;
    for (Kind kind : kinds) {
        platform::Scene scene;
        looks.insert(Sprites(scene.instantiate(scene::block_template(kind, Art()), platform::Vec3{})));
    }
    // Six families have to give six looks; two families sharing one would leave five.
    EXPECT_EQ(looks.size(), std::size(kinds));
    EXPECT_LT(scene::kArrowUnlit.a, 0.35f);
    // The three channels add up to less than 0.6, an average under 0.2 each. With the low opacity
    // above, the arrow is both dark and faint.
    EXPECT_LT(scene::kArrowUnlit.r + scene::kArrowUnlit.g + scene::kArrowUnlit.b, 0.6f)
        << "dark on the shade";
}

TEST(KnifeTemplates, TheMarkRidesTheStillRootAndTheBladeSpinsWithTheHandlerAndItsTrigger) {
    // Made once for both directions, so that two different pictures below mean two different
    // designs and not the same one drawn twice.
    const scene::KnifeArt art = scene::make_knife_art();
    std::set<const platform::SpriteArt*> marks, blades;
    for (auto arrow : {Knife_Handler::KnifeArrow::UP, Knife_Handler::KnifeArrow::DOWN}) {
        platform::Scene scene;
        platform::Object& root = scene.instantiate(scene::knife_template(arrow, art), platform::Vec3{});
        ASSERT_EQ(root.child_count(), 1u) << "one direct child";
        const platform::Object& blade = *root.child(0);
        // The root must not turn: it carries the mark, which would spin with the blade otherwise.
        // The rotation belongs to the child alone.
        EXPECT_EQ(root.get<Rotate_object>(), nullptr);
        ASSERT_NE(root.get<platform::SpriteRenderer>(), nullptr) << "the mark";
        marks.insert(root.get<platform::SpriteRenderer>()->sprite.get());
        blades.insert(blade.get<platform::SpriteRenderer>()->sprite.get());
        // A renderer without a picture would have put a null in one of the sets, and that null
        // could pass for a second distinct look in the counts at the end.
        EXPECT_FALSE(marks.count(nullptr) || blades.count(nullptr));
        EXPECT_GT(root.get<platform::SpriteRenderer>()->order, blade.get<platform::SpriteRenderer>()->order);
        EXPECT_GT(blade.get<platform::SpriteRenderer>()->sorting_layer, scene::kBlockLayer) << "in front";
        EXPECT_EQ(blade.get<Knife_Handler>()->k_arrow, arrow);
        EXPECT_TRUE(blade.get<Knife_Handler>()->SmokePrefab);
        const Rotate_object& spin = *blade.get<Rotate_object>();
        // Amount times speed is degrees a second, so dividing by 360 gives turns. The tolerance
        // admits 1.5 to 2.5 turns, or 540 to 900 degrees a second.
        EXPECT_NEAR(spin.RotateAmount * spin.speed / 360, 2, 0.5f) << "turns a second";
        // The tag, the layer and the trigger are expected on the spinning child, beside the
        // handler, and not on the root.
        EXPECT_EQ(blade.tag(), "Knife");
        EXPECT_EQ(blade.layer(), scene::kKnifeLayer);
        ASSERT_NE(blade.get<platform::BoxCollider>(), nullptr);
        EXPECT_TRUE(blade.get<platform::BoxCollider>()->is_trigger);
    }
    EXPECT_EQ(marks.size(), 2u);
    EXPECT_EQ(blades.size(), 2u) << "two knives of distinct look";
}

TEST(KnifeTemplates, TheSmokeRemovesItselfWithinASecond) {
    platform::Scene scene;
    // A handle is kept in place of a reference because the object is expected to disappear: the
    // handle then tests false, where a reference would dangle.
    const platform::Handle<platform::Object> smoke =
        scene.instantiate(scene::smoke_template(scene::make_knife_art()), platform::Vec3{}).handle();
    ASSERT_NE(smoke->get<ParticleDestroy>(), nullptr);
    advance(scene, 1);
    EXPECT_FALSE(smoke);
}

// Knives start just beyond the screen edge and their warning sign shows whole, clear of the score and
// hearts, on both sides and on phones of several shapes.
TEST(KnifeScene, KnivesStartJustOutOfViewAndTheirSignShowsWholeOnEitherSide) {
    const struct { int width, height; } screens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const auto& screen : screens)
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height << ", seed " << seed);
            scene_testing::GameRun run("press Btn_Play\nframes 40\n",
                                       {.seed = seed, .width = screen.width, .height = screen.height});
            // Ten of the script's 40 frames go by before the knife is called for, which leaves the
            // others for the sign and the knife to appear in.
            for (int i = 0; i < 10; ++i) run.step();
            FlyingKnifeGenerator& knives = *run.parts.knives;
            // These two fields and the direct call bring a knife on at once, instead of when the
            // game's own count and chance would.
            knives.ReachMinimum = true;
            knives.RandomSpawn = 0;
            knives.FlyingKnifeSpawnCheck(1);
            run.step();
            const platform::Camera& camera = *platform::Camera::main_camera(run.scene());
            const platform::Vec3 centre = camera.object().position();
            const float half_w = camera.half_width(), half_h = camera.visible_half_height();
            // The sign has just been added, so it is the last child of the camera's object. Its
            // place is taken from the picture inside it.
            platform::Object* sign = knives.CameraObject->child(knives.CameraObject->child_count() - 1);
            const platform::Object& picture = *sign->find_child("Sign");
            const platform::Vec3 at = picture.position();
            // Positions are centres, so half the size reaches the edges and the four comparisons
            // keep the whole sign in view.
            const platform::Vec2 half = scene::kWarningSignSize * 0.5f;
            EXPECT_GE(at.x - half.x, centre.x - half_w);
            EXPECT_LE(at.x + half.x, centre.x + half_w);
            EXPECT_GE(at.y - half.y, centre.y - half_h);
            // The top 1.3 world units of the view are kept free.
            EXPECT_LE(at.y + half.y, centre.y + half_h - 1.3f) << "below the score and hearts";
            while (knives.KnifeParent->child_count() == 0) run.step();
            const platform::Object& knife = *knives.KnifeParent->child(0);
            // How far the centre lies beyond the edge, on whichever side. Half a length is enough
            // at any angle, because the blade turns about its centre; the upper limit keeps the
            // knife from starting needlessly far away.
            EXPECT_GE(std::abs(knife.position().x - centre.x) - half_w, scene::kKnifeLength / 2)
                << "the spinning blade starts wholly out of view";
            EXPECT_LT(std::abs(knife.position().x - centre.x) - half_w, scene::kKnifeLength);
        }
}

// The boost run will show the banner; until then it waits hidden, and once shown it goes by itself.
TEST(BoostBanner, WaitsHiddenAndHidesItselfThreeSecondsAfterItIsShown) {
    // The steps below use 200 of the 400 frames, so the script does not end while the banner is
    // being timed.
    scene_testing::GameRun run("frames 400\n");
    for (int i = 0; i < 10; ++i) run.step();
    platform::Object& banner = run.parts.boost_banner->object();
    EXPECT_FALSE(banner.active_self());
    banner.set_active(true);
    // 170 frames are about 2.83 seconds, just short of the three; the 20 that follow bring it to
    // about 3.17, just past them.
    for (int i = 0; i < 170; ++i) run.step();
    EXPECT_TRUE(banner.active_self());
    for (int i = 0; i < 20; ++i) run.step();
    EXPECT_FALSE(banner.active_self());
}

}  // namespace
