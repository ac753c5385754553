#include "platform/prefs_json.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace platform {
namespace {

using Json = nlohmann::json;

// Walks the parse events and keeps every top-level key whose value is a 32-bit integer or a string,
// up to the point where the text breaks off. Anything else marks the file damaged but reading goes on,
// so one bad value does not cost the keys after it.
class Salvage final : public nlohmann::json_sax<Json> {
  public:
    Salvage(PrefStore& store, bool ends_in_digit) : store_(store), ends_in_digit_(ends_in_digit) {}

    bool damaged() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }
    int kept() const { return kept_; }

    bool null() override { return wrong_type("null"); }
    bool boolean(bool) override { return wrong_type("a boolean"); }
    bool number_float(number_float_t, const string_t&) override { return wrong_type("a fraction"); }
    bool binary(binary_t&) override { return wrong_type("binary"); }
    bool number_integer(number_integer_t value) override { return integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // Anything past 2^63 is out of range anyway; clamp it so the check below sees it that way.
        constexpr auto max = static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        return integer(static_cast<std::int64_t>(value > max ? max : value));
    }

    bool string(string_t& value) override {
        if (!at_top_value()) return wrong_type("a string");
        store_.set_string(key_, value);
        ++kept_;
        return true;
    }

    bool key(string_t& name) override {
        if (depth_ == 1) {
            commit_pending();
            key_ = name;
        }
        return true;
    }

    bool start_object(std::size_t) override {
        if (depth_ == 0) {
            top_is_object_ = true;
        } else {
            wrong_type("an object");
        }
        ++depth_;
        return true;
    }

    bool end_object() override {
        if (--depth_ == 0) commit_pending();
        return true;
    }

    bool start_array(std::size_t) override {
        wrong_type("a list");
        ++depth_;
        return true;
    }

    bool end_array() override {
        --depth_;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        // A number that runs up to the end of a cut-off text may itself be cut short: drop it.
        if (!ends_in_digit_) commit_pending();
        std::string what = error.what();
        if (auto bracket = what.find("] "); bracket != std::string::npos) what.erase(0, bracket + 2);
        note(what);
        return false;
    }

  private:
    // A value directly under the top-level object, where a key names it.
    bool at_top_value() const { return depth_ == 1 && top_is_object_; }

    bool integer(std::int64_t value) {
        if (!at_top_value()) return wrong_type("a number");
        using Limits = std::numeric_limits<std::int32_t>;
        if (value < Limits::min() || value > Limits::max()) {
            note("\"" + key_ + "\" is outside 32 bits");
            return true;
        }
        pending_ = static_cast<std::int32_t>(value);
        pending_key_ = key_;
        return true;
    }

    bool wrong_type(const char* what) {
        if (depth_ == 0) {
            note(std::string("the top level is ") + what + ", not an object");
        } else if (at_top_value()) {
            note("\"" + key_ + "\" holds " + what);
        }
        return true;
    }

    void commit_pending() {
        if (!pending_) return;
        store_.set_int(pending_key_, *pending_);
        ++kept_;
        pending_.reset();
    }

    void note(const std::string& problem) {
        if (problem_.empty()) problem_ = problem;
    }

    PrefStore& store_;
    bool ends_in_digit_;
    int depth_ = 0;
    bool top_is_object_ = false;
    std::string key_;
    std::optional<std::int32_t> pending_;
    std::string pending_key_;
    std::string problem_;
    int kept_ = 0;
};

}  // namespace

PrefsReading read_prefs_json(std::string_view text, PrefStore& store) {
    const bool ends_in_digit = !text.empty() && text.back() >= '0' && text.back() <= '9';
    Salvage salvage(store, ends_in_digit);
    Json::sax_parse(text, &salvage);
    return {salvage.problem(), salvage.kept()};
}

std::string prefs_json_text(const PrefStore& store) {
    return store.to_json().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace platform
