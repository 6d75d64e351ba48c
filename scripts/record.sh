#!/usr/bin/env bash
# Turns the recorder on or off in this checkout's Wine prefix, as `regsvr32 /n /i` does on
# Windows: while it is on, every program here that creates QuorlCtrl (run-sample.sh,
# run-quorlcheck.sh) is recorded into the folder. Here the component recorded is the simulated
# reader; on Windows, the reader's own (recorder/README.md). No display is needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  cat <<'USAGE'
usage: scripts/record.sh on FOLDER [--redact]
       scripts/record.sh off

  on FOLDER   record every session into FOLDER (made if missing): for each one
              quorl-<date>-<time>-<pid>-<n>.scenario (the recording) and .journal
  --redact    images, templates and features replaced by made-up ones of the same size,
              so that the recording can be shared
  off         stop recording; QuorlCtrl's registration is as it was before

Replay a recording with: scripts/run-sample.sh [sample|test] --scenario FOLDER/quorl-....scenario
USAGE
}
# Wine shows the host's / as drive Z:.
windows_path() { echo "Z:$(realpath -m "$1" | tr / '\\')"; }
case ${1:-} in
  on)
    [ -n "${2:-}" ] || { usage >&2; exit 2; }
    folder=$2 redact=
    case ${3:-} in
      '') ;;
      --redact) redact="redact " ;;
      *) usage >&2; exit 2 ;;
    esac
    mkdir -p "$folder" || { echo "record.sh: cannot make the folder $folder" >&2; exit 2; }
    switch=("/i:${redact}$(windows_path "$folder")") ;;
  off) [ $# -eq 1 ] || { usage >&2; exit 2; }; switch=(/u /i) ;;
  -h|--help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac

"$root/scripts/install-packages.sh" --run >&2
. "$root/scripts/wine-env.sh"
BUILD_CONFIGS=x86 BUILD_TARGETS="quorlrec simreader" "$root/scripts/build.sh" >&2
wine_env_init "$root/build/x64"
wine_prefix_ensure
wine_session_join
trap 'wine_session_leave' EXIT
simreader_register "$root/build/x86"
# The 32-bit programs read the 32-bit registry view: the recorder goes in with the 32-bit
# regsvr32. /s: no message box; its exit code says whether it worked.
if ! "$WINE" 'C:\windows\syswow64\regsvr32.exe' /s /n "${switch[@]}" "$(windows_path "$root/build/x86/recorder/quorlrec.dll")"; then
  echo "record.sh: regsvr32 could not turn the recorder $1 (recorder/README.md)" >&2
  exit 1
fi
if [ "$1" = on ]; then
  echo "recording into $(realpath "$folder"); scripts/record.sh off stops it"
else
  echo "recording off"
fi
