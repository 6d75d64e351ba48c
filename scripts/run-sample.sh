#!/usr/bin/env bash
# Installs what is missing, builds only what running needs, prepares the Wine prefix,
# registers the simulated reader and starts sample_VemraQuorl against it. Without $DISPLAY
# it runs on Xvfb, drives one enrolment and comparison, and saves a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
. "$root/scripts/wine-env.sh"
# A new Wine prefix is made while the build runs: most of that time Wine only waits.
mkdir -p "$root/build/x64"
(wine_env_init "$root/build/x64"; wine_prefix_ensure) &
prefix=$!
# The programs, the simulated reader they drive and the demo driver; scripts/test.sh
# builds everything else.
targets=(sample_VemraQuorl simreader demo_tour)
BUILD_CONFIGS=x64 BUILD_TARGETS="${targets[*]}" "$root/scripts/build.sh"
wait $prefix
wine_env_init "$root/build/x64"
user_display=${DISPLAY:-}
wine_session_join # on $DISPLAY, or on a fresh Xvfb without one
trap 'wine_session_leave' EXIT
simreader_register
interactive=; [ -n "$user_display" ] && [ "$DISPLAY" = "$user_display" ] && interactive=1

# sample_VemraQuorl: on a real display, the operator's until closed; on Xvfb, driven through
# one enrolment and comparison by demo_tour, photographed and closed again.
run_sample() {
  local exe="$root/build/x64/sample/sample_VemraQuorl.exe"
  if [ -n "$interactive" ]; then
    "$WINE" "$exe"
    return
  fi
  local shot="$root/build/sample-screenshot.png" out pid
  # demo_tour prints the sample's process id last; the sample shares its standard output
  # (it prints its stopwatch readings), so read a file rather than wait for a pipe to close.
  out=$(mktemp)
  "$WINE" "$root/build/x64/tests/e2e/demo_tour.exe" "$exe" "$shot" >"$out"
  pid=$(tail -n 1 "$out" | tr -dc 0-9)
  rm -f "$out"
  import -window root "$shot"
  echo "screenshot of sample_VemraQuorl after one enrolment and comparison: $shot"
  # Close the sample as the operator would (WM_CLOSE).
  [ -n "$pid" ] && "$WINE" taskkill /pid "$pid" >/dev/null 2>&1 || true
  sleep 1
}

run_sample
