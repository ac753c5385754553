#!/usr/bin/env bash
# The server's figures in one run (Release, this machine): the cost of verifying a three-minute run,
# then the bounded loopback load test on SQLite and on PostgreSQL (a cluster of Debian's server made in a
# temporary folder, on a Unix socket there, run as the postgres user when we are root; fsync on).
#
#   bench/server/load.sh [--clients N] [--seconds T] [--runs K]      defaults: 8, 10, 300
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/setup
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --parallel "${JOBS:-$(nproc)}" --target blockfall-server server_load server_verify_bench

work=$(mktemp -d /tmp/bfs-load-XXXXXX)
server_pid=
postgres_pid=
cleanup() {
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    [[ -n "$postgres_pid" ]] && kill -QUIT "$postgres_pid" 2>/dev/null && wait "$postgres_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

echo "== verification"
build-release/bench/server/server_verify_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

# Starts the server on a free port with the given options; sets server_pid and port.
start_server() {
    build-release/server/blockfall-server --port 0 --submit-rate 0 --read-rate 0 "$@" \
        >"$work/server.out" 2>"$work/server.log" &
    server_pid=$!
    for _ in $(seq 1 600); do
        port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/server.out")
        [[ -n "$port" ]] && return 0
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "load: the server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
}
stop_server() {
    kill "$server_pid"
    wait "$server_pid" || true
    server_pid=
}

echo "== SQLite"
start_server --data "$work/sqlite"
build-release/bench/server/server_load --port "$port" "$@"
stop_server

echo "== PostgreSQL"
as_postgres=()
if [[ $(id -u) -eq 0 ]]; then
    chown postgres: "$work"
    as_postgres=(setpriv --reuid=postgres --regid=postgres --init-groups --)
fi
bin=/usr/lib/postgresql/15/bin
"${as_postgres[@]}" "$bin/initdb" -D "$work/pg" -U postgres -A trust >/dev/null
"${as_postgres[@]}" "$bin/postgres" -D "$work/pg" -k "$work" -c listen_addresses= -c max_connections=200 \
    >"$work/pg.log" 2>&1 &
postgres_pid=$!
for _ in $(seq 1 600); do
    "$bin/pg_isready" -q -h "$work" && break
    sleep 0.1
done
start_server --database "postgresql://postgres@/postgres?host=$work"
build-release/bench/server/server_load --port "$port" "$@"
stop_server
