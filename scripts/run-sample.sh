#!/usr/bin/env bash
# Installs what is missing, builds only what running needs, prepares the Wine prefix,
# registers the simulated reader and starts sample_VemraQuorl against it: the 32-bit
# program and reader that users get (build/x86), under Wine's WoW64. Without $DISPLAY it
# runs on Xvfb, driven by a 64-bit demo driver through one enrolment and comparison, and
# saves a screenshot. With the argument "test" it does the same for TestVemraQuorl (on Xvfb:
# opens a reader).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-sample}
case $program in
  sample) exe=sample/sample_VemraQuorl.exe driver=demo_tour driver_dir=tests/sample_VemraQuorl/e2e ;;
  test) exe=test/TestVemraQuorl.exe driver=test_demo_tour driver_dir=tests/TestVemraQuorl/e2e ;;
  *) echo "usage: run-sample.sh [sample|test]" >&2; exit 2 ;;
esac
name=$(basename "$exe" .exe)
"$root/scripts/install-packages.sh"
. "$root/scripts/wine-env.sh"
# A new Wine prefix is made while the build runs: most of that time Wine only waits.
mkdir -p "$root/build/x64"
(wine_env_init "$root/build/x64"; wine_prefix_ensure) &
prefix=$!
# The 32-bit program and the simulated reader it drives, and the demo driver; scripts/test.sh
# builds everything else.
BUILD_CONFIGS=x86 BUILD_TARGETS="$name simreader" "$root/scripts/build.sh"
BUILD_CONFIGS=x64 BUILD_TARGETS="$driver" "$root/scripts/build.sh"
wait $prefix
wine_env_init "$root/build/x64"
user_display=${DISPLAY:-}
wine_session_join # on $DISPLAY, or on a fresh Xvfb without one
trap 'wine_session_leave' EXIT
simreader_register "$root/build/x86"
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

run_program "$root/build/x86/$exe" "$root/build/x64/$driver_dir/$driver.exe" "$root/build/$program-screenshot.png" \
  "one enrolment and comparison"
