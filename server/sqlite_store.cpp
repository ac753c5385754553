// The embedded default: one SQLite file in WAL mode with synchronous=FULL, so that a run is on disk
// before it is acknowledged and board reads go on beside a write.

#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

#include "store.h"

namespace server {

namespace {

// How long a connection waits for another's lock before the call fails as busy.
constexpr int kBusyMilliseconds = 10000;

// An INTEGER PRIMARY KEY left out of an insert becomes one more than the largest id, so a later
// run has a higher id; the order of ties on the boards rests on that.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY,
  key_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS runs(
  id INTEGER PRIMARY KEY,
  player INTEGER NOT NULL REFERENCES players(id),
  board TEXT NOT NULL,
  daily TEXT,
  score INTEGER NOT NULL,
  replay_hash TEXT NOT NULL UNIQUE,
  replay BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS bests(
  board TEXT NOT NULL,
  player INTEGER NOT NULL REFERENCES players(id),
  run INTEGER NOT NULL REFERENCES runs(id),
  score INTEGER NOT NULL,
  PRIMARY KEY(board, player));
CREATE INDEX IF NOT EXISTS bests_rank ON bests(board, score DESC, run);
)sql";

const char* const kFindRun = "SELECT id, player, board, daily, score FROM runs WHERE replay_hash = ?1";
const char* const kUpsertPlayer =
    "INSERT INTO players(key_hash, name) VALUES(?1, ?2) "
    "ON CONFLICT(key_hash) DO UPDATE SET name = excluded.name RETURNING id";
// No conflict clause: Submit looks for the hash first, under the same write lock, so the insert
// cannot meet it.
const char* const kInsertRun =
    "INSERT INTO runs(player, board, daily, score, replay_hash, replay) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
    "RETURNING id";
// A later run of the same score leaves the earlier one in place: ties rank the earlier run first.
const char* const kUpsertBest =
    "INSERT INTO bests(board, player, run, score) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(board, player) DO UPDATE SET run = excluded.run, score = excluded.score "
    "WHERE excluded.score > bests.score";
const char* const kRunRank =
    "SELECT 1 + count(*) FROM bests WHERE board = ?1 AND player <> ?2 "
    "AND (score > ?3 OR (score = ?3 AND run < ?4))";
const char* const kTop =
    "SELECT b.run, b.player, p.name, b.score FROM bests b JOIN players p ON p.id = b.player "
    "WHERE b.board = ?1 ORDER BY b.score DESC, b.run LIMIT ?2";
const char* const kPlace =
    "SELECT b.run, b.score, (SELECT 1 + count(*) FROM bests o WHERE o.board = b.board "
    "AND (o.score > b.score OR (o.score = b.score AND o.run < b.run))) "
    "FROM bests b WHERE b.board = ?1 AND b.player = ?2";
const char* const kReplay = "SELECT replay FROM runs WHERE id = ?1";

// Owns the handle and its prepared statements. NOMUTEX turns off SQLite's own locking for the
// handle, so only one thread at a time may use it; SqliteStore::Lease sees to that.
class Connection {
  public:
    explicit Connection(const std::string& path) {
        const int rc = sqlite3_open_v2(
            path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // A failed open usually leaves a handle that holds the message and must be closed here, as
        // the destructor does not run when the constructor throws. The message is copied first,
        // because closing frees it.
        if (rc != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            throw StoreError("cannot open the database " + path + ": " + why);
        }
        sqlite3_busy_timeout(db_, kBusyMilliseconds);
        sqlite3_extended_result_codes(db_, 1);
    }
    ~Connection() {
        // The statements go first: sqlite3_close refuses to close a handle that still has some.
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), "exec"); }

    // Prepared once per connection and kept: every statement takes its values by binding only.
    sqlite3_stmt* statement(const char* sql) {
        // Keyed by the pointer, not the text, so `sql` must be one of the constants above, whose
        // address stays its own.
        auto [it, fresh] = statements_.try_emplace(sql, nullptr);
        if (fresh) {
            const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &it->second, nullptr);
            if (rc != SQLITE_OK) {
                // Otherwise the null entry would be found next time and returned as if prepared.
                statements_.erase(it);
                check(rc, "prepare");
            }
        }
        return it->second;
    }

    void check(int rc, const char* what) {
        // ROW and DONE are how a step succeeds. The message below is that of the handle's latest
        // call, so check() must come right after the call it judges.
        if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
        throw StoreError(std::string("the database failed (") + what + "): " + sqlite3_errmsg(db_));
    }

  private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

// One use of a prepared statement; reset for the next as it goes.
class Query {
  public:
    // Queries of the same SQL on one connection share one statement, so only one of them may be
    // alive at a time.
    Query(Connection& connection, const char* sql)
        : connection_(connection), statement_(connection.statement(sql)) {}
    ~Query() {
        // A reset repeats the error of the last step, which step() has thrown already, so its
        // result is not needed. It keeps the bound values, so they are cleared separately.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Parameters count from 1, result columns from 0.
    Query& bind(int index, std::int64_t value) {
        return checked(sqlite3_bind_int64(statement_, index, value));
    }
    Query& bind(int index, const std::string& text) {
        return checked(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                         SQLITE_TRANSIENT));
    }
    Query& bind(int index, const std::optional<std::string>& text) {
        return text ? bind(index, *text) : checked(sqlite3_bind_null(statement_, index));
    }
    Query& bind(int index, const std::vector<std::uint8_t>& bytes) {
        return checked(sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                                         SQLITE_TRANSIENT));
    }
    // True while there is a row.
    bool step() {
        const int rc = sqlite3_step(statement_);
        connection_.check(rc, "step");
        return rc == SQLITE_ROW;
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::optional<std::string> text(int column) const {
        const auto* chars = sqlite3_column_text(statement_, column);
        if (!chars) return std::nullopt;
        // The pointer lasts only until the next step or reset, hence the copy. The length is asked
        // for after the text, so that it counts the bytes of that form.
        return std::string(reinterpret_cast<const char*>(chars),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }
    std::vector<std::uint8_t> blob(int column) const {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
        return {bytes, bytes + sqlite3_column_bytes(statement_, column)};
    }

  private:
    Query& checked(int rc) {
        connection_.check(rc, "bind");
        return *this;
    }
    Connection& connection_;
    sqlite3_stmt* statement_;
};

// Rolls back unless committed: a failure part way leaves nothing of the run.
class Transaction {
  public:
    Transaction(Connection& connection, const char* begin) : connection_(connection) {
        connection.exec(begin);
    }
    ~Transaction() {
        if (!done_) rollback();
    }
    void commit() {
        connection_.exec("COMMIT");
        // Set only after COMMIT succeeded: a failed one leaves `done_` false and the destructor
        // rolls back.
        done_ = true;
    }

  private:
    // Must not throw: the destructor may be running because of another exception, and a second
    // would end the program.
    void rollback() noexcept {
        try {
            connection_.exec("ROLLBACK");
        } catch (const StoreError&) {
            // SQLite has rolled back by itself after the error that brought us here.
        }
    }
    Connection& connection_;
    bool done_ = false;
};

// Others hold 500 (run 2), 500 (run 8) and 300 (run 1): run 6 with 500 has only run 2 ahead, so
// its rank is 2. The player's own best is not counted.
std::int64_t runRank(Connection& db, const std::string& board, std::int64_t player, std::int64_t score,
                     std::int64_t run) {
    Query rank(db, kRunRank);
    rank.bind(1, board).bind(2, player).bind(3, score).bind(4, run);
    rank.step();
    return rank.integer(0);
}

void upsertBest(Connection& db, const std::string& board, std::int64_t player, std::int64_t run,
                std::int64_t score) {
    Query best(db, kUpsertBest);
    best.bind(1, board).bind(2, player).bind(3, run).bind(4, score);
    best.step();
}

class SqliteStore final : public Store {
  public:
    explicit SqliteStore(std::string path) : path_(std::move(path)) {
        auto first = std::make_unique<Connection>(path_);
        try {
            // WAL mode is kept in the file, so once is enough; the settings in setUp() belong to a
            // connection and are made on each.
            first->exec("PRAGMA journal_mode=WAL");
            setUp(*first);
            first->exec(kSchema);
        } catch (const StoreError& e) {
            throw StoreError("cannot use the database " + path_ + ": " + e.what());
        }
        idle_.push_back(std::move(first));
    }

    StoredRun Submit(const Submission& s) override {
        // The order matters: locals go in reverse, so the transaction is ended before the
        // connection returns to the pool.
        Lease db(*this);
        // IMMEDIATE takes the write lock before the lookup, so two submissions of the same replay
        // go one after the other and the second finds the first's run. A plain BEGIN would have to
        // move from reading to writing part way and could fail as busy.
        Transaction transaction(*db, "BEGIN IMMEDIATE");
        StoredRun stored;
        {
            Query find(*db, kFindRun);
            find.bind(1, s.replayHash);
            if (find.step()) {
                stored = {find.integer(0),
                          find.integer(1),
                          *find.text(2),
                          find.integer(4),
                          0,
                          find.text(3),
                          {},
                          true};
            }
        }
        // The block also ends its queries before the commit: an INSERT with RETURNING, stepped
        // only to its row, is still in progress, and SQLite refuses to commit while it is.
        if (!stored.duplicate) {
            Query player(*db, kUpsertPlayer);
            player.bind(1, s.keyHash).bind(2, s.name);
            player.step();
            stored.player = player.integer(0);
            Query run(*db, kInsertRun);
            run.bind(1, stored.player).bind(2, s.board).bind(3, s.daily).bind(4, s.score);
            run.bind(5, s.replayHash).bind(6, s.replay);
            run.step();
            stored.run = run.integer(0);
            stored.board = s.board;
            stored.score = s.score;
            stored.daily = s.daily;
            upsertBest(*db, s.board, stored.player, stored.run, s.score);
            if (s.daily) upsertBest(*db, "daily/" + *s.daily, stored.player, stored.run, s.score);
        }
        stored.rank = runRank(*db, stored.board, stored.player, stored.score, stored.run);
        if (stored.daily)
            stored.dailyRank =
                runRank(*db, "daily/" + *stored.daily, stored.player, stored.score, stored.run);
        transaction.commit();
        return stored;
    }

    Board Read(const std::string& board, std::optional<std::int64_t> player) override {
        Lease db(*this);
        // One snapshot for the list and the player's place.
        Transaction transaction(*db, "BEGIN");
        Board result;
        {
            // In a block of its own, so that the statement is reset before the commit.
            Query top(*db, kTop);
            top.bind(1, board).bind(2, std::int64_t{kBoardLength});
            while (top.step())
                result.entries.push_back({static_cast<std::int64_t>(result.entries.size()) + 1,
                                          top.integer(0), top.integer(1), top.text(2).value_or(""),
                                          top.integer(3)});
        }
        if (player) {
            Query place(*db, kPlace);
            place.bind(1, board).bind(2, *player);
            if (place.step()) result.you = PlayerPlace{place.integer(2), place.integer(0), place.integer(1)};
        }
        transaction.commit();
        return result;
    }

    std::optional<std::vector<std::uint8_t>> Replay(std::int64_t run) override {
        Lease db(*this);
        // A single statement needs no transaction. The query goes before the lease, so it is reset
        // by the time another thread can take the connection.
        Query replay(*db, kReplay);
        replay.bind(1, run);
        if (!replay.step()) return std::nullopt;
        return replay.blob(0);
    }

  private:
    static void setUp(Connection& connection) {
        connection.exec("PRAGMA synchronous=FULL");
        connection.exec("PRAGMA foreign_keys=ON");
    }

    // A connection for one request, back to the pool after it: SQLite connections are not shared
    // between threads at once.
    class Lease {
      public:
        explicit Lease(SqliteStore& store) : store_(store) {
            {
                std::lock_guard lock(store.mutex_);
                if (!store.idle_.empty()) {
                    connection_ = std::move(store.idle_.back());
                    store.idle_.pop_back();
                }
            }
            // Opened outside the lock, so others can use the pool meanwhile. If this throws, the
            // destructor does not run and no empty pointer reaches the pool.
            if (!connection_) {
                connection_ = std::make_unique<Connection>(store.path_);
                setUp(*connection_);
            }
        }
        ~Lease() {
            // Put back after a failure too; by then the request's queries are reset and its
            // transaction is over.
            std::lock_guard lock(store_.mutex_);
            store_.idle_.push_back(std::move(connection_));
        }
        Connection& operator*() { return *connection_; }

      private:
        SqliteStore& store_;
        std::unique_ptr<Connection> connection_;
    };

    std::string path_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace

std::unique_ptr<Store> OpenSqlite(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

}  // namespace server
