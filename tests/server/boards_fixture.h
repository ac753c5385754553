#pragma once
// A blockfall-server on a fresh database of either back end, talked to over HTTP.

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "postgres_server.h"
#include "recorded_runs.h"
#include "server_process.h"
#include "tests/support/headless_folder.h"

namespace server_test {

struct Reply {
    int status = 0;  // 0: no answer
    std::string body;
    std::string retryAfter;
    nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
};

constexpr const char* kKeyA = "0123456789abcdef0123456789abcdef";
constexpr const char* kKeyB = "fedcba9876543210fedcba9876543210";
constexpr const char* kKeyC = "00000000000000000000000000000001";

nlohmann::json RunBody(const std::string& name, const std::string& key, const Bytes& replay);

// On "sqlite" or "postgresql"; PostgreSQL's tests skip when it is missing, but fail on CI.
class ServerFixture : public ::testing::Test {
  protected:
    virtual std::string Backend() const = 0;
    void SetUp() override;

    // The database's address for --database: the same one across restarts of a test.
    const std::string& database() const { return database_; }
    // Starts (or restarts) the server on the test's database with these options.
    void StartServer(std::vector<std::string> args = {});
    ServerProcess& server() { return *server_; }
    void StopServer() { server_.reset(); }

    Reply Post(const std::string& body, const std::string& path = "/api/runs");
    Reply Submit(const std::string& name, const std::string& key, const Bytes& replay);
    Reply Get(const std::string& path);

    std::unique_ptr<test_support::HeadlessFolder> folder_;

  private:
    std::string database_;
    std::unique_ptr<ServerProcess> server_;
};

// What is the same on every back end: on SQLite.
class ServerTest : public ServerFixture {
  protected:
    std::string Backend() const override { return "sqlite"; }
};

// What both back ends must do alike.
class BoardsTest : public ServerFixture, public ::testing::WithParamInterface<std::string> {
  protected:
    std::string Backend() const override { return GetParam(); }
};

std::string BackendName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace server_test
