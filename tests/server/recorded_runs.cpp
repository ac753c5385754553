#include "recorded_runs.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/replay/replay_codec.h"
#include "tests/support/headless_folder.h"

namespace server_test {

std::vector<Bytes> RecordRuns(int count, const std::string& daily) {
    test_support::HeadlessFolder folder("record");
    // Frames of a quarter second: the spike ends each run in a few hundred frames, cheap to verify.
    // The bot knocks out 1 to 3 blocks so that the scores differ.
    std::string script;
    for (int i = 0; i < count; ++i)
        script += std::string("press ") + (daily.empty() ? "Btn_Play" : "Btn_Daily") + "\nbot " +
                  std::to_string(i % 3 + 1) + "\nwait 120\npress Btn_MainMenu\nwait 4\n";
    // No advert loads: an interstitial card over the menu would take the next run's tap.
    ::setenv("BLOCKFALL_AD_FILL", "0", 1);
    const auto launch =
        folder.play(script, "--dt 0.25 --record run.bfr", daily.empty() ? "" : " --date " + daily);
    if (launch.status != 0)
        throw std::runtime_error("the game did not record the runs: " + launch.out + launch.err);
    std::vector<Bytes> runs;
    for (int i = 1; i <= count; ++i) {
        const std::string text = folder.read(i == 1 ? "run.bfr" : "run.bfr-" + std::to_string(i));
        if (text.empty()) throw std::runtime_error("run " + std::to_string(i) + " was not recorded");
        runs.emplace_back(text.begin(), text.end());
    }
    return runs;
}

Claim ClaimOf(const Bytes& replay) {
    std::string error;
    const auto decoded = platform::replay::decode(replay, error);
    // The game's figures: score, blocks, best combo, level.
    if (!decoded || decoded->result.size() != 4)
        throw std::runtime_error("not a replay of this game: " + error);
    return {decoded->result[0], decoded->result[3]};
}

}  // namespace server_test
