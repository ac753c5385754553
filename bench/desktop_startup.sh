#!/usr/bin/env bash
# Start-up to the first frame on the screen: the game against a bare SDL GL window, in one hyperfine
# run. Works from a fresh clone: installs what is missing (scripts/setup) and builds the two programs
# in a release tree first. The goal is at most 1.2x the bare window.
# Usage: bench/desktop_startup.sh [BUILD_DIR]   (default build-release; RUNS=N runs each, JOBS=N jobs)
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

prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
# OpenAL's null output stands in for a sound card the test machine may not have.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
# The shader cache starts empty and the warm-up fills it, as the first start does for a player.
export XDG_CACHE_HOME="$prefs/cache"
hyperfine --shell=none --warmup 3 --runs "${RUNS:-40}" \
  --command-name "bare window" "$build/bench/bare_window" \
  --command-name "blockfall" "$build/blockfall --exit-after-first-frame --prefs $prefs/prefs.json"
