/*
 * Carries HTTP requests on one worker thread, so callers of start and take_answers do not wait for
 * the network. A request goes from start into requests_, through work and carry, and its answer
 * lands in answers_ under the ticket start returned. Requests run one at a time, in the order they
 * were started. mutex_ guards both queues, busy_ and stopping_, and is released while a request is
 * being carried.
 */
#include "platform/http/http_transport.h"

#include <httplib.h>

#include <charconv>
#include <chrono>

namespace platform::http {
namespace {

constexpr time_t kConnectSeconds = 5;
constexpr time_t kTransferSeconds = 10;

}  // namespace

std::optional<std::string> server_root(std::string_view url, std::string& error) {
    std::string_view rest = url;
    std::string_view scheme;
    for (const std::string_view known : {"http://", "https://"})
        if (rest.starts_with(known)) scheme = known;
    if (scheme.empty()) {
        error = "a server address starts with http:// or https://";
        return std::nullopt;
    }
    rest.remove_prefix(scheme.size());
    // Drops one trailing slash only; a second one stays and is refused below as a path.
    if (rest.ends_with('/')) rest.remove_suffix(1);
    if (rest.empty() || rest.find_first_of("/?#@ \t\r\n") != std::string_view::npos) {
        error = "a server address is http(s)://host[:port], with no path";
        return std::nullopt;
    }
    return std::string(scheme) + std::string(rest);
}

HttpTransport::HttpTransport(const std::string& root) : client_(std::make_unique<httplib::Client>(root)) {
    client_->set_connection_timeout(kConnectSeconds);
    client_->set_read_timeout(kTransferSeconds);
    client_->set_write_timeout(kTransferSeconds);
    // Started last, because the worker uses client_, whose timeouts are set by then.
    worker_ = std::thread([this] { work(); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. Requests still queued are dropped unanswered.
        stopping_ = true;
    }
    // A request under way ends now, not at its timeout.
    client_->stop();
    changed_.notify_all();
    worker_.join();
}

std::uint64_t HttpTransport::start(world::Request request) {
    std::lock_guard lock(mutex_);
    const std::uint64_t ticket = next_++;
    requests_.emplace_back(ticket, std::move(request));
    // Counts requests both queued and under way. It falls only once the answer is stored, so when
    // settle returns true the answers are ready to take.
    ++busy_;
    changed_.notify_all();
    return ticket;
}

std::vector<std::pair<std::uint64_t, world::Answer>> HttpTransport::take_answers() {
    std::lock_guard lock(mutex_);
    return std::exchange(answers_, {});
}

bool HttpTransport::settle(double seconds) {
    std::unique_lock lock(mutex_);
    // False means the time ran out with requests still unanswered; they carry on regardless.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return busy_ == 0; });
}

void HttpTransport::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) return;
        auto [ticket, request] = std::move(requests_.front());
        requests_.pop_front();
        lock.unlock();
        world::Answer answer = carry(request);
        lock.lock();
        answers_.emplace_back(ticket, std::move(answer));
        --busy_;
        changed_.notify_all();
    }
}

world::Answer HttpTransport::carry(const world::Request& request) {
    httplib::Result result = request.method == "POST"
                                 ? client_->Post(request.path, request.body, "application/json")
                                 : client_->Get(request.path);
    world::Answer answer;
    if (!result) {
        answer.error = "no answer: " + httplib::to_string(result.error());
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    // Any status but 200 counts as a refusal, other 2xx codes included.
    if (answer.status != 200) answer.error = world::refusal(answer.status, answer.body);
    const std::string retry = result->get_header_value("Retry-After");
    int after = 0;
    // A missing header or a date does not parse and leaves retry_after untouched, as do zero and
    // negative numbers; "120" gives 120.
    if (std::from_chars(retry.data(), retry.data() + retry.size(), after).ec == std::errc() && after > 0)
        answer.retry_after = after;
    return answer;
}

}  // namespace platform::http
