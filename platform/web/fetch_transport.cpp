/*
 * Sends requests with the browser's fetch and lets the program collect the answers by polling.
 * Each request gets a ticket, and its promise callbacks later push one entry, answer or failure,
 * onto a queue kept on Module. take_answers empties that queue in two steps per entry: the head's
 * sizes are read first, so that room can be made, then the bytes are copied out and the entry
 * dropped.
 */
#include "platform/web/fetch_transport.h"

#include <emscripten/emscripten.h>

#include <string>

namespace platform::web {
namespace {

// Counts the closing zero, so a longer error text is cut to at most 255 bytes.
constexpr int kErrorCapacity = 256;

// clang-format off
EM_JS(void, world_fetch, (double ticket, const char* method, const char* path, const char* body, int size), {
    const answers = Module.blockfallWorldAnswers || (Module.blockfallWorldAnswers = []);
    const init = { method: UTF8ToString(method), headers: {} };
    if (init.method === 'POST') {
        init.body = UTF8ToString(body, size);
        init.headers['Content-Type'] = 'application/json';
    }
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), 15000);
    init.signal = controller.signal;
    fetch(UTF8ToString(path), init)
        .then((response) => response.arrayBuffer().then((buffer) => answers.push({
            ticket: ticket, status: response.status, bytes: new Uint8Array(buffer),
            retry: Number(response.headers.get('Retry-After')) || 0, error: ""})))
        .catch((e) => answers.push({ticket: ticket, status: 0, bytes: new Uint8Array(0), retry: 0,
                                    error: 'no answer: ' + e}))
        .finally(() => clearTimeout(timer));
});
// The oldest answer's ticket (-1 without one), status, body size and Retry-After.
EM_JS(double, world_answer_head, (int* status, int* size, double* retry), {
    const answers = Module.blockfallWorldAnswers;
    if (!answers || answers.length === 0) return -1;
    const head = answers[0];
    HEAP32[status >> 2] = head.status;
    HEAP32[size >> 2] = head.bytes.length;
    HEAPF64[retry >> 3] = head.retry;
    return head.ticket;
});
// Copies the oldest answer's body and error out and drops it.
EM_JS(void, world_answer_take, (char* body, char* error, int capacity), {
    const head = Module.blockfallWorldAnswers.shift();
    HEAPU8.set(head.bytes, body);
    stringToUTF8(head.error, error, capacity);
});
// clang-format on

}  // namespace

std::uint64_t FetchTransport::start(world::Request request) {
    const std::uint64_t ticket = next_++;
    // Lowered only when the answer is taken, so an answer still in the queue counts as busy.
    ++busy_;
    world_fetch(static_cast<double>(ticket), request.method.c_str(), request.path.c_str(),
                request.body.data(), static_cast<int>(request.body.size()));
    return ticket;
}

std::vector<std::pair<std::uint64_t, world::Answer>> FetchTransport::take_answers() {
    std::vector<std::pair<std::uint64_t, world::Answer>> answers;
    int status = 0, size = 0;
    double retry = 0;
    // Tickets start at 1, so the -1 of an empty queue cannot be mistaken for one. Answers come in
    // the order they finished, not the order they were started.
    for (double ticket; (ticket = world_answer_head(&status, &size, &retry)) >= 0;) {
        world::Answer answer{status, std::string(static_cast<std::size_t>(size), '\0'), {}, retry};
        std::string error(kErrorCapacity, '\0');
        world_answer_take(answer.body.data(), error.data(), kErrorCapacity);
        error.resize(error.find('\0'));
        answer.error = error;
        // A failed fetch has status 0 and keeps its own text; a 404 arrives without one and gets
        // its text here, as does any status but 200.
        if (answer.error.empty() && status != 200) answer.error = world::refusal(status, answer.body);
        answers.emplace_back(static_cast<std::uint64_t>(ticket), std::move(answer));
        --busy_;
    }
    return answers;
}

// Ignores the time given and does not take answers itself: take_answers has to run before this can
// turn true.
bool FetchTransport::settle(double /*seconds*/) {
    return busy_ == 0;
}

}  // namespace platform::web
