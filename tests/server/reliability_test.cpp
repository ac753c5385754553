// What an acknowledged run survives: the server killed at any moment, a database file damaged, a disk
// full. Every acknowledged run is there once afterwards, and nothing else.

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "boards_fixture.h"

namespace server_test {

namespace {

using nlohmann::json;

TEST_F(ServerTest, ADamagedDatabaseFileStopsTheServerWithAClearReasonAndIsLeftAsItWas) {
    const std::string garbage(64 * 1024, 'x');
    folder_->write("boards.sqlite", garbage);
    ServerProcess damaged(Launch{{"--database", database()}, std::nullopt}, folder_->at("server.log"));
    EXPECT_FALSE(damaged.started());
    EXPECT_EQ(damaged.status(), 1);
    const std::string log = folder_->read("server.log");
    EXPECT_NE(log.find("not a database"), std::string::npos) << log;
    EXPECT_NE(log.find(database()), std::string::npos) << log;
    EXPECT_EQ(folder_->read("boards.sqlite"), garbage);
}

TEST_F(ServerTest, AFullDiskRefusesRunsWithoutLosingThoseAcknowledged) {
    const std::vector<Bytes> runs = RecordRuns(40);
    // Room for the tables and a few runs' pages in the write-ahead log, then every write fails.
    {
        ServerProcess full(Launch{{"--database", database(), "--submit-rate", "0"}, 96 * 1024},
                           folder_->at("server.log"));
        ASSERT_TRUE(full.started()) << folder_->read("server.log");
        auto client = full.client();
        std::map<std::size_t, std::int64_t> acknowledged;
        int refused = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto reply =
                client->Post("/api/runs", RunBody("Ann", kKeyA, runs[i]).dump(), "application/json");
            ASSERT_TRUE(reply) << "the server went away";
            if (reply->status == 200) {
                acknowledged[i] = json::parse(reply->body)["id"];
            } else {
                EXPECT_EQ(reply->status, 503) << reply->body;
                EXPECT_TRUE(json::parse(reply->body)["error"].is_string());
                ++refused;
            }
        }
        EXPECT_GT(refused, 0) << "the disk never filled";
        EXPECT_GT(acknowledged.size(), 0u);
        // Still answering what it holds.
        const auto board = client->Get("/api/boards/Easy");
        ASSERT_TRUE(board);
        EXPECT_NE(board->status, 500);
        full.Kill();

        StartServer();
        for (const auto& [index, id] : acknowledged) {
            const Reply replay = Get("/api/runs/" + std::to_string(id) + "/replay");
            ASSERT_EQ(replay.status, 200) << "run " << id;
            EXPECT_EQ(replay.body, std::string(runs[index].begin(), runs[index].end()));
        }
        // The refused runs were not kept: they go in now as new runs.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Reply reply = Submit("Ann", kKeyA, runs[i]);
            ASSERT_EQ(reply.status, 200) << reply.body;
            EXPECT_EQ(reply.json()["duplicate"], acknowledged.count(i) == 1) << "run " << i;
            if (acknowledged.count(i)) {
                EXPECT_EQ(reply.json()["id"], acknowledged[i]);
            }
        }
    }
}

// 1,000 submissions from four clients; the server is killed (SIGKILL) after a random count of answers
// and started again on the same database, its clients going on against the new one. A submission that
// got no answer is sent again after the restart: the same bytes are one run, stored whole or not at all.
TEST_P(BoardsTest, KilledAtRandomPointsEveryAcknowledgedRunIsThereOnceAndNothingElse) {
    constexpr std::size_t kRuns = 1000;
    constexpr int kClients = 4;
    constexpr std::size_t kPlayers = 7;
    // Recorded once for both back ends.
    static const std::vector<Bytes> runs = RecordRuns(static_cast<int>(kRuns));
    const std::string keys[kPlayers] = {
        "00000000000000000000000000000000", "11111111111111111111111111111111",
        "22222222222222222222222222222222", "33333333333333333333333333333333",
        "44444444444444444444444444444444", "55555555555555555555555555555555",
        "66666666666666666666666666666666"};
    auto playerOf = [&](std::size_t i) { return i % kPlayers; };

    std::mt19937 random(20270102);
    StartServer();
    std::mutex mutex;  // guards what follows and the server's restarts
    std::map<std::size_t, std::int64_t> ids;
    std::vector<std::size_t> unanswered;
    std::atomic<std::size_t> next{0};
    std::size_t answers = 0;
    std::size_t killAt = random() % 60 + 5;
    int kills = 0;
    int port = server().port();

    auto submit = [&](std::size_t i, int at) -> std::optional<json> {
        httplib::Client client("127.0.0.1", at);
        client.set_read_timeout(60);
        const auto reply = client.Post(
            "/api/runs", RunBody("P" + std::to_string(playerOf(i)), keys[playerOf(i)], runs[i]).dump(),
            "application/json");
        if (!reply || reply->status != 200) return std::nullopt;
        return json::parse(reply->body);
    };
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&] {
            for (std::size_t i = next++; i < kRuns; i = next++) {
                int at;
                {
                    std::lock_guard lock(mutex);
                    at = port;
                }
                const auto stored = submit(i, at);
                std::lock_guard lock(mutex);
                if (!stored) {
                    unanswered.push_back(i);
                    continue;
                }
                ids[i] = (*stored)["id"];
                if (++answers < killAt) continue;
                // Killed while the other clients' submissions are in flight.
                server().Kill();
                ++kills;
                killAt = answers + random() % 60 + 5;
                StartServer();
                port = server().port();
            }
        });
    }
    for (std::thread& t : clients) t.join();
    EXPECT_GT(kills, 5);

    // Again whatever got no answer: it was stored whole before the kill (the same run) or not at all.
    for (std::size_t i : unanswered) {
        const auto stored = submit(i, server().port());
        ASSERT_TRUE(stored) << "run " << i << " refused after the restarts";
        ids[i] = (*stored)["id"];
    }
    ASSERT_EQ(ids.size(), kRuns);
    std::set<std::int64_t> distinct;
    for (const auto& [i, id] : ids) distinct.insert(id);
    EXPECT_EQ(distinct.size(), kRuns) << "two submissions became one run";

    // Every run is there once: sent again, each is its own run, already stored, with the id it was given.
    for (std::size_t i = 0; i < kRuns; ++i) {
        const auto again = submit(i, server().port());
        ASSERT_TRUE(again) << "run " << i;
        EXPECT_EQ((*again)["id"], ids[i]) << "run " << i;
        EXPECT_EQ((*again)["duplicate"], true) << "run " << i;
    }
    // And the board is each player's best of exactly these runs: no entry half-written, none missing.
    std::map<std::size_t, std::pair<std::int64_t, std::int64_t>> best;  // player: score, id
    for (std::size_t i = 0; i < kRuns; ++i) {
        const std::int64_t score = ClaimOf(runs[i]).score, id = ids[i];
        auto [it, fresh] = best.try_emplace(playerOf(i), score, id);
        if (!fresh && (score > it->second.first || (score == it->second.first && id < it->second.second)))
            it->second = {score, id};
    }
    const json board = Get("/api/boards/Easy").json();
    ASSERT_EQ(board["entries"].size(), kPlayers) << board.dump();
    for (const json& entry : board["entries"]) {
        const std::size_t player = std::stoul(entry["name"].get<std::string>().substr(1));
        EXPECT_EQ(entry["score"], best[player].first) << entry.dump();
        EXPECT_EQ(entry["run"], best[player].second) << entry.dump();
    }
}

}  // namespace

}  // namespace server_test
