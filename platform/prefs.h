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

// The type a stored key is written with, so that a stored value of the other type is seen as damage. A
// count is an integer that is never below 0 (coins, items owned, a best): a negative one is damage too.
enum class PrefType { integer, count, string };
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

    // Makes the values durable; inside a batch, once when the outermost batch ends.
    void flush();

    // Writes made while one lives are held in memory and reach persistent storage as one flush when
    // the outermost ends (if any of them asked for a flush), so that an action that changes several
    // keys leaves on disk all of its changes or none. Batches nest.
    class Batch {
      public:
        explicit Batch(PrefStore& store);
        // The save may throw (a test's power cut), as a flush outside a batch may.
        ~Batch() noexcept(false);
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PrefStore& store_;
    };

    const PrefValues& values() const { return values_; }
    // Bumped by every write, deletion and reload: a reader may keep what it read until this moves.
    std::uint64_t changes() const { return changes_; }

    // A flat object of every key: integers as numbers, strings as strings.
    nlohmann::json to_json() const;

  protected:
    void replace_values(PrefValues values) {
        values_ = std::move(values);
        ++changes_;
    }
    // Writes the values out; the in-memory store has nowhere to put them.
    virtual void save() {}

  private:
    void set(std::string_view key, PrefValue value);

    PrefValues values_;
    std::uint64_t changes_ = 0;
    int batches_ = 0;             // open batches
    bool flush_pending_ = false;  // a flush was asked for inside them
};

}  // namespace platform
