#!/usr/bin/env bash
# CTest's emulator for the x64 build: runs one Windows program under wine64 in the build
# tree's own prefix, inside the prefix's shared session (display and wineserver), which
# this run joins and leaves; scripts/test.sh holds one open around the whole suite.
set -u
exe=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/wine-env.sh"

build=$(dirname "$(readlink -f "$exe")")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
wine_env_init "$build"
wine_prefix_ensure

wine_session_join || { echo "tests/wine/run.sh: cannot start the Wine session" >&2; exit 1; }
trap 'wine_session_leave' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# A tree built only in part (one test target) may have no simulated reader yet; a reader
# that is there but does not register stops the test.
if [ -f "$(simreader_dll)" ]; then
  simreader_register || { echo "tests/wine/run.sh: stopped, the simulated reader is not registered" >&2; exit 1; }
fi

"$WINE" "$@"
