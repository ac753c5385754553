#pragma once
// Where verified runs are kept: SQLite in a file by default, PostgreSQL when one machine is outgrown.
// Both keep the same tables; a submission and its board entries are one transaction, so a run is
// either stored whole with its entries or not at all.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// The database cannot answer (damaged, full, gone): the request fails and nothing is acknowledged.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Submission {
    std::string keyHash;  // hex SHA-256 of the player's key: the key itself is never kept
    std::string name;
    std::string board;                 // "Easy" ... "Impossible"
    std::optional<std::string> daily;  // "YYYY-MM-DD"
    std::int64_t score = 0;
    std::string replayHash;  // hex SHA-256 of the replay's bytes: the same bytes are one run
    std::vector<std::uint8_t> replay;
};

struct StoredRun {
    std::int64_t run = 0;
    std::int64_t player = 0;
    std::string board;
    std::int64_t score = 0;
    std::int64_t rank = 0;
    std::optional<std::string> daily;
    std::optional<std::int64_t> dailyRank;
    bool duplicate = false;
};

struct BoardEntry {
    std::int64_t rank = 0;
    std::int64_t run = 0;
    std::int64_t player = 0;
    std::string name;
    std::int64_t score = 0;
};

struct PlayerPlace {
    std::int64_t rank = 0;
    std::int64_t run = 0;
    std::int64_t score = 0;
};

struct Board {
    std::vector<BoardEntry> entries;
    std::optional<PlayerPlace> you;
};

constexpr int kBoardLength = 100;

class Store {
  public:
    virtual ~Store() = default;
    // Stores the run and its entries (its level's board, the day's when daily), or finds the run
    // already stored with the same replay. Throws StoreError.
    virtual StoredRun Submit(const Submission& submission) = 0;
    // The top kBoardLength of a board ("Hard", "daily/2027-01-02"), each player once with their best
    // run (ties: the earlier run first), and the player's own place.
    virtual Board Read(const std::string& board, std::optional<std::int64_t> player) = 0;
    virtual std::optional<std::vector<std::uint8_t>> Replay(std::int64_t run) = 0;
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL, anything else is an SQLite file's path.
// Throws StoreError with a clear reason when it cannot be opened.
std::unique_ptr<Store> OpenStore(const std::string& database);
std::unique_ptr<Store> OpenSqlite(const std::string& path);
std::unique_ptr<Store> OpenPostgres(const std::string& uri);

}  // namespace server
