#!/usr/bin/env bash
# Random sessions of the reader programs outside CI (tests/sessions): fresh seeds until the
# minutes pass, or one session replayed from its seed or from the files a failure left.
#   bash scripts/fuzz-sessions.sh [--minutes N] [--program sample|test]
#   bash scripts/fuzz-sessions.sh --program sample|test --seed N
#   bash scripts/fuzz-sessions.sh --replay build/x64/sessions/failures/<program>-<seed>
# Installs what running needs, builds the i686 programs and simulated reader and the x64
# runner, and runs the runner in the x64 tree's Wine prefix as the tests run (tests/wine/run.sh).
# Prints each session's result, a summary and the failures' replay commands; exit code 1 when
# any session failed (2: a wrong command line).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: fuzz-sessions.sh [--minutes N] [--program sample|test] [--replay <failure folder> | --seed N]" >&2; exit 2; }
minutes=10 program= seed= replay=
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || usage
  case $1 in
    --minutes) minutes=$2 ;;
    --program) program=$2 ;;
    --seed) seed=$2 ;;
    --replay) replay=$2 ;;
    *) usage ;;
  esac
  shift 2
done
[[ $minutes =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
[ -z "$program" ] || [ "$program" = sample ] || [ "$program" = test ] || usage
[ -z "$seed" ] || [[ $seed =~ ^[0-9]+$ ]] || usage
args=()
if [ -n "$replay" ]; then
  [ -f "$replay/session.scenario" ] && [ -f "$replay/session.actions" ] || { echo "fuzz-sessions.sh: no session files in $replay" >&2; exit 2; }
  replay=$(realpath "$replay")
  # The folder is named <program>-<seed>.
  program=${program:-$(basename "$replay" | sed 's/-.*//')}
  args=(--program "$program" --scenario "$replay/session.scenario" --actions "$replay/session.actions" --trace)
elif [ -n "$seed" ]; then
  [ -n "$program" ] || { echo "fuzz-sessions.sh: --seed needs --program" >&2; exit 2; }
  args=(--program "$program" --seed "$seed" --trace)
else
  args=(--minutes "$minutes" ${program:+--program "$program"})
fi

"$root/scripts/install-packages.sh" --run >&2
BUILD_CONFIGS=x86 BUILD_TARGETS="sample_VemraQuorl TestVemraQuorl simreader" "$root/scripts/build.sh" >&2
BUILD_CONFIGS=x64 BUILD_TARGETS="session_runner" "$root/scripts/build.sh" >&2
# The tests' own Wine runner: the x64 tree's prefix and session, the i686 simulated reader
# registered in it.
exec bash "$root/tests/wine/run.sh" "$root/build/x64/tests/sessions/session_runner.exe" "${args[@]}"
