#!/usr/bin/env bash
# Installs what is missing, builds, prepares the Wine prefix, registers the simulated
# reader and starts sample_VemraQuorl against it. Without $DISPLAY it runs on Xvfb,
# drives one enrolment and comparison, and saves a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
BUILD_CONFIGS="x64 x86" "$root/scripts/build.sh"
. "$root/scripts/wine-env.sh"
wine_env_init "$root/build/x64"
wine_prefix_ensure
exe="$root/build/x64/sample/sample_VemraQuorl.exe"

if [ -n "${DISPLAY:-}" ]; then
  wineserver_start
  simreader_register
  exec "$WINE" "$exe"
fi

xvfb_start
wineserver_start
simreader_register
trap 'wineserver_stop; xvfb_stop' EXIT
shot="$root/build/sample-screenshot.png"
# demo_tour prints the sample's process id last; the sample shares its standard output
# (it prints its stopwatch readings), so read a file rather than wait for a pipe to close.
out=$(mktemp)
"$WINE" "$root/build/x64/tests/e2e/demo_tour.exe" "$exe" "$shot" >"$out"
pid=$(tail -n 1 "$out" | tr -dc 0-9)
rm -f "$out"
import -window root "$shot"
echo "screenshot of sample_VemraQuorl after one enrolment and comparison: $shot"
# Close the sample as the operator would (WM_CLOSE); the trap then ends Wine and Xvfb.
[ -n "$pid" ] && "$WINE" taskkill /pid "$pid" >/dev/null 2>&1 || true
sleep 1
