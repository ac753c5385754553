// The boards' API end to end: genuine runs ranked by the score their playback reproduces, tampered and
// malformed submissions refused and never stored, on both back ends.

#include <functional>

#include "boards_fixture.h"
#include "platform/base64.h"
#include "platform/replay/deflate.h"
#include "platform/replay/replay_codec.h"

namespace server_test {

namespace {

using nlohmann::json;

// The runs are recorded on the first call and kept for the rest of the process, so the tests on
// both back ends share them. They are handed out const: a test that alters one works on a copy.
const std::vector<Bytes>& EasyRuns() {
    static const std::vector<Bytes> runs = RecordRuns(4);
    return runs;
}

// A reply without "entries", such as a refusal or a body that is not JSON, gives an empty list
// just as an empty board does. Check the status as well where the two must be told apart.
std::vector<json> Entries(const Reply& reply) {
    const json board = reply.json();
    return board.contains("entries") ? board["entries"].get<std::vector<json>>() : std::vector<json>{};
}

// Stores four runs, sends one of them again, then reads back the board, one player's own place on
// it and a stored replay. The expected board is worked out here from the scores the replays claim
// and compared with what the server ranked.
TEST_P(BoardsTest, GenuineRunsRankByTheirReproducedScoreEachPlayerOnceWithTheirBest) {
    StartServer();
    const std::vector<Bytes>& runs = EasyRuns();
    // Two players, two runs each; their scores as the replays claim them (the server plays them).
    std::vector<std::int64_t> ids;
    // Keys, names and runs go by the same index: runs 0 and 1 belong to kKeyA, 2 and 3 to kKeyB.
    // The first key changes its name between its runs, so the board has to tell players apart by
    // key.
    const char* keys[] = {kKeyA, kKeyA, kKeyB, kKeyB};
    const char* names[] = {"Ann", "Ann 2", "Bob", "Bob"};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Reply reply = Submit(names[i], keys[i], runs[i]);
        ASSERT_EQ(reply.status, 200) << reply.body;
        const json stored = reply.json();
        EXPECT_EQ(stored["board"], "Easy");
        EXPECT_EQ(stored["score"], ClaimOf(runs[i]).score);
        EXPECT_EQ(stored["duplicate"], false);
        EXPECT_TRUE(stored["daily"].is_null());
        EXPECT_GE(stored["rank"].get<int>(), 1);
        ids.push_back(stored["id"]);
    }
    // The same bytes again are the same run.
    const Reply again = Submit("Someone", kKeyC, runs[2]);
    // The resend comes under a third key and name, yet must answer with the first id. kKeyC gains
    // no entry by it, which the count of two entries below relies on.
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.json()["id"], ids[2]);
    EXPECT_EQ(again.json()["duplicate"], true);

    // Each player's best, ties to the earlier run; the name is the player's latest.
    struct Best {
        std::int64_t score, run;
        std::string name;
    };
    // The strict comparison keeps run a on a tie, and a is the one submitted first: scores 5 and 7
    // give b, 7 and 7 give a. The name is passed in because it does not depend on which run wins.
    auto best = [&](std::size_t a, std::size_t b, std::string name) {
        const std::int64_t sa = ClaimOf(runs[a]).score, sb = ClaimOf(runs[b]).score;
        return sb > sa ? Best{sb, ids[b], name} : Best{sa, ids[a], name};
    };
    std::vector<Best> expected = {best(0, 1, "Ann 2"), best(2, 3, "Bob")};
    // Higher score first; between equal scores the lower run id, so that a tie between the two
    // players also has one fixed order.
    std::sort(expected.begin(), expected.end(), [](const Best& x, const Best& y) {
        return x.score != y.score ? x.score > y.score : x.run < y.run;
    });
    const Reply board = Get("/api/boards/Easy");
    ASSERT_EQ(board.status, 200) << board.body;
    const std::vector<json> entries = Entries(board);
    ASSERT_EQ(entries.size(), 2u) << board.body;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]["rank"], i + 1);
        EXPECT_EQ(entries[i]["score"], expected[i].score);
        EXPECT_EQ(entries[i]["run"], expected[i].run);
        EXPECT_EQ(entries[i]["name"], expected[i].name);
    }
    EXPECT_TRUE(board.json()["you"].is_null());
    // The player's id is taken from the board itself, since the replies to the submissions are not
    // read for one. Without ?player= the board's "you" is null, as checked just above.
    const std::int64_t second = entries[1]["player"];
    const Reply mine = Get("/api/boards/Easy?player=" + std::to_string(second));
    // The whole object is compared, so a field added to "you" fails here too.
    EXPECT_EQ(mine.json()["you"],
              (json{{"rank", 2}, {"run", expected[1].run}, {"score", expected[1].score}}));
    EXPECT_EQ(Entries(Get("/api/boards/Hard")).size(), 0u);

    // Any entry can be watched: its replay as it was sent.
    const Reply replay = Get("/api/runs/" + std::to_string(ids[1]) + "/replay");
    ASSERT_EQ(replay.status, 200);
    EXPECT_EQ(replay.body, std::string(runs[1].begin(), runs[1].end()));
}

// The two refusals come before the accepted run on purpose: the counts at the end would be higher
// if either had been stored.
TEST_P(BoardsTest, DailyRunsJoinTheirDaysBoardOnlyWhenTheyAreThatDaysColumn) {
    StartServer();
    const std::vector<Bytes> daily = RecordRuns(1, "2027-01-02");
    const Bytes& easy = EasyRuns()[0];
    // The body is taken by value, so each call adds its date to a fresh copy.
    auto withDaily = [](json body, const std::string& date) {
        body["daily"] = date;
        return body.dump();
    };
    // First a daily run sent for the wrong day, then an ordinary run sent for a day it was not
    // recorded for; only the matching pair after them is accepted.
    EXPECT_EQ(Post(withDaily(RunBody("Ann", kKeyA, daily[0]), "2027-01-03")).status, 400);
    EXPECT_EQ(Post(withDaily(RunBody("Ann", kKeyA, easy), "2027-01-02")).status, 400);
    const Reply stored = Post(withDaily(RunBody("Ann", kKeyA, daily[0]), "2027-01-02"));
    ASSERT_EQ(stored.status, 200) << stored.body;
    // One submission stands on two boards, its level's and its day's, and both must show it: the
    // day's entry carries the same run id.
    EXPECT_EQ(stored.json()["board"], "Hard");
    EXPECT_EQ(stored.json()["daily"], "2027-01-02");
    EXPECT_EQ(stored.json()["dailyRank"], 1);
    const std::vector<json> day = Entries(Get("/api/boards/daily/2027-01-02"));
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0]["run"], stored.json()["id"]);
    EXPECT_EQ(Get("/api/boards/daily/2027-01-02").json()["board"], "daily/2027-01-02");
    EXPECT_EQ(Entries(Get("/api/boards/Hard")).size(), 1u);
    EXPECT_EQ(Entries(Get("/api/boards/daily/2027-01-03")).size(), 0u);
}

// A file with a true check of a run one frame longer than the replay reader takes: the payload of the
// given replay up to its count of frames, the count, and nothing after (the reader stops at the count).
Bytes LongerThanAnyRun(platform::replay::Replay replay) {
    using namespace platform::replay;
    // Encodes the replay with the given number of identical frames and returns the unpacked
    // payload. The file is 9 bytes of header, the packed payload and a 4-byte check, hence the
    // start at 9 and the length of size less 13.
    const auto payload = [&](std::size_t frames) {
        replay.frames.assign(frames, replay.frames.front());
        std::string error;
        const Bytes file = encode(replay, error).value();
        // The unpacked size is stored low byte first: bytes 10 27 00 00 in hex give 0x2710, or
        // 10000. The last byte is widened before its shift, as a shift by 24 in a plain int could
        // reach the sign bit.
        const std::size_t size =
            file[5] | file[6] << 8 | file[7] << 16 | static_cast<std::size_t>(file[8]) << 24;
        return decompress(std::span(file).subspan(9, file.size() - 13), size).value();
    };
    // Two payloads that differ only in their number of frames first part at the count itself, so
    // the first mismatch marks where the count is written. This finds the place without spelling
    // out the fields before it.
    const Bytes one = payload(1), two = payload(2);
    const std::size_t prefix = std::mismatch(one.begin(), one.end(), two.begin()).first - one.begin();
    Bytes body(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(prefix));
    // The count goes out seven bits at a time, lowest first, with the high bit set while more
    // follow: 300 would become AC 02 in hex. The test sits after the push so that the last group
    // is written before the loop ends.
    for (std::uint64_t count = kMaxFrames + 1;; count >>= 7) {
        body.push_back(static_cast<std::uint8_t>((count & 0x7F) | (count > 0x7F ? 0x80 : 0)));
        if (count <= 0x7F) break;
    }
    Bytes file = {'B', 'F', 'R', 'P', kFormatVersion};
    // This is the size before packing, the same field that payload reads back above.
    for (int shift = 0; shift < 32; shift += 8)
        file.push_back(static_cast<std::uint8_t>(body.size() >> shift));
    const Bytes packed = compress(body);
    file.insert(file.end(), packed.begin(), packed.end());
    // The check covers everything written so far, header included, so it has to be taken before
    // its own four bytes are appended.
    const std::uint32_t check = crc32(file);
    for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<std::uint8_t>(check >> shift));
    return file;
}

// Each case sets one of the two functions. The test calls change when it is set and damage
// otherwise, and calling an empty std::function throws, so a case must not leave both empty.
struct Tamper {
    const char* what;
    int status;
    std::function<void(platform::replay::Replay&)> change;  // on the decoded replay, then encoded again
    std::function<void(Bytes&)> damage;                     // or on the file's bytes
};

// Each case spoils a copy of one genuine run and expects its status and an error text. Only after
// all of them are the boards read, so a single stored refusal would show.
TEST_P(BoardsTest, TamperedReplaysAreRefusedAndNeverStored) {
    StartServer();
    const Bytes& genuine = EasyRuns()[3];
    using platform::replay::Replay;
    const std::vector<Tamper> cases = {
        {"a frame time changed", 400, [](Replay& r) { r.frames[r.frames.size() / 2].seconds = 0.05f; }, {}},
        {"a score claimed higher", 400, [](Replay& r) { r.result[0] += 1; }, {}},
        {"touches added: a swipe each way while the run waits for the spike",
         400,
         [](Replay& r) {
             // Each swipe starts at the middle of the recorded screen and ends 400 away from it:
             // left, right, then along y both ways.
             const float x = static_cast<float>(r.width) / 2, y = static_cast<float>(r.height) / 2;
             const float ways[][2] = {{-400, 0}, {400, 0}, {0, 400}, {0, -400}};
             for (std::size_t i = 0; i < 4; ++i) {
                 // The swipes begin at frames 40, 60, 80 and 100, each taking three frames for
                 // down, move and up. The last touches frame 102, so the run used must have at
                 // least 103 frames.
                 const std::size_t at = 40 + 20 * i;
                 const platform::Vec2 end{x + ways[i][0], y + ways[i][1]};
                 r.frames[at].touches.push_back({platform::TouchEventKind::down, 7, {x, y}});
                 r.frames[at + 1].touches.push_back({platform::TouchEventKind::move, 7, end});
                 r.frames[at + 2].touches.push_back({platform::TouchEventKind::up, 7, end});
             }
         },
         {}},
        {"the result's level swapped", 400, [](Replay& r) { r.result[3] = 3; }, {}},
        {"the stored level swapped",
         400,
         [](Replay& r) {
             // Only the stored setting changes; the level in the result stays, so the two no
             // longer agree.
             for (auto& [key, value] : r.prefs)
                 if (key == "DIFFICULTY") value = std::int32_t{3};
         },
         {}},
        {"another game version", 409, [](Replay& r) { r.game = "blockfall 0.9.0"; }, {}},
        {"another format version", 409, {}, [](Bytes& b) { b[4] = 2; }},
        {"cut short", 400, {}, [](Bytes& b) { b.resize(b.size() / 2); }},
        {"its check broken", 400, {}, [](Bytes& b) { b.back() ^= 0x55; }},
        {"garbage", 400, {}, [](Bytes& b) { b.assign(300, 0xA7); }},
        {"longer than the game records",
         413,
         {},
         [](Bytes& b) {
             std::string error;
             // The bytes are decoded before b is overwritten, so the overlong file is built from
             // the genuine run's own settings.
             b = LongerThanAnyRun(platform::replay::decode(b, error).value());
         }},
        {"nothing", 400, {}, [](Bytes& b) { b.clear(); }},
    };
    for (const Tamper& tamper : cases) {
        SCOPED_TRACE(tamper.what);
        Bytes bytes = genuine;
        if (tamper.change) {
            std::string error;
            auto replay = platform::replay::decode(bytes, error);
            ASSERT_TRUE(replay) << error;
            tamper.change(*replay);
            // Encoding again gives the changed replay a matching check, so the refusal has to come
            // from its content and not from a broken file.
            bytes = platform::replay::encode(*replay, error).value();
        } else {
            tamper.damage(bytes);
        }
        const Reply reply = Submit("Mallory", kKeyA, bytes);
        EXPECT_EQ(reply.status, tamper.status) << reply.body;
        EXPECT_TRUE(reply.json()["error"].is_string()) << reply.body;
    }
    for (const char* board : {"Easy", "Normal", "Hard", "Impossible"})
        EXPECT_EQ(Entries(Get(std::string("/api/boards/") + board)).size(), 0u) << board;
    // Asked for by id as well, because a board lists one run for each player and not every stored
    // run.
    EXPECT_EQ(Get("/api/runs/1/replay").status, 404);
    // The genuine one still goes in: nothing of the refusals stood in its way.
    EXPECT_EQ(Submit("Ann", kKeyA, genuine).status, 200);
}

TEST_P(BoardsTest, MalformedRequestsGetAClearRefusal) {
    StartServer();
    const std::string replay = platform::base64_encode(EasyRuns()[0]);
    // Starts from a body that would be accepted and changes one thing, so a refusal can be put
    // down to that change alone.
    auto body = [&](std::function<void(json&)> change) {
        json b = {{"name", "Ann"}, {"key", kKeyA}, {"replay", replay}};
        change(b);
        return b.dump();
    };
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The huge number is written by hand because it overflows a double and could not come out of a
    // json value. The unpadded case depends on the replay's length: a multiple of three bytes has
    // no '=' to cut, so the body stays whole and 200 is expected.
    const std::vector<Case> cases = {
        {"not JSON", "{\"name\": ", 400},
        {"empty", "", 400},
        {"an array", "[1, 2]", 400},
        {"a name of a number", body([](json& b) { b["name"] = 12; }), 400},
        {"a key of a number", body([](json& b) { b["key"] = 1e308; }), 400},
        {"a replay of an object", body([](json& b) { b["replay"] = json::object(); }), 400},
        {"a huge number for the replay",
         "{\"name\":\"Ann\",\"key\":\"" + std::string(kKeyA) + "\",\"replay\":1" + std::string(400, '9') +
             "}",
         400},
        {"no name", body([](json& b) { b.erase("name"); }), 400},
        {"an empty name", body([](json& b) { b["name"] = ""; }), 400},
        {"a name of 17", body([](json& b) { b["name"] = "abcdefghijklmnopq"; }), 400},
        {"an injection-shaped name", body([](json& b) { b["name"] = "x'); DROP TABLE runs;--"; }), 400},
        {"a name with a quote", body([](json& b) { b["name"] = "O\"Brien"; }), 400},
        {"a name beyond ASCII", body([](json& b) { b["name"] = "Zo\xc3\xab"; }), 400},
        {"a key in capitals", body([](json& b) { b["key"] = "0123456789ABCDEF0123456789ABCDEF"; }), 400},
        {"a short key", body([](json& b) { b["key"] = "0123456789abcdef"; }), 400},
        {"base64url, not base64", body([](json& b) { b["replay"] = "-_-_"; }), 400},
        {"base64 without padding", body([&](json& b) { b["replay"] = replay.substr(0, replay.find('=')); }),
         replay.find('=') == std::string::npos ? 200 : 400},
        {"a daily of a number", body([](json& b) { b["daily"] = 20270102; }), 400},
        {"a daily not a date", body([](json& b) { b["daily"] = "2027-02-30"; }), 400},
        {"a daily with SQL", body([](json& b) { b["daily"] = "2027-01-02' OR 1=1"; }), 400},
        {"over 256 KiB", body([](json& b) { b["pad"] = std::string(300 * 1024, 'x'); }), 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = Post(c.body);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        if (c.status != 200) {
            EXPECT_TRUE(reply.json()["error"].is_string()) << reply.body;
        }
    }
    struct Read {
        const char* path;
        int status;
    };
    // An unknown board, day or run is a 404, while a bad player in the query of a real board is a
    // 400. The twenty nines are too large for a 64-bit integer.
    for (const Read& read : std::vector<Read>{{"/api/boards/easy", 404},
                                              {"/api/boards/Easy'--", 404},
                                              {"/api/boards/daily/2027-1-2", 404},
                                              {"/api/boards/Easy?player=abc", 400},
                                              {"/api/boards/Easy?player=99999999999999999999", 400},
                                              {"/api/boards/Easy?player=-1", 400},
                                              {"/api/runs/abc/replay", 404},
                                              {"/api/runs/123456/replay", 404},
                                              {"/api/nothing", 404}}) {
        SCOPED_TRACE(read.path);
        const Reply reply = Get(read.path);
        EXPECT_EQ(reply.status, read.status) << reply.body;
        EXPECT_TRUE(reply.json()["error"].is_string()) << reply.body;
    }
    // A name that looks like SQL but keeps the rule is stored as written.
    const Reply stored = Submit("Robert- DROP_ x", kKeyB, EasyRuns()[1]);
    ASSERT_EQ(stored.status, 200) << stored.body;
    const std::vector<json> entries = Entries(Get("/api/boards/Easy"));
    // The name is searched for rather than expected at a fixed place, since the unpadded case
    // above may have stored a run of its own.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [](const json& e) { return e["name"] == "Robert- DROP_ x"; }));
}

}  // namespace

}  // namespace server_test
