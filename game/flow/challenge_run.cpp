/*
 * Takes a challenge from text to a played run and turns a finished run back into text. Open keeps
 * the parsed challenge in Opened_, Play lends its level and random state to the game manager, and
 * on_frame watches for the result or the menu to end the loan. The result's opening fills
 * Finished, which Make later writes to the clipboard. While the level is lent, the ghost is placed
 * each frame from GhostSteps and the run's clock.
 */
#include "game/flow/challenge_run.h"

#include "game/comfort/comfort_settings.h"
#include "game/flow/flow_shown.h"
#include "game/flow/total_score_dialog.h"
#include "game/instance.h"
#include "game/scoring/score_controller.h"
#include "platform/clipboard.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/log.h"
#include "platform/replay/replay_codec.h"
#include "platform/replay/watch_desk.h"
#include "platform/scene.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace {

void SetActive(const platform::Handle<platform::Object>& o, bool active) {
    if (platform::Object* object = o.get()) object->set_active(active);
}

template <class T>
void SetActive(const platform::Handle<T>& c, bool active) {
    if (T* component = c.get()) component->object().set_active(active);
}

}  // namespace

void ChallengeRun::on_created() {
    publishInstance(instance, *this);
}

void ChallengeRun::on_removed() {
    withdrawInstance(instance, *this);
}

void ChallengeRun::on_activated() {
    Refresh();
}

// A text that fails to read leaves an earlier opened challenge in place and only sets Problem; a
// good one replaces it and clears Problem.
bool ChallengeRun::Open(std::string_view text) {
    std::string why;
    auto opened = challenge::Read(text, why);
    if (!opened) {
        platform::log::error("challenge: not opened: " + why);
        Problem = "THIS CHALLENGE LINK IS DAMAGED";
    } else {
        platform::log::info("challenge: opened: beat " + std::to_string(opened->score) + " on level " +
                            std::to_string(opened->level));
        Problem.clear();
        Opened_ = std::move(opened);
    }
    Refresh();
    // Opened_ may still hold an earlier challenge after a failure, so Problem has to be empty too
    // for this text to count as opened.
    return Opened_.has_value() && Problem.empty();
}

void ChallengeRun::Refresh() {
    // The two buttons follow Opened_, not the last attempt: after a bad text with an earlier
    // challenge still open, the play button stays and the problem shows as well.
    SetActive(Btn_BeatChallenge, Opened_.has_value());
    SetActive(Btn_PasteChallenge, !Opened_.has_value());
    if (platform::UiText* caption = txt_Beat.get(); caption && Opened_)
        caption->text = "Beat " + std::to_string(Opened_->score) + " on this column";
    SetActive(txt_ChallengeProblem, !Problem.empty());
    if (platform::UiText* problem = txt_ChallengeProblem.get()) problem->text = Problem;
}

void ChallengeRun::Play() {
    GameManager* manager = GameManager::instance.get();
    // Lend comes last in the test, so the stored level changes only once there is a manager and a
    // challenge to play.
    if (!manager || !Opened_ || !Level.Lend(Opened_->level)) return;
    // Must come before PlayGame(), which notes the random state as RunSeed and then builds the
    // column. Challenges are made from that noted state, so it is restored as a state and not used
    // as a seed.
    scene().random().set_state(Opened_->seed);
    manager->PlayGame();
}

void ChallengeRun::Make() {
    if (!Finished) return;
    // A copy, so dropping the replay below leaves Finished and Recorded whole for another press.
    challenge::Challenge made = *Finished;
    made.replay = Recorded;
    std::string text = challenge::Write(made);
    // A replay of a chain of runs, or of another run, cannot go with the column: leave it out.
    std::string why;
    if (!challenge::Read(text, why)) {
        made.replay.clear();
        text = challenge::Write(made);
    }
    scene().system<platform::Clipboard>().set_text(text);
    platform::log::info("challenge: on the clipboard (" + std::to_string(text.size()) + " bytes" +
                        (made.replay.empty() ? ", no replay" : ", with the replay") + ")");
}

void ChallengeRun::WatchTheirs() {
    const GameManager* manager = GameManager::instance.get();
    platform::Object* dialog = manager ? manager->Dialog_TotalScore.get() : nullptr;
    TotalScore_Dialog* result = dialog ? dialog->get<TotalScore_Dialog>() : nullptr;
    // LeaveWithMoney() is tested last, so a press with no replay to show does not reach it.
    if (!Opened_ || Opened_->replay.empty() || !result || !result->LeaveWithMoney()) return;
    // Read() has checked that it decodes and that this game can play it.
    std::string why;
    if (auto replay = platform::replay::decode(Opened_->replay, why))
        scene().system<platform::replay::WatchDesk>().watch(std::move(*replay));
}

void ChallengeRun::Paste() {
    const std::optional<std::string> text = scene().system<platform::Clipboard>().paste();
    if (!text || text->empty()) {
        // Nothing to paste is the player's slip, not damage.
        platform::log::warning("challenge: not opened: the clipboard holds no text");
        Problem = "THE CLIPBOARD HOLDS NO CHALLENGE";
        Refresh();
        return;
    }
    // Only a ghost needs the game built again; a text that cannot open says so here.
    std::string why;
    // Read here only to choose the way in; a text that fails goes on to Open, which reads it again
    // and reports the reason.
    const auto read = challenge::Read(*text, why);
    platform::replay::WatchDesk& desk = scene().system<platform::replay::WatchDesk>();
    if (read && !read->replay.empty() && desk.offered)
        desk.open_challenge(*text);
    else
        Open(*text);
}

void ChallengeRun::on_frame() {
    const GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    const bool resultOpen = resultShown(*manager);
    // Acts on the change from closed to open, so the result is set up once per opening and not on
    // each frame it stays up.
    if (resultOpen && !ResultWasOpen) ResultOpened();
    ResultWasOpen = resultOpen;
    // Only the menu is handled here: when the result opens, ResultOpened has already given the
    // level back on the line above, and Ended() then says running.
    if (Level.Ended() == BorrowedLevel::End::menu) Level.GiveBack();
    PlaceGhost();
}

std::optional<int> ChallengeRun::GhostDepth() const {
    const GameManager* manager = GameManager::instance.get();
    // No value hides the ghost, while a depth of 0 shows it at the first block: their run is known
    // but has knocked nothing out yet.
    if (!Level.Lent() || GhostSteps.empty() || !manager) return std::nullopt;
    const double seconds = time().time - manager->RunStartTime;
    int depth = 0;
    // Relies on the steps being in time order, as it stops at the first one still ahead. With
    // steps at 0.5 s (depth 1) and 1.2 s (depth 2), 1.0 s into the run gives 1, and 0.3 s gives 0.
    for (const GhostStep& step : GhostSteps) {
        // The epsilon lets a step due at this very moment count despite rounding in the
        // subtraction above.
        if (step.seconds > seconds + platform::Time::kEpsilon) break;
        depth = step.depth;
    }
    return depth;
}

void ChallengeRun::PlaceGhost() {
    platform::Object* ghost = Ghost.get();
    if (!ghost) return;
    const std::optional<int> depth = GhostDepth();
    ghost->set_active(depth.has_value());
    if (!depth) return;
    // Opposite the best run's pennant, pointing at the column.
    const bool left = leftHandedLayout();
    if (platform::SpriteRenderer* pennant = ghost->get<platform::SpriteRenderer>()) pennant->flip_x = !left;
    // Depth goes downwards: with the default spacing of 0.5 and first block at 0, depth 3 stands
    // at y = -1.5.
    ghost->set_position(
        {left ? -SideX : SideX, FirstBlockY - BlockSpace * static_cast<float>(*depth), ghost->position().z});
}

void ChallengeRun::ResultOpened() {
    const GameManager* manager = GameManager::instance.get();
    const ScoreController* score = ScoreController::instance.get();
    // Cleared first, so a run whose column is not known, such as one begun by RestartGame, cannot
    // offer the challenge of the run before.
    Finished.reset();
    if (manager && score && manager->RunColumnKnown)
        Finished = challenge::Challenge{manager->RunLevel, manager->RunSeed, score->Score, {}};
    SetActive(Btn_Challenge, Finished.has_value());
    SetActive(txt_ChallengeScores, Level.Lent());
    // These tests need the level still lent, which is why it is given back only at the end of this
    // method.
    const bool theirs = Level.Lent() && Opened_ && !Opened_->replay.empty() &&
                        scene().system<platform::replay::WatchDesk>().offered;
    SetActive(Btn_WatchTheirs, theirs);
    // Under "Take coins" beside "Watch theirs", else in the middle.
    platform::Object* send = Btn_Challenge.get();
    // With the default shift of 215, the button stands at -430 beside the other one and at -215
    // alone.
    if (platform::UiRect* rect = send ? send->get<platform::UiRect>() : nullptr)
        rect->position.x = theirs ? -2 * ChallengeShift : -ChallengeShift;
    if (platform::UiText* scores = txt_ChallengeScores.get(); scores && Level.Lent() && Opened_)
        scores->text = "THEIRS " + std::to_string(Opened_->score) + "   YOURS " +
                       std::to_string(score ? score->Score : 0);
    // "Play again" after a challenge plays the player's own level.
    Level.GiveBack();
}
