#!/usr/bin/env bash
# Runs quorlcheck.exe, the 32-bit conformance check (build/x86), against the simulated reader
# under Wine's WoW64: installs what running needs, builds the checker and the reader, makes the
# prefix, registers the reader, then passes the arguments to the checker and ends with its
# exit code. `--scenario <file>` first picks the reader's scenario (a file here); relative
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
BUILD_CONFIGS=x86 BUILD_TARGETS="quorlcheck simreader" "$root/scripts/build.sh" >&2
wine_env_init "$root/build/x64"
wine_prefix_ensure
wine_session_join
trap 'wine_session_leave' EXIT
simreader_register "$root/build/x86"
set +e
"$WINE" "$root/build/x86/quorlcheck/quorlcheck.exe" "$@"
