#!/usr/bin/env bash
# CTest's emulator for the Windows builds: runs one Windows program under wine64 (a 32-bit
# one under WoW64) in the x64 build tree's own prefix, inside the prefix's shared session
# (display and wineserver), which this run joins and leaves; scripts/test.sh holds each
# session open around the whole suite.
set -u
exe=$1
# Every test's start runs this script: it starts as few commands as it can (each costs a
# few milliseconds, some hundreds of starts a run).
case $0 in
  */*) root=${0%/*}/../.. ;;
  *) root=../.. ;;
esac
. "$root/scripts/wine-env.sh"

build=$(build_tree_of "$exe")
# The i686 tree's 32-bit test programs run in the x64 tree's prefix (a WoW64 one), which it
# names; the x64 tree names the i686 tree whose programs its end-to-end tests drive.
wine_tree= i686_tree=
while IFS= read -r line; do
  case $line in
    QUORL_WINE_TREE:PATH=*) wine_tree=${line#*=} ;;
    QUORL_I686_TREE:PATH=*) i686_tree=${line#*=} ;;
  esac
done <"$build/CMakeCache.txt"
# CTest hands each Windows test one of the Wine sessions (RESOURCE_GROUPS wine:1 with the
# tree's wine-sessions.json, see tests/CMakeLists.txt) as CTEST_RESOURCE_GROUP_0_WINE="id:<n>,slots:1".
# Without one (ctest run without that file, a test program's listing of its cases) the run
# takes session 0, and one run at a time: it waits for the prefix's run lock, held by flock
# alone so that the Wine processes started meanwhile do not inherit it.
session=0
if [ -n "${CTEST_RESOURCE_GROUP_0_WINE:-}" ]; then
  [[ $CTEST_RESOURCE_GROUP_0_WINE =~ ^id:([0-9]+), ]] ||
    { echo "tests/wine/run.sh: unexpected CTEST_RESOURCE_GROUP_0_WINE: $CTEST_RESOURCE_GROUP_0_WINE" >&2; exit 1; }
  session=${BASH_REMATCH[1]}
fi
wine_env_init "${wine_tree:-$build}" "$session"
if [ -z "${CTEST_RESOURCE_GROUP_0_WINE:-}" ] && [ -z "${QUORL_WINE_RUN_LOCKED:-}" ]; then
  QUORL_WINE_RUN_LOCKED=1 exec flock -o "$WINEPREFIX.run.lock" bash "$0" "$@"
fi
wine_prefix_ensure

wine_session_join || { echo "tests/wine/run.sh: cannot start the Wine session" >&2; exit 1; }
trap 'wine_session_leave' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# A tree built only in part (one test target) may have no simulated reader yet; a reader
# that is there but does not register stops the test. The i686 tree whose programs the
# end-to-end tests drive brings its own, registered in the 32-bit view beside this tree's.
for tree in "$build" ${i686_tree:+"$i686_tree"}; do
  if [ -f "$tree/$SIMREADER_DLL" ]; then
    simreader_register "$tree" || { echo "tests/wine/run.sh: stopped, the simulated reader of $tree is not registered" >&2; exit 1; }
  fi
done

# Now and then (a few runs in a thousand) Wine ends a program within a fraction of a second,
# before it has written anything, with code 1 (the only code seen, within about 25 ms) and
# the reason hidden by WINEDEBUG=-all. Such a start, and only such a start, is tried once
# more and added to the restart log (wine_restart_log), which scripts/test.sh counts: a
# program that ran always writes something (every test program names its tests).
output=$(mktemp)
trap 'rm -f "$output"; wine_session_leave' EXIT
for attempt in 1 2; do
  started=${EPOCHREALTIME//[!0-9]/}
  "$WINE" "$@" 2>&1 | tee "$output"
  rc=${PIPESTATUS[0]}
  elapsed_ms=$(( (${EPOCHREALTIME//[!0-9]/} - started) / 1000 ))
  if [ "$rc" -ne 1 ] || [ -s "$output" ] || [ "$elapsed_ms" -ge 2000 ] || [ "$attempt" -eq 2 ]; then
    exit "$rc"
  fi
  echo "tests/wine/run.sh: the program ended at once (code $rc, ${elapsed_ms} ms) without any output; starting it once more" >&2
  echo "$(date -u +%FT%TZ) $exe: code $rc after ${elapsed_ms} ms without output" >> "$(wine_restart_log)"
done
