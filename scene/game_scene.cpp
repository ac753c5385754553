/*
 * Assembles the playing scene in a single call to build_game_scene and returns pointers to its
 * main parts. Creation runs inside a Build scope, from the store and game manager through the HUD,
 * rig, column, character and knives to the flow screens, shop and looks, so that a builder finds
 * the parts it takes already made. References pointing the other way, to something created later,
 * are filled in once both ends exist, largely after the scope closes. The helpers make the swipe
 * detector, queue pictures for painting and give the game manager its references. Music comes
 * last.
 */
#include "scene/game_scene.h"

#include <memory>

#include "game/input/swipe_threshold.h"
#include "platform/audio/audio_system.h"
#include "platform/draw/paint_ahead.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "scene/animation/character_clips.h"
#include "scene/animation/character_controller.h"
#include "scene/art/background_art.h"
#include "scene/art/block_art.h"
#include "scene/art/character_art.h"
#include "scene/art/hazard_art.h"
#include "scene/art/hud_art.h"
#include "scene/art/knife_art.h"
#include "scene/art/marker_art.h"
#include "scene/art/menu_art.h"
#include "scene/banner_setup.h"
#include "scene/best_run_setup.h"
#include "scene/character_setup.h"
#include "scene/column_setup.h"
#include "scene/comfort_setup.h"
#include "scene/flow_setup.h"
#include "scene/hud_setup.h"
#include "scene/items_setup.h"
#include "scene/knife_setup.h"
#include "scene/layout.h"
#include "scene/look_dresser.h"
#include "scene/looks_setup.h"
#include "scene/menu_hero.h"
#include "scene/physics_layers.h"
#include "scene/rig_setup.h"
#include "scene/sound_setup.h"
#include "scene/sounds/sound_bank.h"
#include "scene/sounds/sound_synthesis.h"
#include "scene/strike_effects_setup.h"

namespace scene {

namespace {

constexpr int kFrameRate = 60;
// That is 50 ticks per scaled second. At 60 frames per second and a time scale of 1, a tick falls
// due every 1.2 frames, so five ticks spread over six frames and one frame in six has none; at
// half the time scale it is one tick per 2.4 frames.
constexpr double kPhysicsStep = 0.02;  // scaled seconds per physics tick

// Puts the detector and its threshold fit on one object. The threshold is computed from the screen
// size at build time, so the detector starts with a value of its own, and the fit gets a handle to
// that same detector. The fit reference is used after the second add, which relies on components
// staying where they are when another is added.
SwipeDetector& build_detector(platform::Scene& scene) {
    platform::Object& holder = scene.create("SwipeDetector");
    SwipeThresholdFit& fit = holder.add<SwipeThresholdFit>();
    SwipeDetector& detector = holder.add<SwipeDetector>();
    detector.detectSwipeOnlyAfterRelease = false;
    detector.SWIPE_THRESHOLD = swipe_threshold_for(scene.system<platform::Screen>().size());
    fit.detector = platform::handle_of(detector);
    return detector;
}

// The world's pictures that a run shows later than the menu's first frame: copies of templates (blocks,
// knives), an animation's other faces, the backgrounds that scroll in.
void paint_ahead(platform::Scene& scene, const BlockArt& blocks, const KnifeArt& knives,
                 const HazardArt& hazards, const CharacterArt& hero,
                 const std::vector<platform::Sprite>& backgrounds) {
    platform::PaintAhead& ahead = scene.system<platform::PaintAhead>();
    // The braces form an initializer list of sprites, so the entries must share the exact type
    // platform::Sprite. The list is kept by hand: a picture added to one of the art structs is not
    // queued until it is named here too.
    for (const platform::Sprite& s : {blocks.body,
                                      blocks.chevron_left,
                                      blocks.chevron_right,
                                      blocks.reverse_chevron_left,
                                      blocks.reverse_chevron_right,
                                      blocks.reverse_band,
                                      blocks.strip_left,
                                      blocks.strip_right,
                                      blocks.reverse_strip_left,
                                      blocks.reverse_strip_right,
                                      blocks.tap_badge,
                                      blocks.blackout_shade,
                                      blocks.blackout_moon,
                                      knives.dagger,
                                      knives.cleaver,
                                      knives.mark_up,
                                      knives.mark_down,
                                      knives.warning,
                                      knives.smoke,
                                      hazards.spike,
                                      hazards.glow,
                                      hero.body,
                                      hero.face_open,
                                      hero.face_blink,
                                      hero.face_fierce,
                                      hero.face_ouch,
                                      hero.face_dizzy,
                                      hero.face_dead,
                                      hero.face_wide,
                                      hero.tool,
                                      hero.star,
                                      hero.shadow})
        ahead.world_sprite(s);
    for (const platform::Sprite& s : backgrounds) ahead.world_sprite(s);
    ahead.world_text(platform::FontRole::title, kTapCountSize, "");
}

// Needs the follow, character, spike, column, score, detector, shake and hearts parts to be set,
// as they are dereferenced unchecked, and at least two entries in Background_List. The spike must
// already stand at its resting place, because its position is read here. Gameplay is appended to
// and not cleared, so a second call would list the same objects twice. Entries whose get() gives
// null are skipped.
void wire_game_manager(GameManager& manager, const GameScene& parts, BackgroundGenerator& background) {
    manager.camFollow = platform::handle_of(*parts.follow);
    manager.Charactor = platform::handle_of(*parts.character);
    manager.Spike = platform::handle_of(*parts.spike);
    manager.BlockContainer = platform::handle_of(*parts.column);
    manager.background_gen = platform::handle_of(background);
    manager.ScoreControl = platform::handle_of(*parts.score);
    manager.swipeDetector = platform::handle_of(*parts.detector);
    manager.CamShake = platform::handle_of(*parts.shake);
    if (parts.boost_banner) manager.BoostBanner = platform::handle_of(*parts.boost_banner);
    // The spike is hidden before its first frame tick, so its resting point is given, not captured.
    parts.spike->OriginalPosition = parts.spike->object().local_position();
    // Everything shown only during a run, the run's controls first.
    for (platform::Object* o :
         {parts.score->ScoreHolder.get(), &parts.hearts->object(), parts.score->ComboComponent.get(),
          &parts.character->object(), &parts.spike->object(), background.Background_List[0].get(),
          background.Background_List[1].get()})
        if (o) manager.Gameplay.push_back(o->handle());
}

}  // namespace

// The returned struct holds plain pointers to objects the scene created, so it is of use only
// while those objects live. The order of calls below matters: later builders dereference results
// of earlier ones, and creation order also decides ticking and what is drawn on top.
GameScene build_game_scene(platform::Scene& scene) {
    GameScene parts;
    // The engine's pace, set before the first frame tick; the time scale is the game manager's.
    scene.time().target_frame_rate = kFrameRate;
    scene.time().fixed_step = kPhysicsStep;
    set_up_physics_layers(scene);
    // Held by shared pointer because the column, the items and the looks are all handed it;
    // whoever keeps a copy keeps the art alive after this function returns.
    const auto block_art = std::make_shared<const BlockArt>(make_block_art());
    // These four are declared outside the Build block because the wiring after it still needs
    // them.
    SpikeGlow* rig_glow = nullptr;
    GameManager* manager = nullptr;
    LaunchScreen* launch = nullptr;
    BackgroundGenerator* background = nullptr;
    {
        // Lives until the block's closing brace, so the wiring below the block runs after its
        // destructor.
        platform::Scene::Build build(scene);
        parts.save = &scene.create("Save_system").add<Save_system>();
        parts.comfort = &build_comfort_settings(scene);
        manager = &build_game_manager(scene);
        launch = &build_launch_screen(scene);
        const std::vector<platform::Sprite> backgrounds = make_background_art();
        // Takes the pictures by value, which leaves this list intact for paint_ahead and
        // make_look_art further down.
        background = &build_background(scene, backgrounds);
        parts.sound = &build_sound_player(scene, SoundBank::shared().effects());
        parts.save->on_sound_changed.add(*parts.sound, &SoundControl::LoadSoundState);
        const Hud hud = build_hud(scene, make_hud_sprites());
        parts.score = hud.score;
        parts.hearts = hud.hearts;
        parts.detector = &build_detector(scene);
        const HazardArt hazard_art = make_hazard_art();
        const Rig rig = build_rig(scene, hazard_art);
        parts.follow = rig.follow;
        parts.shake = rig.shake;
        parts.spike = rig.spike;
        rig_glow = rig.glow;
        const Column column = build_column(scene, block_art, kColumnTop);
        parts.column = column.controller;
        parts.ending_point = column.ending_point;
        const CharacterArt hero = make_character_art();
        // The lambda captures hero by copy, since the look may be used to build a visual after
        // this local has gone. The same controller later goes to the menu hero.
        const CharacterLook look{make_character_controller(make_character_clips(hero)),
                                 [hero](platform::Object& root) { build_character_visual(root, hero); }};
        parts.character = &build_character(scene, *parts.hearts, look);
        // Handed to the knives still empty, because the best-run marker does not exist yet. It is
        // filled further down by assigning through the pointer; pointing sign_clearance at a new
        // object instead would leave the knives with the empty one.
        const auto sign_clearance = std::make_shared<SignClearance::element_type>();
        const KnifeArt knife_art = make_knife_art();
        parts.knives = &build_knives(scene, knife_art, parts.shake->object(), sign_clearance);
        build_strike_effects(scene, knife_art.smoke);
        paint_ahead(scene, *block_art, knife_art, hazard_art, hero, backgrounds);
        parts.boost_banner = &build_boost_banner(scene);
        const MenuSprites menu_art = make_menu_sprites();
        parts.flow = build_flow_screens(scene, *manager, menu_art);
        // Needs the flow screens, the character, the score and the boost banner, so it cannot move
        // above any of them.
        parts.items = build_items(scene, parts.flow, *parts.character, *parts.score,
                                  &parts.boost_banner->object(), block_art, menu_art);
        parts.best_run = &build_best_run(scene, parts, make_marker_art(), menu_art);
        *sign_clearance = {parts.score->ComboComponent, parts.best_run->Marker};
        const auto looks = std::make_shared<const LookArt>(make_look_art(hero, block_art, backgrounds));
        LookDresser& dresser = scene.create("LookDresser").add<LookDresser>();
        dresser.art = looks;
        dresser.heroes.push_back(parts.character->object().handle());
        // The menu hero is built only if the manager has a first menu entry that still resolves to
        // an object; otherwise the dresser's list holds just the run's character.
        if (platform::Object* menu = manager->MainMenu.empty() ? nullptr : manager->MainMenu.front().get())
            dresser.heroes.push_back(
                build_menu_hero(scene, *menu, hero, look.controller, *block_art, block_palette()[1])
                    .handle());
        dresser.column = platform::handle_of(*parts.column);
        dresser.background = platform::handle_of(*background);
        parts.dresser = &dresser;
        // Without a slot in the shop no looks page is built, and nothing here connects a change of
        // look to the dresser. Where there is a slot, screen_root must be set as well, since it is
        // dereferenced unchecked.
        if (parts.items.shop.looks_slot)
            build_looks_page(scene, *parts.items.shop.looks_slot, *parts.items.shop.screen_root, menu_art,
                             looks)
                .on_changed.add(dresser, &LookDresser::Dress);
    }
    // Set only now because the result of build_flow_screens replaced the whole struct, which would
    // have wiped earlier values.
    parts.flow.background = background;
    parts.flow.launch = launch;
    // The rig is built before the character, so its follow and glow get their target here.
    parts.follow->Charactor = parts.character->object().handle();
    rig_glow->character = parts.character->object().handle();
    bind_gestures(*parts.detector, *parts.character);
    wire_game_manager(*manager, parts, *background);
    wire_comfort(scene, parts);
    // Must come after wire_game_manager, which adds the run's objects to Gameplay; taken earlier,
    // the list would lack them.
    launch->hidden = manager->Gameplay;
    manager->knifeGenerator = platform::handle_of(*parts.knives);
    // The first frame does not wait for the sounds: they are made over the frames after it.
    SoundBank& sounds = SoundBank::shared();
    const bool audible = scene.system<platform::AudioSystem>().device().audible();
    platform::AudioSource* music = add_music(*parts.sound, sounds.music(audible), parts.save->Load_Music());
    // When the shared bank is already complete, no synthesis component is added. Otherwise it sits
    // on the sound player's object and gets handles to the player and, if add_music returned a
    // source, to the music.
    if (!sounds.complete()) {
        SoundSynthesis& synthesis = parts.sound->object().add<SoundSynthesis>();
        synthesis.player = platform::handle_of(*parts.sound);
        if (music) synthesis.music = platform::handle_of(*music);
    }
    return parts;
}

}  // namespace scene
