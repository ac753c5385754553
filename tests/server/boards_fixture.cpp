/*
 * Gives each test a database of its own and runs a server process on it, reached over HTTP. SetUp
 * only settles the database's address; a test must call StartServer before Post, Submit or Get,
 * which use the server's client directly. Submit wraps a run with RunBody and goes through Post,
 * and a call without an answer becomes a Reply of status 0.
 */
#include "boards_fixture.h"

#include <cstdlib>

#include "platform/base64.h"

namespace server_test {

nlohmann::json RunBody(const std::string& name, const std::string& key, const Bytes& replay) {
    return {{"name", name}, {"key", key}, {"replay", platform::base64_encode(replay)}};
}

void ServerFixture::SetUp() {
    folder_ = std::make_unique<test_support::HeadlessFolder>("boards");
    if (Backend() == "sqlite") {
        database_ = folder_->at("boards.sqlite");
        return;
    }
    std::string why;
    PostgresServer* postgres = PostgresServer::Shared(why);
    if (!postgres) {
        // Both FAIL and GTEST_SKIP return from SetUp, and GoogleTest then leaves the test's body
        // out.
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true") FAIL() << why;
        GTEST_SKIP() << why;
    }
    database_ = postgres->NewDatabase();
}

void ServerFixture::StartServer(std::vector<std::string> args) {
    // The old server goes first: plain assignment would build the new one on the same database
    // while the old one still existed.
    server_.reset();
    args.insert(args.begin(), {"--database", database_, "--submit-rate", "0", "--read-rate", "0"});
    // Later options win: a test's own rates replace the unlimited ones.
    server_ = std::make_unique<ServerProcess>(Launch{args, std::nullopt}, folder_->at("server.log"));
    ASSERT_TRUE(server_->started()) << folder_->read("server.log");
}

Reply ServerFixture::Post(const std::string& body, const std::string& path) {
    const auto result = server_->client()->Post(path.c_str(), body, "application/json");
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("Retry-After")};
}

Reply ServerFixture::Submit(const std::string& name, const std::string& key, const Bytes& replay) {
    return Post(RunBody(name, key, replay).dump());
}

Reply ServerFixture::Get(const std::string& path) {
    const auto result = server_->client()->Get(path.c_str());
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("Retry-After")};
}

std::string BackendName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

INSTANTIATE_TEST_SUITE_P(Backends, BoardsTest, ::testing::Values("sqlite", "postgresql"), BackendName);

}  // namespace server_test
