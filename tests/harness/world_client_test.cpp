// The game as a client of the world boards, through the real executable and a stand-in server on
// loopback that speaks the boards' API: runs made offline wait in the store and go once the server
// answers, with the key made once; a refused run is dropped with its reason and not tried again; a
// damaged queue is said, kept aside, and nothing else lost; the board page shows the server's rows and
// the player's rank, and watches an entry's run; without a server the page says so.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/base64.h"
#include "tests/support/headless_folder.h"

namespace {

using test_support::HeadlessFolder;

// Answers as the real server does, keeping what it is sent; refuse makes every run a 400, and a board
// length fills each board to that many entries with more of the first run sent.
class StandInServer {
  public:
    // The three routes are set up before the port is bound and the thread started, so the first
    // request already finds its handler. A board_length of 0 adds no filler rows.
    explicit StandInServer(bool refuse = false, std::size_t board_length = 0)
        : refuse_(refuse), board_length_(board_length) {
        server_.Post("/api/runs", [this](const httplib::Request& request, httplib::Response& response) {
            // httplib runs handlers on its own threads, and all three handlers share these
            // vectors, so each takes the lock first.
            std::lock_guard lock(mutex_);
            // With exceptions off, a body that is not JSON becomes a discarded value and is still
            // counted in posts.
            const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            posts.push_back(body);
            // A refused run is in posts but not in replays, so it gets no id and appears on no
            // board.
            if (refuse_) {
                response.status = 400;
                response.set_content(R"({"error": "score not reproduced"})", "application/json");
                return;
            }
            // Text that does not decode is kept as an empty replay, so replays still grows by one
            // and the ids stay in step with it.
            replays.push_back(
                platform::base64_decode(body.value("replay", "")).value_or(std::vector<std::uint8_t>{}));
            // Ids count from 1: the first accepted run is id 1 and lies at replays[0]. The replay
            // route undoes this with id - 1.
            const int id = static_cast<int>(replays.size());
            response.set_content(nlohmann::json{{"id", id},
                                                {"player", 41},
                                                {"board", "Impossible"},
                                                {"score", 10},
                                                {"rank", 2},
                                                {"daily", nullptr},
                                                {"dailyRank", nullptr},
                                                {"duplicate", false}}
                                     .dump(),
                                 "application/json");
        });
        // The pattern takes the rest of the path, slashes included, so a board named "daily/..."
        // is served here too. The request is noted as board, question mark, player, such as
        // "Impossible?41".
        server_.Get(
            R"(/api/boards/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
                std::lock_guard lock(mutex_);
                boards.push_back(request.matches[1].str() + "?" + request.get_param_value("player"));
                nlohmann::json entries = nlohmann::json::array();
                // A fixed leader above the runs sent, which is why the first of those has rank 2.
                // Its run number 99 lies far beyond the ids these tests hand out.
                entries.push_back({{"rank", 1}, {"run", 99}, {"player", 5}, {"name", "Top"}, {"score", 900}});
                // The index counts from 0, so the first run sent becomes rank 2 with run 1, the
                // second rank 3 with run 2.
                for (std::size_t i = 0; i < replays.size(); ++i)
                    entries.push_back(
                        {{"rank", i + 2}, {"run", i + 1}, {"player", 41}, {"name", "Ann B"}, {"score", 10}});
                // With one run sent and a length of 100, two entries are there already and this
                // adds ranks 3 to 100, all naming run 1. Without a run sent there is no replay for
                // filler to point to, so the board stays short.
                while (!replays.empty() && entries.size() < board_length_)
                    entries.push_back({{"rank", entries.size() + 1},
                                       {"run", 1},
                                       {"player", 41},
                                       {"name", "Ann B"},
                                       {"score", 10}});
                response.set_content(nlohmann::json{{"board", request.matches[1].str()},
                                                    {"entries", entries},
                                                    {"you", {{"rank", 2}, {"run", 1}, {"score", 10}}}}
                                         .dump(),
                                     "application/json");
            });
        server_.Get(R"(/api/runs/(\d+)/replay)", [this](const httplib::Request& request,
                                                        httplib::Response& response) {
            std::lock_guard lock(mutex_);
            // The route matches digits alone, so stoul has a number to read. Id 0 and ids past the
            // last replay get the 404 below, before the index is used.
            const std::size_t id = std::stoul(request.matches[1].str());
            if (id < 1 || id > replays.size()) {
                response.status = 404;
                response.set_content(R"({"error": "no such run"})", "application/json");
                return;
            }
            const auto& bytes = replays[id - 1];
            response.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
        });
        // The system picks a free port, and address() hands it to the game, so no fixed port has
        // to be free on the machine.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound and listening already: a connection made before the loop runs waits in the backlog.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~StandInServer() {
        // stop() makes listen_after_bind return, which lets the join finish. The join is needed
        // because destroying a thread that is still joinable ends the process.
        server_.stop();
        thread_.join();
    }

    std::string address() const { return " --server http://127.0.0.1:" + std::to_string(port_); }

    std::mutex mutex_;
    std::vector<nlohmann::json> posts;
    std::vector<std::vector<std::uint8_t>> replays;
    std::vector<std::string> boards;

  private:
    bool refuse_;
    std::size_t board_length_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A loopback address with nothing listening: a port bound and let go.
std::string nobody_listening() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname then reads back which one it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);
    // The port comes back in network byte order, so ntohs turns it round before it is printed.
    return " --server http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// A short run on impossible to its result, then back to the menu, the answers waited for.
constexpr const char* kRun =
    "press Btn_Play\nbot 5\nwait 60\npress Btn_MainMenu\nwait 2\nworld sync\nframes 1\n";

// Reads the file anew at each call, so a test sees what the latest launch wrote; a value to
// compare across launches must be taken before the next one.
nlohmann::json stored(const HeadlessFolder& folder) {
    return nlohmann::json::parse(folder.read("prefs.json"));
}

TEST(WorldClient, ARunMadeOfflineWaitsInTheStoreAndGoesOnceTheServerAnswers) {
    HeadlessFolder folder("world");
    folder.write("prefs.json", R"({"DIFFICULTY": 3})");
    // Two launches share this folder. The first has an address where nobody answers, so its run
    // has to survive in the preference file for the second to send.
    const auto offline = folder.play(std::string(kRun) + "dump\n", "--prefs prefs.json", nobody_listening());
    ASSERT_EQ(offline.status, 0) << offline.err;
    const nlohmann::json waiting = offline.dumps().back()["world"];
    EXPECT_EQ(waiting["queue"], 1);
    EXPECT_TRUE(waiting["error"].is_string());
    EXPECT_TRUE(stored(folder).contains("WorldQueue"));
    const auto key = stored(folder)["WorldKey"];  // made as the first run was tried
    const auto coins = stored(folder)["coin"];

    StandInServer server;
    // This launch plays no run, so the single post the server gets can only be the one that
    // waited. The name is set before the sync and so goes out with it.
    const auto online = folder.play("world name Ann B\nframes 1\nworld sync\nframes 1\ndump\n",
                                    "--prefs prefs.json", server.address());
    ASSERT_EQ(online.status, 0) << online.err;
    EXPECT_EQ(online.dumps().back()["world"]["queue"], 0);
    EXPECT_TRUE(online.dumps().back()["world"]["error"].is_null());
    ASSERT_EQ(server.posts.size(), 1u);
    const nlohmann::json post = server.posts[0];
    EXPECT_EQ(post["name"], "Ann B");
    EXPECT_EQ(post["key"], key);
    EXPECT_FALSE(post.contains("daily"));
    ASSERT_FALSE(server.replays[0].empty());
    // The replay came through base64 and back with its four opening letters intact.
    EXPECT_EQ(std::string(server.replays[0].begin(), server.replays[0].begin() + 4), "BFRP");
    const nlohmann::json after = stored(folder);
    EXPECT_EQ(after["WorldKey"], post["key"]);
    // The player number from the server's answer, 41, is stored as text.
    EXPECT_EQ(after["WorldPlayer"], "41");
    EXPECT_FALSE(after.contains("WorldQueue"));
    EXPECT_EQ(after["coin"], coins);
    EXPECT_EQ(online.out.find(post["key"].get<std::string>()), std::string::npos);  // never logged

    // The next run goes with the same key.
    const auto again = folder.play(kRun, "--prefs prefs.json", server.address());
    ASSERT_EQ(again.status, 0) << again.err;
    // The same server is still collecting, so the count goes from 1 to 2.
    ASSERT_EQ(server.posts.size(), 2u);
    EXPECT_EQ(server.posts[1]["key"], post["key"]);
}

TEST(WorldClient, ARefusedRunIsDroppedWithItsReasonAndNotTriedAgain) {
    HeadlessFolder folder("world");
    folder.write("prefs.json", R"({"DIFFICULTY": 3})");
    StandInServer server(/*refuse=*/true);
    // kRun already syncs once; the wait and the second sync give a retry its chance, and the
    // single post below shows there was none.
    const auto launch = folder.play(std::string(kRun) + "wait 30\nworld sync\ndump\n", "--prefs prefs.json",
                                    server.address());
    ASSERT_EQ(launch.status, 0) << launch.err;
    EXPECT_EQ(server.posts.size(), 1u);
    const nlohmann::json world = launch.dumps().back()["world"];
    EXPECT_EQ(world["queue"], 0);
    // Built from the status and the "error" text of the server's JSON answer.
    EXPECT_EQ(world["error"], "run refused: status 400: score not reproduced");
    EXPECT_EQ(launch
                  .lines_starting("error: world: a run was refused and is dropped: status 400: "
                                  "score not reproduced")
                  .size(),
              1u);
    EXPECT_FALSE(stored(folder).contains("WorldQueue"));
}

TEST(WorldClient, ADamagedQueueIsSaidAndKeptAsideAndTheCoinsStay) {
    HeadlessFolder folder("world");
    // The queue is stored as a string that holds JSON. This one lacks its closing bracket, so it
    // does not parse.
    folder.write("prefs.json", R"({"DIFFICULTY": 3, "coin": 77, "WorldQueue": "[{\"replay\": 5}"})");
    StandInServer server;
    const auto launch = folder.play(std::string(kRun) + "dump\n", "--prefs prefs.json", server.address());
    ASSERT_EQ(launch.status, 0) << launch.err;
    EXPECT_EQ(launch.lines_starting("error: world: the queue of runs to send is damaged").size(), 1u);
    const nlohmann::json after = stored(folder);
    EXPECT_EQ(after["WorldQueueDamaged"], "[{\"replay\": 5}");
    // At least 77 rather than exactly, since the run played in this launch may earn coins.
    EXPECT_GE(after["coin"].get<int>(), 77);
    // The run of this launch still went.
    EXPECT_EQ(server.posts.size(), 1u);
}

TEST(WorldClient, TheBoardPageShowsTheRowsAndTheRankAndWatchesAnEntry) {
    HeadlessFolder folder("world");
    folder.write("prefs.json", R"({"DIFFICULTY": 3})");
    StandInServer server;
    // An earlier launch sends a run, so the board has a second row, its replay can be fetched, and
    // the store holds the player number.
    ASSERT_EQ(folder.play(kRun, "--prefs prefs.json", server.address()).status, 0);
    // Three dumps: the first board, the next board, and the game once the entry in row 1 is being
    // watched.
    const auto launch = folder.play(
        "press Btn_World\nworld sync\nframes 1\ndump\npress Btn_WorldNext\nworld sync\nframes 1\ndump\n"
        "press Btn_WorldWatch1\nworld sync\nframes 2\ndump\n",
        "--prefs prefs.json", server.address());
    ASSERT_EQ(launch.status, 0) << launch.err;
    const auto dumps = launch.dumps();
    const nlohmann::json& page = dumps[0]["world"];
    EXPECT_EQ(page["board"], "Impossible");
    EXPECT_EQ(page["shown"], true);
    EXPECT_EQ(page["rank"], 2);
    ASSERT_EQ(page["rows"].size(), 2u);
    // A row keeps four of the entry's fields; the server's "player" is not among them.
    EXPECT_EQ(page["rows"][0], (nlohmann::json{{"rank", 1}, {"name", "Top"}, {"score", 900}, {"run", 99}}));
    EXPECT_EQ(page["rows"][1]["run"], 1);
    const auto& controls = dumps[0]["controls"];
    // Buttons are numbered by row from 0, so two rows give 0 and 1, and the next check finds no 2.
    for (const char* control : {"Btn_WorldWatch0", "Btn_WorldWatch1", "Btn_WorldClose"})
        EXPECT_NE(std::find(controls.begin(), controls.end(), control), controls.end()) << control;
    EXPECT_EQ(std::find(controls.begin(), controls.end(), "Btn_WorldWatch2"), controls.end());
    EXPECT_EQ(std::find(controls.begin(), controls.end(), "Btn_Play"), controls.end());  // under the page
    EXPECT_TRUE(dumps[1]["world"]["board"].get<std::string>().starts_with("daily/"));
    ASSERT_EQ(server.boards.size(), 2u);
    // The 41 was learned from the answer in the earlier launch and read back from the store.
    EXPECT_EQ(server.boards[0], "Impossible?41");
    // The run watched is the one sent.
    EXPECT_TRUE(dumps[2]["watching"].is_object()) << dumps[2]["world"];
    // The level is that of the run sent, made with DIFFICULTY 3.
    EXPECT_EQ(dumps[2]["watching"]["level"], 3);
}

bool reaches(const nlohmann::json& dump, const std::string& control) {
    const auto& controls = dump["controls"];
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// Quick upward strokes on the list, each coasting on once let go, enough to reach its end.
std::string to_the_end() {
    std::string lines;
    // Each stroke goes from y 700 through 900 and 1100 to 1300 with a frame after each step, so
    // the list sees movement over time. The wait after letting go leaves it time to coast.
    for (int flick = 0; flick < 4; ++flick) {
        lines += "touch down 540 700\nframes 1\n";
        for (int y = 900; y <= 1300; y += 200)
            lines += "touch move 540 " + std::to_string(y) + "\nframes 1\n";
        lines += "touch up 540 1300\nwait 3\n";
    }
    return lines;
}

TEST(WorldClient, AFullBoardScrollsToItsLastRowWhichWatchesItsRunAndANewBoardStartsAtTheTop) {
    HeadlessFolder folder("world");
    folder.write("prefs.json", R"({"DIFFICULTY": 3})");
    // One accepted run plus the leader make two rows; the server fills the other 98 with that same
    // run.
    StandInServer server(false, 100);
    ASSERT_EQ(folder.play(kRun, "--prefs prefs.json", server.address()).status, 0);
    // The list is scrolled twice because the next board opens at its top, where the button of row
    // 99 is out of reach.
    const auto launch = folder.play("press Btn_World\nworld sync\nframes 1\ndump\n" + to_the_end() +
                                        "dump\npress Btn_WorldNext\nworld sync\nframes 1\ndump\n" +
                                        to_the_end() + "press Btn_WorldWatch99\nworld sync\nframes 2\ndump\n",
                                    "--prefs prefs.json", server.address());
    ASSERT_EQ(launch.status, 0) << launch.err;
    const auto dumps = launch.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    const nlohmann::json &top = dumps[0], &bottom = dumps[1], &next = dumps[2], &watched = dumps[3];
    ASSERT_EQ(top["world"]["rows"].size(), 100u);
    EXPECT_EQ(top["world"]["rows"][99]["rank"], 100);
    // Each tuple holds a dump and whether its first and last rows can be reached: top yes and no,
    // bottom no and yes, next board yes and no again. Pointers spare copying the dumps.
    for (const auto& [dump, first, last] :
         {std::tuple{&top, true, false}, std::tuple{&bottom, false, true}, std::tuple{&next, true, false}}) {
        EXPECT_EQ(reaches(*dump, "Btn_WorldWatch0"), first);
        EXPECT_EQ(reaches(*dump, "Btn_WorldWatch99"), last);
        EXPECT_TRUE(reaches(*dump, "Btn_WorldClose"));
    }
    // Bounds how many rows answer at the top: row 8 does and row 10 does not. Row 9 is left open.
    EXPECT_TRUE(reaches(top, "Btn_WorldWatch8"));
    EXPECT_FALSE(reaches(top, "Btn_WorldWatch10"));
    EXPECT_TRUE(next["world"]["board"].get<std::string>().starts_with("daily/"));
    // Row 99 is filler naming run 1, so watching it fetches the replay that was sent.
    EXPECT_TRUE(watched["watching"].is_object()) << watched["world"];
}

TEST(WorldClient, WithoutAServerThePageSaysSoAndNothingIsStored) {
    HeadlessFolder folder("world");
    folder.write("prefs.json", R"({"DIFFICULTY": 3})");
    // No server address is passed here, unlike the offline test, which names one that does not
    // answer.
    const auto launch =
        folder.play(std::string(kRun) + "press Btn_World\nframes 1\ndump\n", "--prefs prefs.json");
    ASSERT_EQ(launch.status, 0) << launch.err;
    const nlohmann::json world = launch.dumps().back()["world"];
    EXPECT_EQ(world["connected"], false);
    EXPECT_EQ(world["error"], "no server set");
    // A run was played, yet nothing waits: with no server set it is not queued, whereas an
    // unanswering server leaves 1 in the queue.
    EXPECT_EQ(world["queue"], 0);
    const nlohmann::json after = stored(folder);
    // Covers the key, the player number and the queue at once, since their names all start with
    // "World".
    for (const auto& [key, value] : after.items()) EXPECT_FALSE(key.starts_with("World")) << key;
}

}  // namespace
