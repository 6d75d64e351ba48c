#!/usr/bin/env bash
# Installs what running needs, builds only that (the 32-bit program, the simulated reader it
# drives and the demo driver, all in build/x86), prepares the Wine prefix, registers the
# simulated reader and starts sample_VemraQuorl against it: the 32-bit program and reader
# that users get, under Wine's WoW64. No display is needed: without $DISPLAY it runs on
# Xvfb, driven by the demo driver through one enrolment and comparison, and saves a
# screenshot of the program's window. Each phase's wall and CPU time is printed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  cat <<'USAGE'
usage: scripts/run-sample.sh [sample|test] [--scenario FILE] [--journal FILE]

  sample            sample_VemraQuorl (the default)
  test              TestVemraQuorl
  --scenario FILE   the simulated reader plays this scenario (simreader/README.md; a
                    recording made by the recorder replays the same way); a file with
                    an error is told by scenariocheck and nothing starts (exit code 2)
  --journal FILE    the simulated reader appends every call and event to FILE

With $DISPLAY set the program opens there and runs until you close it; without one it runs
on a private Xvfb, is driven through one enrolment and comparison, and its window is saved
as build/<sample|test>-screenshot.png.
USAGE
}
program=sample
# Wine shows the host's / as drive Z:.
windows_path() { echo "Z:$(realpath -m "$1" | tr / '\\')"; }
while [ $# -gt 0 ]; do
  case $1 in
    sample|test) program=$1 ;;
    --scenario)
      [ -f "${2:-}" ] || { echo "run-sample.sh: no scenario file: ${2:-}" >&2; exit 2; }
      QUORL_SIM_SCENARIO=$(windows_path "$2"); export QUORL_SIM_SCENARIO; shift ;;
    --journal)
      [ -n "${2:-}" ] && [ -d "$(dirname "$2")" ] || { echo "run-sample.sh: no folder for the journal: ${2:-}" >&2; exit 2; }
      QUORL_SIM_JOURNAL=$(windows_path "$2"); export QUORL_SIM_JOURNAL; shift ;;
    -h|--help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
  shift
done
case $program in
  sample) exe=sample/sample_VemraQuorl.exe ;;
  test) exe=test/TestVemraQuorl.exe ;;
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
BUILD_CONFIGS=x86 BUILD_TARGETS="$name simreader demo_tour scenariocheck" "$root/scripts/build.sh"
phase_done "build"
wait $prefix
phase_done "Wine prefix (made during the build)"
wine_env_init "$root/build/x64"
user_display=${DISPLAY:-}
WINE_SESSION_DISPLAY=$user_display wine_session_join # on $DISPLAY, or on a fresh Xvfb without one
trap 'wine_session_leave' EXIT
simreader_register "$root/build/x86"
phase_done "Wine session, simulated reader registered"
# A scenario the reader would refuse is told here, every error of it, before the program
# starts (it would show only its creation failure); in the session, whose display Wine keeps.
if [ -n "${QUORL_SIM_SCENARIO:-}" ]; then
  "$WINE" "$root/build/x86/scenariocheck/scenariocheck.exe" "$QUORL_SIM_SCENARIO" >&2 ||
    { echo "run-sample.sh: the scenario has errors (above): nothing started" >&2; exit 2; }
  phase_done "scenario checked"
fi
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
  # The root window is black around the program's (no window manager): trimmed away.
  import -window root png:- | convert png:- -trim +repage "$shot"
  echo "screenshot of $(basename "$exe" .exe) after $what: $shot"
  phase_done "$name driven through $what"
  # Close the program as the operator would (WM_CLOSE).
  [ -n "$pid" ] && "$WINE" taskkill /pid "$pid" >/dev/null 2>&1 || true
  sleep 1
}

run_program "$root/build/x86/$exe" "$root/build/$program-screenshot.png" "one enrolment and comparison"
phases_report
