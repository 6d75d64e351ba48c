#!/usr/bin/env bash
# Installs what running needs, builds only that (the 32-bit program, the simulated reader it
# drives and the demo driver, all in build/x86), prepares the Wine prefix, registers the
# simulated reader and starts sample_VemraQuorl against it: the 32-bit program and reader
# that users get, under Wine's WoW64. Without $DISPLAY it runs on Xvfb, driven by the demo
# driver through one enrolment and comparison, and saves a screenshot. With the argument
# "test" it does the same for TestVemraQuorl. Each phase's wall and CPU time is printed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-sample}
case $program in
  sample) exe=sample/sample_VemraQuorl.exe ;;
  test) exe=test/TestVemraQuorl.exe ;;
  *) echo "usage: run-sample.sh [sample|test]" >&2; exit 2 ;;
esac
name=$(basename "$exe" .exe)
. "$root/scripts/phases.sh"
"$root/scripts/install-packages.sh" --run
phase_done "install (what running needs)"
. "$root/scripts/wine-env.sh"
# A new Wine prefix is made while the build runs: most of that time Wine only waits.
mkdir -p "$root/build/x64"
(wine_env_init "$root/build/x64"; wine_prefix_ensure) &
prefix=$!
BUILD_CONFIGS=x86 BUILD_TARGETS="$name simreader demo_tour" "$root/scripts/build.sh"
phase_done "build"
wait $prefix
phase_done "Wine prefix (made during the build)"
wine_env_init "$root/build/x64"
user_display=${DISPLAY:-}
WINE_SESSION_DISPLAY=$user_display wine_session_join # on $DISPLAY, or on a fresh Xvfb without one
trap 'wine_session_leave' EXIT
simreader_register "$root/build/x86"
phase_done "Wine session, simulated reader registered"
interactive=; [ -n "$user_display" ] && [ "$DISPLAY" = "$user_display" ] && interactive=1

# The program: on a real display, the operator's until closed; on Xvfb, driven by its demo
# driver, photographed and closed again.
run_program() { # exe, screenshot, what the driver did
  local exe=$1 shot=$2 what=$3 out pid
  if [ -n "$interactive" ]; then
    "$WINE" "$exe"
    return
  fi
  # The driver prints the program's process id last; the program shares its standard output
  # (the sample prints its stopwatch readings), so read a file rather than wait for a pipe to close.
  out=$(mktemp)
  "$WINE" "$root/build/x86/demo/demo_tour.exe" "$program" "$exe" >"$out"
  pid=$(tail -n 1 "$out" | tr -dc 0-9)
  rm -f "$out"
  import -window root "$shot"
  echo "screenshot of $(basename "$exe" .exe) after $what: $shot"
  phase_done "$name driven through $what"
  # Close the program as the operator would (WM_CLOSE).
  [ -n "$pid" ] && "$WINE" taskkill /pid "$pid" >/dev/null 2>&1 || true
  sleep 1
}

run_program "$root/build/x86/$exe" "$root/build/$program-screenshot.png" "one enrolment and comparison"
phases_report
