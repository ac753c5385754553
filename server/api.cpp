/*
 * Serves the boards over HTTP: takes in recorded runs, and gives out boards and stored replays. A
 * submitted run goes through the rate limit, the field checks, the reading of its replay, a charge
 * for its length and the playing itself, and only then reaches the store; the first step that
 * fails answers with a JSON error. The level and score that are stored come from playing the
 * replay, not from fields of the request. The handlers share one Api, which holds the limits and
 * refers to the caller's Store; httplib runs handlers on several threads, so these are reached
 * concurrently.
 */
#include "api.h"

#include <httplib.h>

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>

#include "digest.h"
#include "game/flow/daily_column.h"
#include "log_line.h"
#include "platform/base64.h"
#include "platform/random.h"
#include "rate_limit.h"
#include "site.h"
#include "store.h"
#include "submission_rules.h"
#include "verifier.h"

namespace server {

namespace {

using nlohmann::json;

// Bounds the whole JSON body. Base64 turns 3 bytes into 4 characters, so a replay has to stay
// under 196,608 bytes to fit.
constexpr std::size_t kMaxBodyBytes = 256 * 1024;
// The largest number of 18 digits is just under 10^18, so parsing an id cannot overflow an int64.
constexpr std::size_t kMaxIdDigits = 18;  // below 2^63
constexpr int kUnavailable = 503;
constexpr double kFramesPerSubmission =
    3 * 60 * 60;  // a submission's share of the rate: three minutes at 60 Hz

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& why) {
    Reply(res, status, {{"error", why}});
}

// Reads a whole decimal id, or nothing. from_chars stops at the first character it cannot use, so
// "12x" is caught by comparing `end`, and it accepts a minus sign, so "-5" is caught by the test
// of the value.
std::optional<std::int64_t> Id(const std::string& digits) {
    if (digits.empty() || digits.size() > kMaxIdDigits) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
    return value;
}

// An absent value becomes an explicit null, so the reply has the same keys whether or not the run
// was a daily one.
json Nullable(const std::optional<std::string>& value) {
    return value ? json(*value) : json(nullptr);
}

json Nullable(const std::optional<std::int64_t>& value) {
    return value ? json(*value) : json(nullptr);
}

// The submission's fields, checked; the reason of the first that is wrong otherwise.
struct Fields {
    std::string name;
    std::string key;
    std::vector<std::uint8_t> replay;
    std::optional<std::string> daily;
};

// Returns the reason for a refusal, or nothing when the fields are good. `fields` is written only
// after the last check has passed, so a refusal leaves it as it was.
std::optional<std::string> ReadFields(const std::string& body, Fields& fields) {
    // The false turns off exceptions: malformed text gives a discarded value, tested next.
    const json document = json::parse(body, nullptr, false);
    if (document.is_discarded()) return "bad JSON";
    if (!document.is_object()) return "bad JSON: the body is not an object";
    // Gives null both for a missing field and for one that is not a string. The pointer leads into
    // `document`, so it must not outlive it.
    const auto text = [&](const char* name) -> const std::string* {
        const auto it = document.find(name);
        return it != document.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* name = text("name");
    if (!name || !ValidName(*name)) return "bad name: 1 to 16 of letters, digits, space, - or _";
    const std::string* key = text("key");
    if (!key || !ValidKey(*key)) return "bad key: 32 lowercase hex digits";
    const std::string* replay = text("replay");
    // A missing replay and one that does not decode both leave `bytes` empty and share one answer.
    auto bytes = replay ? platform::base64_decode(*replay) : std::nullopt;
    if (!bytes) return "bad replay: standard base64 of the replay file";
    // A daily of null counts as not given, the same as leaving the field out.
    if (const auto daily = document.find("daily"); daily != document.end() && !daily->is_null()) {
        if (!daily->is_string() || !ValidDate(daily->get_ref<const std::string&>()))
            return "bad daily: a date written YYYY-MM-DD";
        fields.daily = daily->get<std::string>();
    }
    fields.name = *name;
    fields.key = *key;
    fields.replay = std::move(*bytes);
    return std::nullopt;
}

// Holds what the handlers share: the store, the settings and separate limits for submitting and
// reading, so that reading boards does not use up an address's submissions.
class Api {
  public:
    // Both limits are given a rate per second: 6 submissions a minute become 0.1, with 6 as the
    // second figure. That figure is held to at least 1, the default cost of a request, even when
    // the setting is lower.
    Api(Store& store, const Settings& settings)
        : store_(store),
          settings_(settings),
          submits_(settings.submitsPerMinute / 60, std::max(1.0, settings.submitsPerMinute)),
          reads_(settings.readsPerSecond, std::max(1.0, settings.readsPerSecond)) {}

    // False when the address may go on; else the refusal is in res.
    bool Limited(RateLimit& limit, const httplib::Request& req, httplib::Response& res, double cost = 1) {
        // Each address has its own allowance. A value here is the number of seconds to wait, sent
        // both as the Retry-After header and in the message.
        const auto wait = limit.Take(req.remote_addr, cost);
        if (!wait) return false;
        res.set_header("Retry-After", std::to_string(*wait));
        Refuse(res, 429, "too many requests: try again in " + std::to_string(*wait) + " s");
        return true;
    }

    // Checks, plays and stores one run. The order matters: playing is the costly step, so what can
    // be refused without it is refused before, and the store sees only runs that were played
    // through.
    void Submit(const httplib::Request& req, httplib::Response& res) {
        // Charged before the body is parsed, so malformed submissions count against the address
        // too.
        if (Limited(submits_, req, res)) return;
        Fields fields;
        if (auto why = ReadFields(req.body, fields)) return Refused(req, res, 400, *why);
        const auto read = Read(fields.replay);
        if (const auto* refusal = std::get_if<Refusal>(&read))
            return Refused(req, res, refusal->status, refusal->reason);
        // A long run costs the verifier as many short ones: it is charged so, beyond the request's own
        // share, before it is played.
        const auto& replay = std::get<platform::replay::Replay>(read);
        // The request has already paid 1, so only the rest is charged: 32,400 frames are a length
        // of 3 and cost 2 more, while 10,800 or fewer cost nothing more.
        const double length = static_cast<double>(replay.frames.size()) / kFramesPerSubmission;
        if (length > 1 && Limited(submits_, req, res, length - 1)) return;
        const auto outcome = Play(replay);
        if (const auto* refusal = std::get_if<Refusal>(&outcome))
            return Refused(req, res, refusal->status, refusal->reason);
        const Verified& run = std::get<Verified>(outcome);
        const auto board = BoardOfLevel(run.level);
        if (!board) return Refused(req, res, 400, "the run's level is not a board");
        // A daily run must be the first in its replay, on the daily level, and start from the
        // date's own seed. The run's seed is compared with the state of a generator seeded for
        // that date, not with the date's seed itself, since the two need not be the same number.
        if (fields.daily && (run.earlierRuns != 0 || run.level != static_cast<int>(daily::kLevel) ||
                             run.seed != platform::Random(daily::Seed(*fields.daily)).state()))
            return Refused(req, res, 400, "not that date's daily column");
        // The submission carries the key's hash, not the key. Braced initialisers are evaluated
        // from left to right, so the replay is hashed before it is moved from; with those two
        // swapped, the hash would be taken of a moved-from vector.
        Submission submission{
            Sha256Hex(fields.key),   fields.name, *board, fields.daily, run.score, Sha256Hex(fields.replay),
            std::move(fields.replay)};
        StoredRun stored;
        // Only StoreError becomes a 503 here; another exception goes on to the handler set in
        // Serve and ends as a 500. The store's own message goes to the log, and the client gets a
        // general one.
        try {
            stored = store_.Submit(submission);
        } catch (const StoreError& e) {
            LogLine("run from " + req.remote_addr + " not stored: " + e.what());
            return Refuse(res, kUnavailable, "the boards cannot store runs now");
        }
        LogLine("run " + std::to_string(stored.run) + (stored.duplicate ? " again" : " stored") + " from " +
                req.remote_addr + ": player " + std::to_string(stored.player) + ", " + stored.board +
                ", score " + std::to_string(stored.score) + ", rank " + std::to_string(stored.rank));
        // The figures come from what the store returned. A run it already had is answered with 200
        // as well, marked by `duplicate`.
        Reply(res, 200,
              {{"id", stored.run},
               {"player", stored.player},
               {"board", stored.board},
               {"score", stored.score},
               {"rank", stored.rank},
               {"daily", Nullable(stored.daily)},
               {"dailyRank", Nullable(stored.dailyRank)},
               {"duplicate", stored.duplicate}});
    }

    // `board` goes to the store as given, so the route must have checked it first.
    void ReadBoard(const std::string& board, const httplib::Request& req, httplib::Response& res) {
        if (Limited(reads_, req, res)) return;
        std::optional<std::int64_t> player;
        // The player is optional: without it the board is read for nobody in particular, but an id
        // that does not parse is refused, not ignored.
        if (req.has_param("player")) {
            player = Id(req.get_param_value("player"));
            if (!player) return Refuse(res, 400, "bad player: a player id");
        }
        Board read;
        try {
            read = store_.Read(board, player);
        } catch (const StoreError& e) {
            LogLine("board " + board + " not read: " + e.what());
            return Refuse(res, kUnavailable, "the boards cannot be read now");
        }
        json entries = json::array();
        for (const BoardEntry& e : read.entries)
            entries.push_back({{"rank", e.rank},
                               {"run", e.run},
                               {"player", e.player},
                               {"name", e.name},
                               {"score", e.score}});
        // Stays null when the store returns no place for a player, so the key is present in each
        // board's reply.
        json you = nullptr;
        if (read.you) you = {{"rank", read.you->rank}, {"run", read.you->run}, {"score", read.you->score}};
        Reply(res, 200, {{"board", board}, {"entries", std::move(entries)}, {"you", std::move(you)}});
    }

    void Replay(const httplib::Request& req, httplib::Response& res) {
        if (Limited(reads_, req, res)) return;
        const auto run = Id(req.matches[1]);
        std::optional<std::vector<std::uint8_t>> bytes;
        try {
            // An id that does not parse skips the store and leaves `bytes` empty, so it gets the
            // same 404 as a run that does not exist.
            if (run) bytes = store_.Replay(*run);
        } catch (const StoreError& e) {
            LogLine("replay not read: " + std::string(e.what()));
            return Refuse(res, kUnavailable, "the boards cannot be read now");
        }
        if (!bytes) return Refuse(res, 404, "no such run");
        // The string is only a container for bytes: built from a range, it keeps any zero bytes in
        // the replay.
        res.set_content(std::string(bytes->begin(), bytes->end()), "application/octet-stream");
    }

    // The browser may call from the site's own origin only.
    void AllowOrigin(const httplib::Request& req, httplib::Response& res) const {
        // Set before the test, so that it is sent whether or not the origin matches: the reply
        // depends on the Origin header, and a cache must not hand one origin's answer to another.
        res.set_header("Vary", "Origin");
        // Without the first test, an origin left unset would equal the empty value httplib returns
        // for a request that has no Origin header.
        if (settings_.origin.empty() || req.get_header_value("Origin") != settings_.origin) return;
        res.set_header("Access-Control-Allow-Origin", settings_.origin);
    }

  private:
    // Refuses a submission and logs the address and reason; the refusals for rate go through
    // Limited and are not logged.
    void Refused(const httplib::Request& req, httplib::Response& res, int status, const std::string& why) {
        LogLine("run from " + req.remote_addr + " refused (" + std::to_string(status) + "): " + why);
        Refuse(res, status, why);
    }

    // Only referred to, so the caller must keep the store alive as long as the server can answer.
    Store& store_;
    Settings settings_;
    RateLimit submits_;
    RateLimit reads_;
};

}  // namespace

// Registers the limits, routes and handlers on `http`; it does not start listening. The handlers
// hold the Api by shared_ptr, which keeps it alive after this function returns.
void Serve(httplib::Server& http, Store& store, const Settings& settings) {
    auto api = std::make_shared<Api>(store, settings);
    http.set_payload_max_length(kMaxBodyBytes);
    // The library holds a body to its limit by the Content-Length alone: a chunked body, or one it
    // would decompress, could grow past it as it is read. Refused before a byte of the body is.
    http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // An absent Content-Length reads as 0 and passes, as it must for an ordinary GET. The
        // limit itself is allowed: 262,144 bytes pass and 262,145 are refused.
        std::optional<std::pair<int, const char*>> refusal;
        if (req.has_header("Transfer-Encoding"))
            refusal = {411, "send the body with its Content-Length"};
        else if (req.has_header("Content-Encoding") && req.get_header_value("Content-Encoding") != "identity")
            refusal = {415, "send the body uncompressed"};
        else if (req.get_header_value<std::uint64_t>("Content-Length") > kMaxBodyBytes)
            refusal = {413, "the body is over 256 KiB"};
        // Unhandled lets the request go on to the routes below; Handled would end it here.
        if (!refusal) return httplib::Server::HandlerResponse::Unhandled;
        // The body is left unread: the client is asked to go (what it sends on is no request).
        res.set_header("Connection", "close");
        Refuse(res, refusal->first, refusal->second);
        return httplib::Server::HandlerResponse::Handled;
    });
    http.Post("/api/runs", [api](const httplib::Request& req, httplib::Response& res) {
        // Done before the work, as in the other API routes, so that refusals carry the header too
        // and a page on the site's origin can read why it was refused.
        api->AllowOrigin(req, res);
        api->Submit(req, res);
    });
    // The group takes no slash, so a daily path cannot match the level route below, whose name is
    // a single segment.
    http.Get(R"(/api/boards/daily/([^/]+))", [api](const httplib::Request& req, httplib::Response& res) {
        api->AllowOrigin(req, res);
        const std::string date = req.matches[1];
        if (!ValidDate(date)) return Refuse(res, 404, "no such board: a daily board is daily/YYYY-MM-DD");
        api->ReadBoard("daily/" + date, req, res);
    });
    http.Get(R"(/api/boards/([^/]+))", [api](const httplib::Request& req, httplib::Response& res) {
        api->AllowOrigin(req, res);
        const std::string level = req.matches[1];
        if (!ValidLevelBoard(level))
            return Refuse(res, 404, "no such board: Easy, Normal, Hard or Impossible");
        api->ReadBoard(level, req, res);
    });
    http.Get(R"(/api/runs/([^/]+)/replay)", [api](const httplib::Request& req, httplib::Response& res) {
        api->AllowOrigin(req, res);
        api->Replay(req, res);
    });
    // Answers the browser's preflight, which a JSON post from another origin sets off. A foreign
    // origin also gets 204 but none of the allowing headers, and the browser then holds back the
    // real request.
    http.Options(R"(/api/.*)",
                 [api, origin = settings.origin](const httplib::Request& req, httplib::Response& res) {
                     api->AllowOrigin(req, res);
                     // AllowOrigin sets this header only for the site's origin, so its presence
                     // serves as the result of that check.
                     if (res.has_header("Access-Control-Allow-Origin")) {
                         res.set_header("Access-Control-Allow-Methods", "GET, POST");
                         res.set_header("Access-Control-Allow-Headers", "Content-Type");
                         // In seconds: a browser may reuse the answer for up to a day.
                         res.set_header("Access-Control-Max-Age", "86400");
                     }
                     res.status = 204;
                 });
    if (settings.site) {
        // The lookahead keeps paths under /api/ away from the files, so an unknown one such as
        // /api/x ends as a JSON 404 instead of a lookup in the site.
        http.Get(R"(/(?!api/).*)",
                 [site = *settings.site](const httplib::Request& req, httplib::Response& res) {
                     ServeSiteFile(site, req, res);
                 });
    }
    // Every refusal has a body saying why, also those the library makes itself (a body too large,
    // a request it cannot read, a path nothing answers).
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib also calls this for the refusals made above; they already have a body, which
        // must not be replaced by the general wording.
        if (!res.body.empty()) return;
        const char* why = res.status == 413   ? "the body is over 256 KiB"
                          : res.status == 404 ? "not found"
                          : res.status == 400 ? "bad request"
                                              : "refused";
        Refuse(res, res.status, why);
    });
    http.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            std::string what = "unknown";
            try {
                // Rethrowing is the way to get at the message in an exception_ptr. Something
                // thrown that is not a std::exception leaves `what` as "unknown".
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            LogLine(req.method + " " + req.path + " failed: " + what);
            // The details stay in the log; the client learns only that the request failed.
            Refuse(res, 500, "the server failed on this request");
        });
}

}  // namespace server
