#!/usr/bin/env bash
# Start-up to the first frame on the screen: the game against a bare SDL window, in one hyperfine run.
# Usage: bench/desktop_startup.sh [BUILD_DIR]   (a release build is the one to judge; default build-release)
# Without a display it runs itself again under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x2000x24" "$0" "$@"
fi
for program in "$build/bench/bare_window" "$build/blockfall"; do
  [[ -x "$program" ]] || { echo "desktop_startup: $program is missing; build the bare_window and blockfall targets" >&2; exit 1; }
done

prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
# OpenAL's null output stands in for a sound card the test machine may not have.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
hyperfine --shell=none --warmup 3 --runs "${RUNS:-40}" \
  --command-name "bare window" "$build/bench/bare_window" \
  --command-name "blockfall" "$build/blockfall --exit-after-first-frame --prefs $prefs/prefs.json"
