#pragma once
// The world link's transport on the desktop and in headless runs: requests go over HTTP(S), one at a
// time, on a worker thread of its own (cpp-httplib), with a timeout on every connection.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/world/world_link.h"

namespace httplib {
class Client;
}

namespace platform::http {

// "http://host[:port]" or "https://..." with nothing after but an optional "/": the server's root.
// Nothing, with the reason, for any other text.
std::optional<std::string> server_root(std::string_view url, std::string& error);

class HttpTransport final : public world::Transport {
  public:
    // root as server_root gives it.
    explicit HttpTransport(const std::string& root);
    ~HttpTransport() override;
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    std::uint64_t start(world::Request request) override;
    std::vector<std::pair<std::uint64_t, world::Answer>> take_answers() override;
    bool settle(double seconds) override;

  private:
    void work();
    world::Answer carry(const world::Request& request);

    std::unique_ptr<httplib::Client> client_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::uint64_t, world::Request>> requests_;
    std::vector<std::pair<std::uint64_t, world::Answer>> answers_;
    std::uint64_t next_ = 1;
    std::size_t busy_ = 0;  // started and not yet answered
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform::http
