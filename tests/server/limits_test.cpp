// What keeps the server bounded: per-address rate limits, the browser's cross-origin access for the
// site's own origin only, connections cut when a client stalls; and the web site's files, sent as
// their precompressed copies when the browser takes them.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "boards_fixture.h"
#include "platform/replay/replay_codec.h"

namespace server_test {

namespace {

using nlohmann::json;

// A raw connection, for what an HTTP client library would not send.
class RawConnection {
  public:
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    bool connected() const { return connected_; }
    void Send(const std::string& bytes) const {
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    // Everything the server sends until it closes the connection, or nothing when it has not closed
    // it within the bound.
    std::optional<std::string> ReadUntilClosed(std::chrono::seconds bound) const {
        return ReadUntil({}, bound);
    }
    // What the server has sent once it holds the marker (or, with none, once it closes), or nothing
    // when that has not come within the bound.
    std::optional<std::string> ReadUntil(std::string_view marker, std::chrono::seconds bound) const {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 200) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return marker.empty() ? std::optional(got) : std::nullopt;
            got.append(chunk, static_cast<std::size_t>(n));
            if (!marker.empty() && got.find(marker) != std::string::npos) return got;
        }
        return std::nullopt;
    }

  private:
    int fd_;
    bool connected_ = false;
};

const std::vector<Bytes>& Runs() {
    static const std::vector<Bytes> runs = RecordRuns(3);
    return runs;
}

TEST_F(ServerTest, AnAddressOverItsRateWaitsAndItsRunIsNotStored) {
    StartServer({"--submit-rate", "2", "--read-rate", "0.5"});
    EXPECT_EQ(Submit("Ann", kKeyA, Runs()[0]).status, 200);
    EXPECT_EQ(Submit("Bob", kKeyB, Runs()[1]).status, 200);
    const Reply refused = Submit("Cy", kKeyC, Runs()[2]);
    EXPECT_EQ(refused.status, 429) << refused.body;
    EXPECT_GE(std::stoi(refused.retryAfter.empty() ? "0" : refused.retryAfter), 1);
    EXPECT_TRUE(refused.json()["error"].is_string());

    const Reply board = Get("/api/boards/Easy");
    EXPECT_EQ(board.status, 200);
    EXPECT_EQ(board.json()["entries"].size(), 2u) << board.body;
    EXPECT_EQ(Get("/api/boards/Easy").status, 429);

    // A run as long as three short ones' worth of play is charged so: past what the address has left,
    // it waits without being played.
    StartServer({"--submit-rate", "2"});
    std::string error;
    auto longer = platform::replay::decode(Runs()[0], error).value();
    longer.frames.resize(3 * 3 * 60 * 60, longer.frames.back());
    const Reply charged = Submit("Ann", kKeyA, platform::replay::encode(longer, error).value());
    EXPECT_EQ(charged.status, 429) << charged.body;
    EXPECT_EQ(Submit("Ann", kKeyA, Runs()[0]).status, 200);
}

TEST_F(ServerTest, OnlyTheSitesOwnOriginMayCallFromABrowser) {
    const std::string origin = "https://boards.example";
    StartServer({"--origin", origin});
    auto client = server().client();
    const auto own =
        client->Options("/api/runs", {{"Origin", origin}, {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 204);
    EXPECT_EQ(own->get_header_value("Access-Control-Allow-Origin"), origin);
    EXPECT_EQ(own->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
    const auto other = client->Options("/api/runs", {{"Origin", "https://elsewhere.example"}});
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
    const auto read = client->Get("/api/boards/Easy", {{"Origin", origin}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->get_header_value("Access-Control-Allow-Origin"), origin);
    const auto foreign = client->Get("/api/boards/Easy", {{"Origin", "null"}});
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(foreign->has_header("Access-Control-Allow-Origin"));
}

TEST_F(ServerTest, AStalledClientIsCutOffWhileOthersAreServedAndNothingIsStored) {
    StartServer();
    const std::string body = RunBody("Ann", kKeyA, Runs()[0]).dump();
    RawConnection silent(server().port());
    RawConnection halfway(server().port());
    ASSERT_TRUE(silent.connected() && halfway.connected());
    halfway.Send("POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, body.size() / 2));
    // Served meanwhile.
    EXPECT_EQ(Get("/api/boards/Easy").status, 200);
    // The server's timeouts are 5 s; the bound is generous.
    EXPECT_TRUE(silent.ReadUntilClosed(std::chrono::seconds(30)));
    EXPECT_TRUE(halfway.ReadUntilClosed(std::chrono::seconds(30)));
    EXPECT_EQ(Get("/api/boards/Easy").json()["entries"].size(), 0u);
    EXPECT_EQ(Submit("Ann", kKeyA, Runs()[0]).json()["duplicate"], false);
}

// The body limit is the Content-Length's: a body that could grow past it as it is read is refused
// before it is.
TEST_F(ServerTest, BodiesTheLimitCannotMeasureAreRefusedBeforeTheyAreRead) {
    StartServer();
    struct Case {
        const char* what;
        std::string headers;
        int status;
    };
    for (const Case& c : std::vector<Case>{
             {"chunked", "Transfer-Encoding: chunked\r\n", 411},
             {"compressed", "Content-Encoding: gzip\r\nContent-Length: 20\r\n", 415},
             {"longer than the limit", "Content-Length: 99999999999999\r\n", 413},
             {"a length past any number", "Content-Length: 99999999999999999999999999\r\n", 413},
         }) {
        SCOPED_TRACE(c.what);
        RawConnection raw(server().port());
        ASSERT_TRUE(raw.connected());
        raw.Send("POST /api/runs HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" + c.headers +
                 "\r\n{\"name\":");
        // Answered without waiting for the rest of the body (the server's timeouts are 5 s).
        const auto reply = raw.ReadUntil("\"}", std::chrono::seconds(4));
        ASSERT_TRUE(reply) << "the server waited for the body";
        EXPECT_EQ(reply->substr(0, 12), "HTTP/1.1 " + std::to_string(c.status)) << *reply;
        EXPECT_NE(reply->find("{\"error\":"), std::string::npos) << *reply;
    }
    EXPECT_EQ(Get("/api/boards/Easy").json()["entries"].size(), 0u);
}

TEST_F(ServerTest, SiteFilesGoAsTheirPrecompressedCopyTheBrowserTakes) {
    std::filesystem::create_directories(folder_->at("site"));
    folder_->write("site/index.html", "<!doctype html><p>page</p>");
    folder_->write("site/index.html.br", "brotli copy");
    folder_->write("site/index.html.gz", "gzip copy");
    folder_->write("site/game.wasm", "wasm bytes");
    folder_->write("secret.txt", "not the site's");
    StartServer({"--site", folder_->at("site")});
    auto client = server().client();
    // The library would decompress what it asked to be compressed: ask by hand and read the bytes.
    client->set_decompress(false);
    struct Case {
        const char* path;
        const char* accept;
        const char* body;
        const char* encoding;
    };
    for (const Case& c :
         std::vector<Case>{{"/", "gzip, deflate, br", "brotli copy", "br"},
                           {"/index.html", "gzip", "gzip copy", "gzip"},
                           {"/index.html", "br;q=0, gzip", "gzip copy", "gzip"},
                           {"/index.html", "", "<!doctype html><p>page</p>", ""},
                           {"/index.html", "gzip;q=0, br;q=0", "<!doctype html><p>page</p>", ""},
                           {"/game.wasm", "br, gzip", "wasm bytes", ""}}) {
        SCOPED_TRACE(std::string(c.path) + " with " + c.accept);
        httplib::Headers headers;
        if (*c.accept) headers.emplace("Accept-Encoding", c.accept);
        const auto got = client->Get(c.path, headers);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->status, 200);
        EXPECT_EQ(got->body, c.body);
        EXPECT_EQ(got->get_header_value("Content-Encoding"), c.encoding);
    }
    EXPECT_EQ(client->Get("/game.wasm")->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(client->Get("/missing.js")->status, 404);
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/a/../../secret.txt"}) {
        RawConnection raw(server().port());
        raw.Send(std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        const auto reply = raw.ReadUntilClosed(std::chrono::seconds(30));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->find("not the site's"), std::string::npos) << path;
        EXPECT_NE(reply->find(" 404 "), std::string::npos) << path << ": " << *reply;
    }
    EXPECT_EQ(Get("/api/boards/Easy").status, 200);
}

}  // namespace

}  // namespace server_test
