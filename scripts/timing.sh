#!/usr/bin/env bash
# Measures the README's two commands as a newcomer and CI meet them: each on a fresh clone
# of this checkout's HEAD (committed work only) in a folder of its own under $TMPDIR,
# first the first command (scripts/run-sample.sh), then the full run (.ci/run), and prints
# each one's phases (install, configure and compile per tree, prefix, each test phase)
# with their wall time and the CPU time the machine spent in them. Run it on a quiet
# machine: the CPU figures are the whole machine's. With the packages present the install
# phase is a check of a second or less; on a fresh machine it is the first figure.
#
# usage: scripts/timing.sh [first|full|both] [--keep]   (default both; --keep leaves the clones)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
which=both keep=
for arg in "$@"; do
  case $arg in
    first|full|both) which=$arg ;;
    --keep) keep=1 ;;
    *) echo "usage: scripts/timing.sh [first|full|both] [--keep]" >&2; exit 2 ;;
  esac
done

measure() { # title, command line run in the clone
  local title=$1 command=$2 clone log start rc
  clone=$(mktemp -d "${TMPDIR:-/tmp}/vemraquorl-timing.XXXXXX")
  log=$clone.log
  git clone -q "$root" "$clone" || return 1
  echo "== $title: $command (fresh clone of $(git -C "$root" rev-parse --short HEAD) in $clone; output in $log)"
  start=$(date +%s%N)
  (cd "$clone" && QUORL_PHASE_LOG= bash -c "$command") >"$log" 2>&1
  rc=$?
  sed -n '/^== phase times/,$p' "$log" | grep -v '^==' 
  awk -v ns=$(($(date +%s%N) - start)) -v rc=$rc 'BEGIN { printf "%-46s %8.1f s wall (exit code %d)\n", "in all", ns / 1e9, rc }'
  sleep 5 # the Wine sessions linger a few seconds after the last program
  if [ -n "$keep" ]; then
    echo "kept: $clone"
  else
    rm -rf "$clone"
  fi
  return $rc
}

status=0
if [ "$which" != full ]; then
  measure "first command" "bash scripts/run-sample.sh" || status=1
fi
if [ "$which" != first ]; then
  measure "full run" "bash .ci/run" || status=1
fi
exit $status
