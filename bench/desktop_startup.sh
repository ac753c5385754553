#!/usr/bin/env bash
# Start-up to the first frame on the screen: the game against a bare SDL GL window. Works from a fresh
# clone: installs what is missing (scripts/setup) and builds the two programs in a release tree first.
# The runs alternate (bare, game, game, bare, ...), so that a shared machine's changing load falls on
# both alike, and the figures are medians: each program's wall time and the median of the rounds'
# ratios. Warm: the shader caches are filled by a warm-up, as for a player's second start (goal at
# most 1.1x). Cold: every run starts with empty caches, as a player's first start (goal at most 1.3x).
# Usage: bench/desktop_startup.sh [BUILD_DIR]   (default build-release; RUNS=N rounds of each kind,
# JOBS=N build jobs)
# Without a display it runs itself again under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  scripts/setup
  exec xvfb-run -a -s "-screen 0 1280x2000x24" "$0" "$@"
fi
scripts/setup
[[ -f "$build/CMakeCache.txt" ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target blockfall bare_window >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# OpenAL's null output stands in for a sound card the test machine may not have.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
export XDG_CACHE_HOME="$work/cache"
bare=("$build/bench/bare_window")
game=("$build/blockfall" --exit-after-first-frame --prefs "$work/prefs.json")

# Microseconds of wall time of one run; a failing run stops the bench.
timed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>"$work/err" || {
    echo "desktop_startup: $1 failed:" >&2
    cat "$work/err" >&2
    exit 1
  }
  local end=$EPOCHREALTIME
  echo "$((${end/./} - ${start/./}))"
}

# Prints the medians of RUNS rounds; with "cold", the caches are emptied before each run.
rounds() {
  local kind=$1 round b g
  : >"$work/$kind"
  for ((round = 0; round < ${RUNS:-40}; ++round)); do
    [[ $kind == cold ]] && rm -rf "$XDG_CACHE_HOME"
    if ((round % 2 == 0)); then
      b=$(timed "${bare[@]}")
      [[ $kind == cold ]] && rm -rf "$XDG_CACHE_HOME"
      g=$(timed "${game[@]}")
    else
      g=$(timed "${game[@]}")
      [[ $kind == cold ]] && rm -rf "$XDG_CACHE_HOME"
      b=$(timed "${bare[@]}")
    fi
    echo "$b $g" >>"$work/$kind"
  done
  awk -v kind="$kind" '
    function median(a, n,   i, j, t) {
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { ++n; bare[n] = $1; game[n] = $2; ratio[n] = $2 / $1 }
    END {
      printf "%s: bare window %.0f ms, blockfall %.0f ms (medians of %d), ratio %.3fx (median of the rounds)\n",
        kind, median(bare, n) / 1000, median(game, n) / 1000, n, median(ratio, n)
    }' "$work/$kind"
}

for ((i = 0; i < 3; ++i)); do timed "${bare[@]}" >/dev/null && timed "${game[@]}" >/dev/null; done
rounds warm
rounds cold
