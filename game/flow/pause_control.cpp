/*
 * Listens to the app's events and turns them into the pause dialog and the muting of the music. A
 * pause request or a loss of focus opens the dialog only while OpenDuringRun finds a run to pause,
 * whereas the muting follows focus alone, in the menu as well.
 */
#include "game/flow/pause_control.h"

#include "game/audio/audio_player_control.h"
#include "game/audio/sound_control.h"
#include "game/flow/flow_shown.h"
#include "game/flow/play_again.h"
#include "platform/app_events.h"
#include "platform/scene.h"

namespace {

// The music player is looked for on the first child of the sound control's Music_Parent; null when
// any link of that chain is absent.
AudioPlayer_Control* MusicPlayer() {
    const SoundControl* sound = SoundControl::instance.get();
    platform::Object* parent = sound ? sound->Music_Parent.get() : nullptr;
    platform::Object* music = parent ? parent->child(0) : nullptr;
    return music ? music->get<AudioPlayer_Control>() : nullptr;
}

}  // namespace

void PauseControl::on_created() {
    platform::AppEvents& app = scene().system<platform::AppEvents>();
    app.pause_requested.add(*this, &PauseControl::OpenDuringRun);
    app.focus_lost.add(*this, &PauseControl::OpenDuringRun);
    app.focus_lost.add(*this, &PauseControl::WentAway);
    app.focus_gained.add(*this, &PauseControl::CameBack);
}

void PauseControl::Open() {
    if (platform::Object* o = background.get()) o->set_active(true);
    if (platform::Object* o = dialog.get()) o->set_active(true);
}

void PauseControl::OpenDuringRun() {
    const GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    // Also keeps a second event from opening a dialog that is already up.
    if (shownInScene(manager->Dialog_Revive) || resultShown(*manager) || shownInScene(dialog)) return;
    // With no menu objects set there is no telling whether a run is on, so nothing opens.
    if (manager->MainMenu.empty() || menuShown(*manager)) return;
    // The frame between Play again and the next run: there is no run to pause.
    if (const PlayAgain* again = scene().find_first<PlayAgain>(); again && again->Starting()) return;
    Open();
}

void PauseControl::WentAway() {
    if (AudioPlayer_Control* music = MusicPlayer()) music->SetMute(true);
}

void PauseControl::CameBack() {
    // Back to what the music switch says.
    if (SoundControl* sound = SoundControl::instance.get()) sound->LoadSoundState();
}
