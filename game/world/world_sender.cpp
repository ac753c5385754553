/*
 * Moves finished runs from the game to the server, one at a time. Queue() encodes a replay,
 * appends it and saves the list; on_frame() starts a send when none is under way and the wait is
 * over; Answered() then removes the head or hands over to Retry(). The list in memory is read from
 * the store once, before its first use, and written back whole after each change. The head stays
 * queued until its answer comes, so a run whose send was cut short is still in the store at the
 * next start.
 */
#include "game/world/world_sender.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/flow/daily_column.h"
#include "game/instance.h"
#include "game/replay/run_replay.h"
#include "game/world/world_player.h"
#include "platform/base64.h"
#include "platform/calendar.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace world {

std::string DailyDay(platform::Scene& scene, const platform::replay::Replay& replay) {
    // The day is read when this is called, not when the run was played: a run begun before
    // midnight and checked after it is compared with the new day's seed.
    const std::string today = scene.system<platform::Calendar>().today();
    const auto result = run_replay::FromFigures(replay.result);
    // A fresh generator seeded for today must have the very state the replay recorded. The test of
    // result comes before its level is read, as unreadable figures give none.
    const bool daily = replay.earlier_runs == 0 && result &&
                       result->level == static_cast<int>(daily::kLevel) &&
                       replay.clock.random == platform::Random(daily::Seed(today)).state();
    return daily ? today : std::string();
}

std::optional<std::vector<Waiting>> ParseQueue(const std::string& text, std::string& why) {
    std::vector<Waiting> queue;
    if (text.empty()) return queue;
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // is no array and so fails the next test.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        why = "not a list";
        return std::nullopt;
    }
    for (const nlohmann::json& entry : parsed) {
        // The order matters: the entry is const, and operator[] on a const object must not be
        // given a missing key. One bad entry rejects the whole list, so no partly read queue is
        // returned.
        if (!entry.is_object() || !entry.contains("replay") || !entry["replay"].is_string() ||
            entry["replay"].get_ref<const std::string&>().empty()) {
            why = "an entry holds no replay";
            return std::nullopt;
        }
        Waiting waiting{entry["replay"].get<std::string>(), {}};
        if (entry.contains("daily")) {
            if (!entry["daily"].is_string()) {
                why = "an entry's day is not a date";
                return std::nullopt;
            }
            waiting.daily = entry["daily"].get<std::string>();
        }
        queue.push_back(std::move(waiting));
    }
    return queue;
}

std::string QueueText(const std::vector<Waiting>& queue) {
    nlohmann::json list = nlohmann::json::array();
    for (const Waiting& waiting : queue) {
        nlohmann::json entry = {{"replay", waiting.replay}};
        // The day is left out when empty, and ParseQueue reads a missing day as empty, so a queue
        // comes back equal to what was written.
        if (!waiting.daily.empty()) entry["daily"] = waiting.daily;
        list.push_back(std::move(entry));
    }
    return list.dump();
}

}  // namespace world

void WorldSender::on_created() {
    publishInstance(instance, *this);
}

void WorldSender::Connect(platform::world::WorldLink& link) {
    // The link is borrowed, not owned: it must outlive its use here.
    link_ = &link;
}

void WorldSender::on_removed() {
    withdrawInstance(instance, *this);
}

void WorldSender::Load() {
    if (loaded_) return;
    // Set before reading, so a damaged queue is reported and put aside once, and later calls
    // cannot overwrite newer entries in memory with stored ones.
    loaded_ = true;
    platform::PrefStore& prefs = scene().prefs();
    const std::string text = prefs.get_string(world::kQueueKey);
    std::string why;
    if (auto queue = world::ParseQueue(text, why)) {
        queue_ = std::move(*queue);
        return;
    }
    platform::log::error(std::string("world: the queue of runs to send is damaged (") + why +
                         "); it is kept under " + world::kDamagedQueueKey + " and a new one begun");
    platform::PrefStore::Batch batch(prefs);
    prefs.set_string(world::kDamagedQueueKey, text);
    prefs.delete_key(world::kQueueKey);
    prefs.flush();
}

void WorldSender::Store() {
    platform::PrefStore& prefs = scene().prefs();
    // An empty queue removes the key instead of storing "[]"; ParseQueue takes the empty text of
    // an absent value as an empty queue.
    if (queue_.empty())
        prefs.delete_key(world::kQueueKey);
    else
        prefs.set_string(world::kQueueKey, world::QueueText(queue_));
    prefs.flush();
}

void WorldSender::Queue(std::span<const std::uint8_t> replay, std::string daily) {
    if (!link_) return;
    Load();
    std::string text = platform::base64_encode(replay);
    // The limit is on the encoded text. Base64 makes 4 characters of 3 bytes, so 256000 characters
    // hold a replay of up to 192000 bytes.
    if (text.size() > world::kMaxReplayText) {
        platform::log::warning("world: the run is too long to send to the world board");
        return;
    }
    // The head may be under way: a full queue puts out the oldest of those that wait behind it.
    if (queue_.size() >= world::kQueueLimit) {
        platform::log::warning("world: " + std::to_string(queue_.size()) +
                               " runs wait to be sent already; the oldest is dropped");
        // With a send under way index 1 goes, because Answered() erases the first entry and must
        // find there the run that was sent.
        queue_.erase(queue_.begin() + (sending_ ? 1 : 0));
    }
    queue_.push_back({std::move(text), std::move(daily)});
    Store();
}

void WorldSender::on_frame() {
    if (!link_ || sending_) return;
    Load();
    // nextTry_ starts at 0, so the first run need not wait.
    if (queue_.empty() || time().unscaled_time < nextTry_) return;
    Send();
}

void WorldSender::Send() {
    platform::PrefStore& prefs = scene().prefs();
    const std::optional<std::string> key = world::Key(prefs);
    if (!key) {
        // Without this wait the random source would be asked, and its failure logged, on every
        // frame.
        nextTry_ = time().unscaled_time + world::kMaxWait;
        return;
    }
    const world::Waiting& head = queue_.front();
    nlohmann::json body = {{"name", world::Name(prefs)}, {"key", *key}, {"replay", head.replay}};
    if (!head.daily.empty()) body["daily"] = head.daily;
    // Set before the call: if the answer came inside send(), setting it afterwards would leave it
    // true and stop all later sends.
    sending_ = true;
    // The callback holds a handle, not a bare pointer, so an answer that comes after the sender is
    // gone is dropped.
    link_->send({"POST", "/api/runs", body.dump()}, [self = platform::handle_of(*this)](const auto& answer) {
        if (WorldSender* sender = self.get()) sender->Answered(answer);
    });
}

void WorldSender::Retry(const std::string& why, double at_least) {
    // Logged only when the reason changes, so a long time offline does not repeat the same line at
    // each try.
    if (error_ != why)
        platform::log::warning("world: " + std::to_string(queue_.size()) + " runs wait to be sent: " + why);
    error_ = why;
    // This try uses the present wait and the next one its double: 5, 10, 20, 40, 80, 160, then 300
    // seconds. A server asking for 60 when the wait is 5 gets 60, and the wait still grows to 10.
    nextTry_ = time().unscaled_time + std::max(wait_, at_least);
    wait_ = std::min(wait_ * 2, world::kMaxWait);
}

void WorldSender::Answered(const platform::world::Answer& answer) {
    sending_ = false;
    if (queue_.empty()) return;
    if (answer.status == 0 || answer.status == 429 || answer.status >= 500) {
        Retry(answer.error, answer.retry_after);
        return;
    }
    // No boards' server answers there (a page served without one): the run is no worse for it.
    if (answer.status == 404 || answer.status == 405) {
        Retry("no world board there: " + answer.error, 0);
        return;
    }
    // From here the run is finished with, taken or refused: the wait goes back to its start and
    // the head leaves the queue. nextTry_ is already past, so the next run can go on the next
    // frame.
    wait_ = world::kFirstWait;
    queue_.erase(queue_.begin());
    Store();
    if (answer.status != 200) {
        error_ = "run refused: " + answer.error;
        platform::log::error("world: a run was refused and is dropped: " + answer.error);
        return;
    }
    error_.clear();
    const nlohmann::json ranked = nlohmann::json::parse(answer.body, nullptr, false);
    // An answer without a whole-number player does not bring the run back: it has already left the
    // queue, but no id is stored and on_ranked is not called.
    if (!ranked.is_object() || !ranked.contains("player") || !ranked["player"].is_number_integer()) {
        platform::log::warning("world: the run was taken, with an answer that names no player");
        return;
    }
    // Stored as decimal text, the form PlayerId() accepts.
    scene().prefs().set_string(world::kPlayerKey, std::to_string(ranked["player"].get<std::int64_t>()));
    scene().prefs().flush();
    std::string line = "world: run ranked " + ranked.value("board", std::string("?"));
    if (ranked.contains("rank") && ranked["rank"].is_number_integer())
        line += " #" + std::to_string(ranked["rank"].get<std::int64_t>());
    if (ranked.contains("dailyRank") && ranked["dailyRank"].is_number_integer())
        line += ", daily #" + std::to_string(ranked["dailyRank"].get<std::int64_t>());
    platform::log::info(line);
    // Called last, so a listener finds the new id stored and the queue already shortened.
    if (on_ranked) on_ranked();
}
