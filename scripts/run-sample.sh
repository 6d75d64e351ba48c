#!/usr/bin/env bash
# Installs what is missing, builds only what running needs, prepares the Wine prefix,
# registers the simulated reader and starts sample_VemraQuorl against it. Without $DISPLAY
# it runs on Xvfb, drives one enrolment and comparison, and saves a screenshot.
# With the argument "test" it does the same for TestVemraQuorl (on Xvfb: opens a reader).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-sample}
case $program in
  sample) targets=(sample_VemraQuorl simreader demo_tour) ;;
  test) targets=(TestVemraQuorl simreader test_demo_tour) ;;
  *) echo "usage: run-sample.sh [sample|test]" >&2; exit 2 ;;
esac
"$root/scripts/install-packages.sh"
. "$root/scripts/wine-env.sh"
# A new Wine prefix is made while the build runs: most of that time Wine only waits.
mkdir -p "$root/build/x64"
(wine_env_init "$root/build/x64"; wine_prefix_ensure) &
prefix=$!
# The program, the simulated reader it drives and its demo driver; scripts/test.sh builds
# everything else.
BUILD_CONFIGS=x64 BUILD_TARGETS="${targets[*]}" "$root/scripts/build.sh"
wait $prefix
wine_env_init "$root/build/x64"
user_display=${DISPLAY:-}
wine_session_join # on $DISPLAY, or on a fresh Xvfb without one
trap 'wine_session_leave' EXIT
simreader_register
interactive=; [ -n "$user_display" ] && [ "$DISPLAY" = "$user_display" ] && interactive=1

# The program: on a real display, the operator's until closed; on Xvfb, driven by its demo
# driver, photographed and closed again.
run_program() { # exe, demo driver, screenshot, what the driver did
  local exe=$1 driver=$2 shot=$3 what=$4 out pid
  if [ -n "$interactive" ]; then
    "$WINE" "$exe"
    return
  fi
  # The driver prints the program's process id last; the program shares its standard output
  # (the sample prints its stopwatch readings), so read a file rather than wait for a pipe to close.
  out=$(mktemp)
  "$WINE" "$driver" "$exe" "$shot" >"$out"
  pid=$(tail -n 1 "$out" | tr -dc 0-9)
  rm -f "$out"
  import -window root "$shot"
  echo "screenshot of $(basename "$exe" .exe) after $what: $shot"
  # Close the program as the operator would (WM_CLOSE).
  [ -n "$pid" ] && "$WINE" taskkill /pid "$pid" >/dev/null 2>&1 || true
  sleep 1
}

case $program in
  sample) run_program "$root/build/x64/sample/sample_VemraQuorl.exe" "$root/build/x64/tests/sample_VemraQuorl/e2e/demo_tour.exe" \
            "$root/build/sample-screenshot.png" "one enrolment and comparison" ;;
  test) run_program "$root/build/x64/test/TestVemraQuorl.exe" "$root/build/x64/tests/TestVemraQuorl/e2e/test_demo_tour.exe" \
          "$root/build/test-screenshot.png" "one enrolment and comparison" ;;
esac
