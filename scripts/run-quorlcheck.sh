#!/usr/bin/env bash
# Runs quorlcheck.exe, the 32-bit conformance check (build/x86), against the simulated reader
# under Wine's WoW64: installs what running needs, builds the checker and the reader, makes the
# prefix, registers the reader, then passes the arguments to the checker and ends with its
# exit code. `--scenario <file>` first picks the reader's scenario (a file here; checked by
# scenariocheck first: a file with an error starts nothing, exit code 2); relative
# paths in the checker's own arguments (--html report) are relative to the current folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --scenario ]; then
  [ -f "${2:-}" ] || { echo "run-quorlcheck.sh: no scenario file: ${2:-}" >&2; exit 2; }
  # Wine shows the host's / as drive Z:.
  export QUORL_SIM_SCENARIO="Z:$(realpath "$2" | tr / '\\')"
  shift 2
fi
"$root/scripts/install-packages.sh" --run >&2
. "$root/scripts/wine-env.sh"
BUILD_CONFIGS=x86 BUILD_TARGETS="quorlcheck simreader scenariocheck" "$root/scripts/build.sh" >&2
wine_env_init "$root/build/x64"
wine_prefix_ensure
wine_session_join
trap 'wine_session_leave' EXIT
# A scenario the reader would refuse is told here, every error of it, before the check starts.
if [ -n "${QUORL_SIM_SCENARIO:-}" ]; then
  "$WINE" "$root/build/x86/scenariocheck/scenariocheck.exe" "$QUORL_SIM_SCENARIO" >&2 ||
    { echo "run-quorlcheck.sh: the scenario has errors (above): nothing started" >&2; exit 2; }
fi
simreader_register "$root/build/x86"
set +e
"$WINE" "$root/build/x86/quorlcheck/quorlcheck.exe" "$@"
