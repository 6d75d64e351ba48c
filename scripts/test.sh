#!/usr/bin/env bash
# Installs what is missing, builds all three configurations, then runs every test:
# the native suite (sanitizers, a bounded fuzz run) and the x64 suite under wine64.
# Extra arguments go to both ctest runs (for example: -R LogTest).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" || exit 1
"$root/scripts/build.sh" || exit 1
. "$root/scripts/wine-env.sh"

echo "== native tests"
ctest --test-dir "$root/build/native" --output-on-failure "$@"
native=$?

echo "== Windows (x64, wine64) tests"
wine_env_init "$root/build/x64"
wine_prefix_ensure
xvfb_start
wineserver_start
simreader_register
export WINE_SESSION=1
ctest --test-dir "$root/build/x64" --output-on-failure "$@" </dev/null
windows=$?
wineserver_stop
xvfb_stop

for f in "$root/build/x86/sample/sample_VemraQuorl.exe" "$root/build/x86/simreader/simreader.dll"; do
  [ -f "$f" ] || { echo "missing 32-bit deliverable: $f"; exit 1; }
done
[ $native -eq 0 ] && [ $windows -eq 0 ]
