#pragma once
// Challenges: Btn_Challenge on the result puts the finished run's challenge on the clipboard (its column,
// its score and, when one was recorded, its replay); an opened challenge shows "Beat N on this column" on
// the menu, whose press plays that column on its level (the player's own level is put back after), and
// its result shows both scores side by side, with "Watch theirs" when the challenge carries the
// challenger's replay and the driver can swap scenes for a watch. Btn_PasteChallenge on the menu opens the
// challenge on the clipboard. A challenge that cannot be opened says so on the menu and in the log, and
// nothing else changes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/borrowed_level.h"
#include "game/replay/challenge_link.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class UiText;
}

// Where the challenger's run stood: from `seconds` (scaled, since their run began) they had knocked
// out `depth` blocks.
struct GhostStep {
    double seconds = 0;
    int depth = 0;
    friend bool operator==(const GhostStep&, const GhostStep&) = default;
};

class ChallengeRun final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> Btn_BeatChallenge;   // on the menu
    platform::Handle<platform::Object> Btn_PasteChallenge;  // in its place while none is opened
    platform::Handle<platform::UiText> txt_Beat;            // its caption
    platform::Handle<platform::UiText> txt_ChallengeProblem;
    platform::Handle<platform::Object> Btn_Challenge;  // on the result, a child of its play-again control
    platform::Handle<platform::UiText> txt_ChallengeScores;
    platform::Handle<platform::Object> Btn_WatchTheirs;  // on the result, a child of its play-again control
    // How far left of its parent Btn_Challenge stands to be in the card's middle; twice that beside
    // Btn_WatchTheirs.
    float ChallengeShift = 215;
    // The ghost pennant, in the world beside the column, opposite the best run's.
    platform::Handle<platform::Object> Ghost;
    float FirstBlockY = 0;  // world y of the first block's middle
    float BlockSpace = 0.5f;
    float SideX = 1.7f;

    static inline platform::Handle<ChallengeRun> instance;

    // False, with the reason on the menu and in the log, for a text that is no challenge of this game.
    bool Open(std::string_view text);
    // Btn_BeatChallenge's click.
    void Play();
    // Btn_Challenge's click.
    void Make();
    // Btn_WatchTheirs' click: the challenger's replay in the game's place.
    void WatchTheirs();
    // Btn_PasteChallenge's click. Where the driver can build the game again it does so with the text
    // opened (the ghost needs their replay played before the game's scene is built); else it opens here.
    void Paste();
    // The replay file of the run whose result is opening, from a recorder, to go in its challenge.
    void KeepReplay(std::vector<std::uint8_t> file) { Recorded = std::move(file); }
    // The challenger's run, depth by time, as their replay played it; the ghost follows it.
    void SetGhost(std::vector<GhostStep> steps) { GhostSteps = std::move(steps); }
    // The challenger's depth at this moment of the challenge's run; nothing without their replay or a run.
    std::optional<int> GhostDepth() const;

    const std::optional<challenge::Challenge>& Opened() const { return Opened_; }
    bool Playing() const { return Level.Lent(); }

  protected:
    void on_created() override;
    void on_removed() override;
    void on_activated() override;
    void on_frame() override;

  private:
    void Refresh();
    void ResultOpened();
    void PlaceGhost();

    std::optional<challenge::Challenge> Opened_;
    std::string Problem;
    BorrowedLevel Level;
    bool ResultWasOpen = false;
    std::optional<challenge::Challenge> Finished;  // the run whose result is open, when its column is known
    std::vector<std::uint8_t> Recorded;
    std::vector<GhostStep> GhostSteps;
};
