#pragma once
// Sends each finished run's replay to the world boards in the background. A run is queued in the store
// ("WorldQueue", oldest first, at most kQueueLimit: a run queued on a full queue puts out the oldest)
// and the queue's head goes whenever the server answers; runs made offline wait. A refused run (a bad
// replay, another version, too long) is dropped with its reason, never tried again; one the server
// could not take now (no answer, busy, too many requests, no boards there) waits and is tried again later,
// each time a little later up to kMaxWait. A damaged queue is said and kept aside under "WorldQueueDamaged".
// Nothing is queued or sent while no server is set.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/replay/replay.h"
#include "platform/world/world_link.h"

namespace world {

constexpr const char* kQueueKey = "WorldQueue";
constexpr const char* kDamagedQueueKey = "WorldQueueDamaged";
constexpr std::size_t kQueueLimit = 20;
constexpr double kFirstWait = 5;  // real seconds after a failure
constexpr double kMaxWait = 300;
// A body the server takes is at most 256 KiB; this leaves room for the rest of it.
constexpr std::size_t kMaxReplayText = 250 * 1024;

struct Waiting {
    std::string replay;  // the file's bytes in standard base64
    std::string daily;   // the day of a daily column's run, else empty
    friend bool operator==(const Waiting&, const Waiting&) = default;
};

// The day whose daily column the replay's run is (one from the menu, on the daily level, from the seed
// that day gives, as the server checks it); empty for any other run.
std::string DailyDay(platform::Scene& scene, const platform::replay::Replay& replay);
// The queue as stored; nothing (why says) when the value is damaged. An absent one is empty.
std::optional<std::vector<Waiting>> ParseQueue(const std::string& text, std::string& why);
std::string QueueText(const std::vector<Waiting>& queue);

}  // namespace world

class WorldSender final : public platform::Behaviour {
  public:
    static inline platform::Handle<WorldSender> instance;

    // The link its runs go by: made only in the game's own scene, and only with a server.
    void Connect(platform::world::WorldLink& link);
    bool Connected() const { return link_ != nullptr; }

    // A finished run's replay; daily: its day when it is that day's daily column.
    void Queue(std::span<const std::uint8_t> replay, std::string daily);

    std::size_t Waiting() const { return queue_.size(); }
    const std::string& LastError() const { return error_; }
    // Called after a run is ranked (the boards shown are out of date).
    std::function<void()> on_ranked;

  protected:
    void on_created() override;
    void on_removed() override;
    void on_frame() override;

  private:
    void Load();
    void Store();
    void Send();
    void Answered(const platform::world::Answer& answer);
    void Retry(const std::string& why, double at_least);

    platform::world::WorldLink* link_ = nullptr;
    std::vector<world::Waiting> queue_;
    bool loaded_ = false;
    bool sending_ = false;
    double nextTry_ = 0;  // unscaled seconds
    double wait_ = world::kFirstWait;
    std::string error_;
};
