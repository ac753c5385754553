/*
 * Checks how SoundControl plays effects and music, follows the stored switches and publishes its
 * instance. SoundScene supplies the player, the object that effect sounds are created under and a
 * list of the sounds that were started. Many tests step one frame so that the player starts, clear
 * that list, and then play something. The number of child objects shows how long effects live, and
 * the list shows how each was started.
 */
#include "game/audio/sound_control.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/ui/switch.h"
#include "tests/game/audio/sound_fixture.h"

namespace {

using platform::testing::advance;
using platform::testing::kFrame;
using sound_testing::SoundScene;

TEST(SoundControl, PlaysTheNamedClipOnANewSoundObjectThatGoesWhenTheClipEnds) {
    SoundScene s;
    s.scene.step(kFrame);
    // Drops what the first frame started, such as the music, so that index 0 is the sound played
    // next.
    s.started.clear();
    s.sound->PlaySound("BlockHit");
    ASSERT_EQ(s.effects->child_count(), 1u);
    ASSERT_EQ(s.started.size(), 1u);
    EXPECT_EQ(s.started[0].clip, "BlockHit");
    EXPECT_FALSE(s.started[0].mute);
    EXPECT_FALSE(s.started[0].loop);
    EXPECT_FLOAT_EQ(s.started[0].pitch, 1.0f);

    s.sound->PlaySound("BlockHit");
    EXPECT_EQ(s.effects->child_count(), 2u) << "effects overlap, each on its own object";
    // The short clip ends between 0.15 s and 0.25 s, so both objects are still there now and gone
    // after the next advance.
    advance(s.scene, 0.15f);
    EXPECT_EQ(s.effects->child_count(), 2u);
    advance(s.scene, 0.1f);
    EXPECT_EQ(s.effects->child_count(), 0u);
}

TEST(SoundControl, UnknownNameOrMissingClipPlaysNothingAndEachUnknownNameWarnsOnce) {
    SoundScene s;
    s.scene.step(kFrame);
    s.started.clear();
    platform::log::Capture log;
    // Names are matched with their case, so this isn't the clip "BlockHit".
    s.sound->PlaySound("blockhit");
    s.sound->PlaySound("Nope", 0.5f);
    // An empty clip has no name to report, so it is skipped without a warning.
    s.sound->PlaySound(SoundControl::Clip{});
    s.sound->PlayLoopSoundEffect("Nope", 3);
    // The same unknown name through another method must not warn again. Five failed calls give two
    // lines, one for each name.
    s.sound->PlayMusic("blockhit");
    // A good name still plays after the failures, and it accounts for the single object and start
    // below.
    s.sound->PlaySound("BlockHit");
    EXPECT_EQ(s.effects->child_count(), 1u);
    EXPECT_EQ(s.started.size(), 1u);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{R"(SoundControl: no clip named "blockhit")",
                                                     R"(SoundControl: no clip named "Nope")"}));
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, platform::log::Level::warning);
}

TEST(SoundControl, FirstClipOfANameIsAlwaysUsed) {
    SoundScene s;
    s.scene.step(kFrame);
    s.sound->PlaySound("Combo");
    // Two clips share this name, with lengths of 0.5 s and 2 s. An empty parent after 0.55 s means
    // that the first was chosen.
    advance(s.scene, 0.55f);
    EXPECT_EQ(s.effects->child_count(), 0u) << "the 0.5 s clip, not the 2 s one";
}

TEST(SoundControl, EffectsSwitchOffStillMakesAndRemovesMutedSoundObjects) {
    SoundScene s;
    s.scene.step(kFrame);
    // The switch reaches the player at once, without a frame in between.
    s.save->Save_SoundEffect(false);
    EXPECT_FALSE(s.sound->SoundState);
    s.started.clear();
    // The sound is started muted rather than skipped, so its object is created and removed on the
    // usual schedule.
    s.sound->PlaySound("Whoose");
    ASSERT_EQ(s.started.size(), 1u);
    EXPECT_TRUE(s.started[0].mute);
    advance(s.scene, 0.35f);
    EXPECT_EQ(s.effects->child_count(), 0u);
}

TEST(SoundControl, AddedPitchIsOnTopOfOneWhateverTheTemplateHas) {
    SoundScene s(0.8f);
    s.scene.step(kFrame);
    s.started.clear();
    s.sound->PlaySound("BlockHit");
    // An added pitch counts from 1 and not from the template's 0.8, so 0.1 gives 1.1 and not 0.9.
    // Only a call without one keeps the template's pitch.
    s.sound->PlaySound("Combo", 0.1f);
    s.sound->PlaySound("Combo", 0.9f);
    ASSERT_EQ(s.started.size(), 3u);
    EXPECT_FLOAT_EQ(s.started[0].pitch, 0.8f) << "the template's pitch";
    EXPECT_FLOAT_EQ(s.started[1].pitch, 1.1f);
    EXPECT_FLOAT_EQ(s.started[2].pitch, 1.9f);
}

TEST(SoundControl, SoundObjectsGoAfterTheClipsLengthInRealTimeAlsoWhilePaused) {
    // Scaled time would fail either way: at 0 the object would never go, and at 2 it would have
    // lived 0.3 s by the first check, longer than the clip.
    for (float scale : {0.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        SoundScene s;
        s.scene.step(kFrame);
        s.scene.time().time_scale = scale;
        s.sound->PlaySound("BlockHit");
        advance(s.scene, 0.15f);
        EXPECT_EQ(s.effects->child_count(), 1u);
        advance(s.scene, 0.1f);
        EXPECT_EQ(s.effects->child_count(), 0u);
    }
}

TEST(SoundControl, CustomTimerReplacesTheClipsLength) {
    // The last argument sets a custom lifetime of 1 s. The clip ends within 0.25 s, so an object
    // still there at 0.9 s follows the timer and not the clip.
    SoundScene s(1, true, 1.0f);
    s.scene.step(kFrame);
    s.sound->PlaySound("BlockHit");
    advance(s.scene, 0.9f);
    EXPECT_EQ(s.effects->child_count(), 1u);
    advance(s.scene, 0.15f);
    EXPECT_EQ(s.effects->child_count(), 0u);
}

TEST(SoundControl, LoopingEffectPlaysUntilItsTimeIsUp) {
    SoundScene s;
    s.scene.step(kFrame);
    s.started.clear();
    // A looping clip has no end of its own, so the time passed here is what removes the object.
    s.sound->PlayLoopSoundEffect("BlockHit", 1.0f);
    ASSERT_EQ(s.started.size(), 1u);
    EXPECT_TRUE(s.started[0].loop);
    advance(s.scene, 0.9f);
    ASSERT_EQ(s.effects->child_count(), 1u);
    // The clip has run out several times over by now, so it is still playing only because it
    // loops.
    EXPECT_TRUE(s.effects->child(0)->get<platform::AudioSource>()->is_playing());
    advance(s.scene, 0.15f);
    EXPECT_EQ(s.effects->child_count(), 0u);
}

TEST(SoundControl, MusicSwitchMutesAndUnmutesTheMusicWithoutStoppingIt) {
    SoundScene s;
    s.scene.step(kFrame);
    ASSERT_TRUE(s.music->is_playing());
    // Turning the music off mutes it and leaves it playing, so turning it on again needs no
    // restart.
    s.save->Save_Music(false);
    EXPECT_FALSE(s.sound->MusicState);
    EXPECT_TRUE(s.music->mute);
    s.scene.step(kFrame);
    EXPECT_TRUE(s.music->is_playing());
    s.save->Save_Music(true);
    EXPECT_FALSE(s.music->mute);
    EXPECT_TRUE(s.music->is_playing());
}

TEST(SoundControl, PlayMusicLoopsOnTheMusicObjectAndNeverRemovesIt) {
    SoundScene s;
    s.scene.step(kFrame);
    s.started.clear();
    // Set before the clip changes, to show that the new music takes over the pitch.
    s.sound->SetMusicPitch(1.5f);
    s.sound->PlayMusic("Whoose");
    ASSERT_EQ(s.started.size(), 1u);
    EXPECT_EQ(s.started[0].clip, "Whoose");
    EXPECT_TRUE(s.started[0].loop);
    EXPECT_FLOAT_EQ(s.started[0].pitch, 1.5f);
    // A handle turns false once its object is gone, so it can be tested after the advance even if
    // the object was removed.
    platform::Handle<platform::Object> music = s.music->object().handle();
    // Longer than this clip, whose effect object is gone within 0.35 s in the muted effects test.
    // Music gets no such removal.
    advance(s.scene, 1.0f);
    EXPECT_TRUE(music);
    EXPECT_TRUE(s.music->is_playing());
}

TEST(SoundControl, StartAppliesStoredSwitchesAndShowsThemOnTheMuteToggles) {
    struct Case {
        int music;
        int effects;
        bool both_toggles;
        bool music_toggle_on;
        bool effects_toggle_on;
    };
    // The toggles show muting, so they are on when the stored switch is 0. In the last case the
    // effects toggle isn't connected: it stays off although effects are off, and the player must
    // cope without it.
    const Case cases[] = {{0, 1, true, true, false},
                          {1, 0, true, false, true},
                          {1, 1, true, false, false},
                          {0, 0, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        SoundScene s;
        // Stored before the first step, because the player reads the switches when it starts.
        s.store.set_int("music", c.music);
        s.store.set_int("soundeffect", c.effects);
        auto& music_toggle = s.scene.create("music toggle").add<platform::Switch>(false);
        auto& effects_toggle = s.scene.create("sfx toggle").add<platform::Switch>(false);
        s.sound->Tog_music = platform::handle_of(music_toggle);
        if (c.both_toggles) s.sound->Tog_SFX = platform::handle_of(effects_toggle);
        s.scene.step(kFrame);
        EXPECT_EQ(s.sound->MusicState, c.music == 1);
        EXPECT_EQ(s.sound->SoundState, c.effects == 1);
        EXPECT_EQ(s.music->mute, c.music == 0);
        EXPECT_EQ(music_toggle.is_on(), c.music_toggle_on);
        EXPECT_EQ(effects_toggle.is_on(), c.effects_toggle_on);
    }
}

TEST(SoundControl, SetMuteDeactivatesThePlayersOwnObject) {
    SoundScene s;
    // Works on the active state of the player's object, not on the mute flag of a sound.
    s.sound->setMute(true);
    EXPECT_FALSE(s.sound->object().active_self());
    s.sound->setMute(false);
    EXPECT_TRUE(s.sound->object().active_self());
}

TEST(SoundControl, FirstPlayerPublishedStaysAndRemovalClearsIt) {
    SoundScene s;
    // A second player must not replace the instance that the first one published.
    s.scene.create("second").add<SoundControl>();
    EXPECT_EQ(SoundControl::instance.get(), s.sound);
    s.scene.remove(s.sound->object());
    s.scene.step(kFrame);
    // The second player is still in the scene, but it doesn't move up into the empty place.
    EXPECT_FALSE(SoundControl::instance);
}

}  // namespace
