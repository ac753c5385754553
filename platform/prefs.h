#pragma once
// The preference store: 32-bit integers and strings by key. This in-memory store serves tests and is
// the base of the stores that persist (a file on the desktop, local storage on the web).

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using PrefValue = std::variant<std::int32_t, std::string>;
using PrefValues = std::map<std::string, PrefValue, std::less<>>;

// The type a stored key is written with, so that a stored value of the other type is seen as damage.
enum class PrefType { integer, string };
using PrefTypes = std::map<std::string, PrefType, std::less<>>;

class PrefStore {
  public:
    PrefStore() = default;
    virtual ~PrefStore() = default;

    bool has_key(std::string_view key) const;
    void delete_key(std::string_view key);

    // A missing key, or one that holds the other type, reads as the fallback.
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;

    void set_int(std::string_view key, std::int32_t value);
    void set_string(std::string_view key, std::string_view value);

    // Makes the values durable; the in-memory store has nowhere to put them.
    virtual void flush() {}

    const PrefValues& values() const { return values_; }

    // A flat object of every key: integers as numbers, strings as strings.
    nlohmann::json to_json() const;

  protected:
    void replace_values(PrefValues values) { values_ = std::move(values); }

  private:
    void set(std::string_view key, PrefValue value);

    PrefValues values_;
};

}  // namespace platform
