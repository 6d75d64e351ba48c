#!/usr/bin/env bash
# CTest's emulator for the x64 build: runs one Windows program under wine64 in the build
# tree's own prefix. Inside a test session (scripts/test.sh) the display, the server and
# the registration are shared; run alone, it sets them up and ends what it started.
set -u
exe=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/wine-env.sh"

build=$(dirname "$(readlink -f "$exe")")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
wine_env_init "$build"
wine_prefix_ensure

own=0
if [ -z "${WINE_SESSION:-}" ]; then
  own=1
  [ -n "${DISPLAY:-}" ] || xvfb_start
  wineserver_start
fi
simreader_register || true

"$WINE" "$@"
rc=$?
if [ $own = 1 ]; then wineserver_stop; xvfb_stop; fi
exit $rc
