#!/usr/bin/env bash
# lines.sh [--windows] <scenariocheck> <files folder>: the program on a file with each kind of
# mistake, a missing file, a lenient file and a sound one: every line it prints and its exit
# code. --windows: a Windows build, run under Wine (tests/wine/run.sh) on the files' Windows
# paths (Wine shows the host's / as drive Z:).
set -u
windows=
[ "$1" = --windows ] && { windows=1; shift; }
check=$1
run() {
  if [ -n "$windows" ]; then
    bash "$(dirname "$0")/../wine/run.sh" "$check" "$@" | tr -d '\r'
    return "${PIPESTATUS[0]}"
  fi
  "$check" "$@"
}
dir=$2
[ -n "$windows" ] && dir="Z:$(echo "$dir" | tr / '\\')"
sep=/; [ -n "$windows" ] && sep='\'
failed=0
# expect <exit code> <expected output> <file>...
expect() {
  local code=$1 want=$2 got rc; shift 2
  got=$(run "$@" 2>&1); rc=$?
  if [ "$rc" != "$code" ] || [ "$got" != "$want" ]; then
    printf 'scenariocheck %s\n  exit code %s (expected %s)\n--- printed:\n%s\n--- expected:\n%s\n' "$*" "$rc" "$code" "$got" "$want"
    failed=1
  fi
}
refused=": the simulated reader refuses this file (the program cannot create the reader)"
f=$dir${sep}unknown-directive.scenario
expect 1 "$f: line 2: unknown directive devcie; did you mean device?
$f: 1 error$refused" "$f"
f=$dir${sep}bad-number.scenario
expect 1 "$f: line 2: bad score eighty: a number is decimal or 0x hex, optionally negative
$f: 1 error$refused" "$f"
f=$dir${sep}unknown-method.scenario
expect 1 "$f: line 2: unknown method MatchTemplat; did you mean MatchTemplate?
$f: 1 error$refused" "$f"
f=$dir${sep}unknown-key.scenario
expect 1 "$f: line 2: unknown swipe key widht; did you mean width?
$f: 1 error$refused" "$f"
f=$dir${sep}every-mistake.scenario
expect 1 "$f: line 1: unknown directive devcie; did you mean device?
$f: line 2: bad score eighty: a number is decimal or 0x hex, optionally negative
$f: line 3: unknown method MatchTemplat; did you mean MatchTemplate?
$f: line 4: unknown swipe key widht; did you mean width?
$f: 4 errors$refused" "$f"
f=$dir${sep}missing.scenario
expect 1 "$f: cannot read the file
$f: 1 error$refused" "$f"
f=$dir${sep}lenient.scenario
expect 0 "$f: line 2: unknown directive devcie; did you mean device?
$f: 1 error, lenient: the simulated reader plays this file without those lines" "$f"
f=$dir${sep}sound.scenario
expect 0 "$f: no errors: the simulated reader plays this file" "$f"
# Several files: each is told; one refused is enough for exit code 1.
expect 1 "$dir${sep}sound.scenario: no errors: the simulated reader plays this file
$dir${sep}missing.scenario: cannot read the file
$dir${sep}missing.scenario: 1 error$refused" "$dir${sep}sound.scenario" "$dir${sep}missing.scenario"
# Nothing to check is a wrong command line.
usage=$(run --help)
expect 2 "$usage" 
exit $failed
