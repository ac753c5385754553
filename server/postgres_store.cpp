// PostgreSQL, for when one machine is outgrown: the same tables and statements as the SQLite file,
// each prepared once per connection, through libpqxx.

#include <mutex>
#include <pqxx/pqxx>
#include <type_traits>

#include "store.h"

namespace server {

namespace {

// `bests` holds one row per board and player, with the score copied in so that ranking never reads
// `runs`. The unique replay_hash is what exposes a repeated submission. bests_rank has the order
// of the "top" statement: best score first, then the lower run id.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id BIGSERIAL PRIMARY KEY,
  key_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS runs(
  id BIGSERIAL PRIMARY KEY,
  player BIGINT NOT NULL REFERENCES players(id),
  board TEXT NOT NULL,
  daily TEXT,
  score BIGINT NOT NULL,
  replay_hash TEXT NOT NULL UNIQUE,
  replay BYTEA NOT NULL);
CREATE TABLE IF NOT EXISTS bests(
  board TEXT NOT NULL,
  player BIGINT NOT NULL REFERENCES players(id),
  run BIGINT NOT NULL REFERENCES runs(id),
  score BIGINT NOT NULL,
  PRIMARY KEY(board, player));
CREATE INDEX IF NOT EXISTS bests_rank ON bests(board, score DESC, run);
)sql";

// Two first starts at once must not both create the tables.
constexpr long kSchemaLock = 0x426c6b66;

// Parameters and columns are matched by position in the methods below, so a change of order here
// must be made there too. upsert_player updates on a conflict rather than doing nothing, because
// only a row inserted or updated comes back through RETURNING.
const std::pair<const char*, const char*> kStatements[] = {
    {"find_run", "SELECT id, player, board, daily, score FROM runs WHERE replay_hash = $1"},
    // A second submission of the same bytes racing this one waits for it, then finds its run.
    {"insert_run",
     "INSERT INTO runs(player, board, daily, score, replay_hash, replay) VALUES($1, $2, $3, $4, $5, $6) "
     "ON CONFLICT (replay_hash) DO NOTHING RETURNING id"},
    {"upsert_player",
     "INSERT INTO players(key_hash, name) VALUES($1, $2) "
     "ON CONFLICT (key_hash) DO UPDATE SET name = excluded.name RETURNING id"},
    // A later run of the same score leaves the earlier one in place: ties rank the earlier run first.
    {"upsert_best",
     "INSERT INTO bests(board, player, run, score) VALUES($1, $2, $3, $4) "
     "ON CONFLICT (board, player) DO UPDATE SET run = excluded.run, score = excluded.score "
     "WHERE excluded.score > bests.score"},
    {"run_rank",
     "SELECT 1 + count(*) FROM bests WHERE board = $1 AND player <> $2 "
     "AND (score > $3 OR (score = $3 AND run < $4))"},
    {"top",
     "SELECT b.run, b.player, p.name, b.score FROM bests b JOIN players p ON p.id = b.player "
     "WHERE b.board = $1 ORDER BY b.score DESC, b.run LIMIT $2"},
    {"place",
     "SELECT b.run, b.score, (SELECT 1 + count(*) FROM bests o WHERE o.board = b.board "
     "AND (o.score > b.score OR (o.score = b.score AND o.run < b.run))) "
     "FROM bests b WHERE b.board = $1 AND b.player = $2"},
    {"replay", "SELECT replay FROM runs WHERE id = $1"},
};

std::unique_ptr<pqxx::connection> connect(const std::string& uri) {
    auto connection = std::make_unique<pqxx::connection>(uri);
    for (const auto& [name, sql] : kStatements) connection->prepare(name, sql);
    return connection;
}

// NULL is checked first because as<std::string>() throws on it, and `daily` is NULL for a run
// outside the daily boards.
std::optional<std::string> optionalText(const pqxx::field& field) {
    if (field.is_null()) return std::nullopt;
    return field.as<std::string>();
}

class PostgresStore final : public Store {
  public:
    explicit PostgresStore(std::string uri) : uri_(std::move(uri)) {
        auto first = connect(uri_);
        pqxx::work work(*first);
        // Held until the commit, with no unlock to forget: a second server waits here, then finds
        // the tables made.
        work.exec_params("SELECT pg_advisory_xact_lock($1)", kSchemaLock);
        work.exec(kSchema);
        work.commit();
        idle_.push_back(std::move(first));
    }

    StoredRun Submit(const Submission& s) override {
        return guarded([&](pqxx::connection& connection) {
            pqxx::work work(connection);
            StoredRun stored;
            // The upsert also locks the player's row until the transaction ends, so two
            // submissions from one player go one after the other.
            const std::int64_t player =
                work.exec_prepared1("upsert_player", s.keyHash, s.name)[0].as<std::int64_t>();
            const pqxx::binarystring replay(s.replay.data(), s.replay.size());
            const pqxx::result inserted =
                work.exec_prepared("insert_run", player, s.board, s.daily, s.score, s.replayHash, replay);
            // No row back means the hash was taken. The abort undoes the name change made above,
            // and must come before `again`, as a connection carries one transaction at a time.
            if (inserted.empty()) {
                // Stored before: the player's name is left as that run found it.
                work.abort();
                pqxx::work again(connection);
                const pqxx::row run = again.exec_prepared1("find_run", s.replayHash);
                // The columns come as id, player, board, daily, score, hence index 4 before 3.
                // Player and board are those of the stored run, whoever sends it again; ranks()
                // replaces the 0 and, for a daily run, the {}.
                stored = {run[0].as<std::int64_t>(),
                          run[1].as<std::int64_t>(),
                          run[2].as<std::string>(),
                          run[4].as<std::int64_t>(),
                          0,
                          optionalText(run[3]),
                          {},
                          true};
                ranks(again, stored);
                again.commit();
                return stored;
            }
            stored = {inserted[0][0].as<std::int64_t>(), player, s.board, s.score, 0, s.daily, {}, false};
            // A daily run counts on two boards: its own and one named "daily/" plus the daily
            // text. Both live in `bests`, so the same statements serve them.
            work.exec_prepared("upsert_best", s.board, player, stored.run, s.score);
            if (s.daily) work.exec_prepared("upsert_best", "daily/" + *s.daily, player, stored.run, s.score);
            ranks(work, stored);
            work.commit();
            return stored;
        });
    }

    Board Read(const std::string& board, std::optional<std::int64_t> player) override {
        return guarded([&](pqxx::connection& connection) {
            // One snapshot for the list and the player's place.
            pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> work(connection);
            Board result;
            // size() is read before the row goes in, so the first entry gets rank 1.
            for (const pqxx::row& row : work.exec_prepared("top", board, kBoardLength))
                result.entries.push_back({static_cast<std::int64_t>(result.entries.size()) + 1,
                                          row[0].as<std::int64_t>(), row[1].as<std::int64_t>(),
                                          row[2].as<std::string>(), row[3].as<std::int64_t>()});
            if (player) {
                // One row at most, by the primary key; none when the player has no run on this
                // board, and `you` stays empty. Columns are run, score, rank, so the place takes
                // 2, 0, 1.
                const pqxx::result place = work.exec_prepared("place", board, *player);
                if (!place.empty())
                    result.you = PlayerPlace{place[0][2].as<std::int64_t>(), place[0][0].as<std::int64_t>(),
                                             place[0][1].as<std::int64_t>()};
            }
            work.commit();
            return result;
        });
    }

    std::optional<std::vector<std::uint8_t>> Replay(std::int64_t run) override {
        return guarded([&](pqxx::connection& connection) -> std::optional<std::vector<std::uint8_t>> {
            pqxx::read_transaction work(connection);
            const pqxx::result found = work.exec_prepared("replay", run);
            if (found.empty()) return std::nullopt;
            const pqxx::binarystring bytes(found[0][0]);
            return std::vector<std::uint8_t>(bytes.data(), bytes.data() + bytes.size());
        });
    }

  private:
    // Ranks the run itself, not the player's best: the player's own row is left out. If others
    // hold 900 (run 3), 700 (run 5) and 700 (run 12), a 700 as run 9 has two ahead of it and ranks
    // 3.
    static void ranks(pqxx::transaction_base& work, StoredRun& stored) {
        const auto rank = [&](const std::string& board) {
            return work.exec_prepared1("run_rank", board, stored.player, stored.score, stored.run)[0]
                .as<std::int64_t>();
        };
        stored.rank = rank(stored.board);
        if (stored.daily) stored.dailyRank = rank("daily/" + *stored.daily);
    }

    // A connection for one request, back to the pool after it unless it broke; libpqxx's errors
    // become the store's.
    template <class Work>
    std::invoke_result_t<Work, pqxx::connection&> guarded(Work work) {
        // The mutex guards only the pool, never the database work, so requests run side by side.
        // With no connection idle a new one is opened, outside the lock.
        std::unique_ptr<pqxx::connection> connection;
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                connection = std::move(idle_.back());
                idle_.pop_back();
            }
        }
        try {
            if (!connection) connection = connect(uri_);
            auto result = work(*connection);
            // Reached only when the work returned, its transaction over; after a throw the
            // connection is not put back but closed as its owner goes.
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(connection));
            return result;
        } catch (const pqxx::failure& e) {
            throw StoreError(std::string("the database failed: ") + e.what());
        } catch (const pqxx::usage_error& e) {
            // A separate branch because usage_error is a logic_error, not a kind of pqxx::failure.
            throw StoreError(std::string("the database failed: ") + e.what());
        }
    }

    std::string uri_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace

std::unique_ptr<Store> OpenPostgres(const std::string& uri) {
    try {
        return std::make_unique<PostgresStore>(uri);
    } catch (const pqxx::failure& e) {
        // The constructor does not go through guarded(), so its failures are turned into
        // StoreError here.
        throw StoreError(std::string("cannot open the database: ") + e.what());
    }
}

std::unique_ptr<Store> OpenStore(const std::string& database) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        return OpenPostgres(database);
    return OpenSqlite(database);
}

}  // namespace server
