#pragma once
// The game's line to the world boards' server. A backend's transport carries the requests (a worker
// thread on the desktop, the browser's fetch on the web); the answers are handed back on the game's
// thread at the end of a frame, so that no frame waits on the network. Without a transport there is no
// server and every request is answered at once with status 0 and the reason.
//
//     scene.system<WorldLink>().send({"GET", "/api/boards/Easy", ""}, [](const Answer& a) { ... });

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene_system.h"

namespace platform::world {

struct Request {
    std::string method;  // "GET" or "POST"
    std::string path;    // from the server's root: "/api/..."
    std::string body;    // JSON for a POST
};

struct Answer {
    int status = 0;  // 0: no answer (no server, unreachable, timed out); error says why
    std::string body;
    std::string error;
    double retry_after = 0;  // seconds, from a refusal that gave them
};

class Transport {
  public:
    virtual ~Transport() = default;
    // Never blocks; the ticket names the answer.
    virtual std::uint64_t start(Request request) = 0;
    // The answers that have come since the last call.
    virtual std::vector<std::pair<std::uint64_t, Answer>> take_answers() = 0;
    // Waits until every request started has its answer, for at most seconds; false if one has not.
    // For scripted runs, which wait for the server at a point of their own choosing.
    virtual bool settle(double seconds) = 0;
};

constexpr const char* kNoServer = "no server set";

// An answer's error for a status other than 200: "status N", with the server's one-line reason when its
// body gives one.
std::string refusal(int status, const std::string& body);

class WorldLink final : public SceneSystem {
  public:
    using Done = std::function<void(const Answer&)>;

    explicit WorldLink(Scene& /*scene*/) {}

    // Set by whoever drives the game's own scene; others have none.
    void set_transport(std::shared_ptr<Transport> transport) { transport_ = std::move(transport); }
    bool connected() const { return transport_ != nullptr; }

    // done runs on the game's thread, in the end of a later frame (at once without a transport). Answers
    // to a scene put away before they came are dropped with it.
    void send(Request request, Done done);
    std::size_t in_flight() const { return waiting_.size(); }

    // Waits for every answer (a scripted run's) and hands them out now.
    bool settle(double seconds);

    void end_of_frame(float real_seconds) override;

  private:
    void hand_out();

    std::shared_ptr<Transport> transport_;
    std::map<std::uint64_t, Done> waiting_;
};

}  // namespace platform::world
