// Runs recorded and played back in a fresh game: every level with items, knives, pauses, focus out and
// in, potions, revives and boosts; runs begun by "Play again", from the menu after other runs and by a
// restart from the pause dialog. Each playback must reach the recorded result in the recorded last
// frame, and the first run of a session must give its trace again line for line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/replay/replay_recorder.h"
#include "game/replay/run_player.h"
#include "platform/host.h"
#include "platform/replay/replay_codec.h"
#include "platform/scene.h"
#include "platform/script/trace.h"
#include "platform/ui/canvas.h"
#include "scene/game_scene.h"
#include "tests/scene/game_run.h"

namespace {

using platform::replay::Replay;

// The lines a playback compares: the script's own (a bot's summary, a dump) are no part of the game.
std::vector<std::string> game_lines(const std::vector<std::string>& lines, std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i)
        if (lines[i].rfind("bot: ", 0) != 0 && lines[i].rfind("dump: ", 0) != 0) out.push_back(lines[i]);
    return out;
}

struct Session {
    std::vector<Replay> replays;
    std::vector<std::size_t> lines_at_result;  // the trace's length after each result's frame
    std::vector<std::string> lines;
    int potions = 0;
    int revives = 0;
};

// Plays the script with a recorder on, and between frames takes what a player would: a potion once
// it shows, the revive when offered, an advert's close.
Session record(const std::string& script, const scene_testing::RunSettings& settings) {
    Session session;
    scene_testing::GameRun run(script, settings);
    ReplayRecorder recorder(run.scene(), [&](Replay replay) {
        // Through the file format, as a replay on disk goes.
        std::string error;
        const auto bytes = platform::replay::encode(replay, error);
        EXPECT_TRUE(bytes) << error;
        auto back = platform::replay::decode(*bytes, error);
        EXPECT_TRUE(back) << error;
        session.replays.push_back(std::move(*back));
    });
    constexpr int kFinger = 5;  // apart from the bot's finger
    auto tap = [&](const char* name) {
        const auto control = run.scene().system<platform::Canvas>().find_control(name);
        if (!control || !control->interactable) return false;
        run.scene().input().queue({platform::TouchEventKind::down, kFinger, control->centre});
        run.step();
        run.scene().input().queue({platform::TouchEventKind::up, kFinger, control->centre});
        return run.step();
    };
    std::size_t seen = 0;
    while (run.step()) {
        if (session.replays.size() > seen) {
            seen = session.replays.size();
            session.lines_at_result.push_back(run.lines().size());
        }
        if (tap("Btn_Revive")) ++session.revives;
        if (session.potions == 0 && tap("Potion")) ++session.potions;
        tap("Btn_AdClose");
    }
    if (run.runner().error()) ADD_FAILURE() << run.runner().error()->message;
    session.lines = run.lines();
    return session;
}

struct Played {
    Playback playback;
    std::vector<std::string> lines;
};

Played play(const Replay& replay) {
    Played played;
    std::ostringstream out;
    {
        platform::script::Trace trace(out);
        auto store = StoreFor(replay);
        platform::Scene scene({7, store.get()});
        trace.watch(scene);
        PrepareScene(scene, replay);
        scene::build_game_scene(scene);
        platform::Host host({});
        played.playback = PlayBack(scene, host, replay);
    }
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) played.lines.push_back(line);
    return played;
}

// Two runs from the menu, the second by "Play again", and a third from the menu after them, restarted
// from the pause dialog: items used, a pause, the app away and back.
const char* const kSession = R"(press Btn_Play
wait 1
press Booster
bot 20
press Cookies
bot 10
press Btn_Pause
wait 0.5
press Btn_Resume
focus out
wait 1
focus in
wait 0.5
press Btn_Resume
bot 10
wait 300
press Btn_Retry
wait 1
bot 15
wait 300
press Btn_MainMenu
wait 8
press Btn_Play
bot 5
press Btn_Pause
press Btn_Restart
bot 5
wait 300
)";

class ReplayRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(ReplayRoundTrip, EveryRunOfASessionPlaysBackToItsResult) {
    const Session session = record(kSession, {.seed = 11 + static_cast<std::uint64_t>(GetParam()),
                                              .stored = {{"DIFFICULTY", GetParam()},
                                                         {"Potion", 2},
                                                         {"ScoreBooster", 1},
                                                         {"BoostStarter", 1},
                                                         {"Revive", 1}}});
    ASSERT_EQ(session.replays.size(), 3u);
    EXPECT_EQ(session.revives, 1);
    EXPECT_EQ(session.potions, 1);
    for (std::size_t i = 0; i < session.replays.size(); ++i) {
        const Replay& replay = session.replays[i];
        const Played played = play(replay);
        EXPECT_TRUE(Matched(played.playback, replay)) << "run " << i + 1;
        ASSERT_TRUE(played.playback.result) << "run " << i + 1;
        EXPECT_EQ(run_replay::Figures(*played.playback.result), replay.result) << "run " << i + 1;
        EXPECT_EQ(played.playback.result->level, GetParam());
        if (i == 0) {
            EXPECT_EQ(played.lines, game_lines(session.lines, session.lines_at_result[0]));
        }
    }
    // "Play again" goes on in the replay of the run before; the menu start after them begins anew.
    EXPECT_EQ(session.replays[1].earlier_runs, 1u);
    EXPECT_EQ(session.replays[2].earlier_runs, 0u);
    EXPECT_GT(session.replays[1].frames.size(), session.replays[0].frames.size());
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayRoundTrip, ::testing::Values(0, 1, 2, 3));

TEST(ReplayRoundTrip, KnivesFlyInTheRecordedRunsAndAgainInTheirPlayback) {
    const Session session =
        record("press Btn_Play\nbot 60\nwait 300\n", {.seed = 5, .stored = {{"DIFFICULTY", 3}}});
    ASSERT_EQ(session.replays.size(), 1u);
    const Played played = play(session.replays[0]);
    const auto knives = std::count(played.lines.begin(), played.lines.end(), "sound: Whoose pitch=1 muted=0");
    EXPECT_GT(knives, 0);
    EXPECT_TRUE(Matched(played.playback, session.replays[0]));
}

TEST(ReplayRoundTrip, AReplayWhoseInputIsChangedNoLongerMatches) {
    const Session session =
        record("press Btn_Play\nbot 40\nwait 300\n", {.seed = 3, .stored = {{"DIFFICULTY", 2}}});
    ASSERT_EQ(session.replays.size(), 1u);
    Replay changed = session.replays[0];
    // A strike left out: the first frame with a touch after the run began.
    for (std::size_t i = 2; i < changed.frames.size(); ++i)
        if (!changed.frames[i].touches.empty()) {
            changed.frames[i].touches.clear();
            break;
        }
    EXPECT_FALSE(Matched(play(changed).playback, changed));
    Replay claimed = session.replays[0];
    claimed.result[0] += 100;  // a higher score than the run reached
    EXPECT_FALSE(Matched(play(claimed).playback, claimed));
}

}  // namespace
