#!/usr/bin/env bash
# One long session of each reader program side by side (tests/soak: the i686 programs of
# build/x86 driven by build/x64's soak.exe under wine64, against the simulated reader), each
# in a Wine session of its own: enrolment, capture and comparison over and over, the
# program's private bytes, handles and log length sampled over time into
# build/x64/soak/<program>.csv and drawn into <program>.png.
# Usage: scripts/soak.sh [--hours N] [--minutes N]   (default: one hour)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

minutes=60
while [ $# -gt 0 ]; do
  case $1 in
    --hours) minutes=$(awk -v h="${2:-}" 'BEGIN { print h * 60 }') ;;
    --minutes) minutes=${2:-} ;;
    *) echo "usage: scripts/soak.sh [--hours N] [--minutes N]" >&2; exit 2 ;;
  esac
  shift 2 || { echo "scripts/soak.sh: no value after $1" >&2; exit 2; }
done
awk -v m="$minutes" 'BEGIN { exit !(m > 0) }' || { echo "scripts/soak.sh: not a duration: $minutes minutes" >&2; exit 2; }
# A sample every 30 s; a short trial takes one every 10 s to have a curve.
every=30
awk -v m="$minutes" 'BEGIN { exit !(m < 20) }' && every=10
# The 32-bit programs' edit keeps about 20 KB for every log line under Wine (LogEmptier in
# tests/harness/LongSession.h), which would swamp the programs' own figures: their log edit
# is emptied every so many swipes (the programs put their whole log back at the next line).
empty_log_every=100
# Each cycle: an enrolment of 3 swipes, a capture of this many, a comparison. Under qemu-i386
# a 256 x 360 swipe costs the programs about a quarter of a second; smaller images gave no
# more (128 x 180: 140 swipes a minute, as many as 256 x 360 on the same busy machine): the
# time goes to the events, the log and the preview, not the pixels. More capture swipes give
# more swipes an hour, fewer give more enrolments and comparisons.
capture_swipes=3
image=256x360

"$root/scripts/install-packages.sh" --soak
BUILD_CONFIGS=x86 BUILD_TARGETS="sample_VemraQuorl TestVemraQuorl simreader" "$root/scripts/build.sh"
BUILD_CONFIGS=x64 BUILD_TARGETS="soak simreader" "$root/scripts/build.sh"

. "$root/scripts/wine-env.sh"
x86=$root/build/x86
x64=$root/build/x64
out=$x64/soak
mkdir -p "$out"
programs=(sample:sample_VemraQuorl test:TestVemraQuorl)

# One Wine session for each program, both trees' simulated readers registered in each.
joined=()
trap 'wine_sessions_leave "$x64" "${joined[@]}"' EXIT
for session in "${!programs[@]}"; do
  wine_env_init "$x64" "$session"
  wine_prefix_ensure # the first before the others, which are copies of it
done
for session in "${!programs[@]}"; do
  wine_env_init "$x64" "$session"
  wine_session_join
  joined+=("$session")
  simreader_register
  simreader_register "$x86"
done

echo "== soak: ${minutes} minutes of each program, side by side"
runs=()
for session in "${!programs[@]}"; do
  key=${programs[$session]%%:*} name=${programs[$session]#*:}
  (
    wine_env_init "$x64" "$session"
    wine_session_join # this shell is a member already: only its display is taken
    "$WINE" "$x64/tests/soak/soak.exe" --program "$key" --minutes "$minutes" --csv "$out/$name.csv" \
      --every "$every" --empty-log-every "$empty_log_every" --capture-swipes "$capture_swipes" --image "$image" </dev/null 2>&1 | tee "$out/$name.log"
    exit "${PIPESTATUS[0]}"
  ) &
  runs+=($!)
done
failed=0
for run in "${runs[@]}"; do
  wait "$run" || failed=1
done

echo "== soak: figures"
for entry in "${programs[@]}"; do
  name=${entry#*:}
  if [ -s "$out/$name.csv" ]; then
    # The minutes the soak ran (its last sample), and whether it stopped before its time.
    title=$(awk -F, -v name="$name" -v planned="$minutes" 'NR > 1 { t = $1 }
      END { ran = t / 60; printf "%s: %.1f-minute soak", name, ran; if (ran < planned - 1) printf " (stopped; %s planned)", planned }' "$out/$name.csv")
    gnuplot -e "csv='$out/$name.csv'; png='$out/$name.png'; title='$title'" "$root/tests/soak/plot.gp" ||
      { echo "$name: no plot (gnuplot failed)"; failed=1; }
  fi
  echo "$name: $out/$name.csv, $out/$name.png, $out/$name.log"
  grep -a ' summary: ' "$out/$name.log" || echo "$name: no summary (see its log)"
done
exit $failed
