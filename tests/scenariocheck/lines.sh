#!/usr/bin/env bash
# lines.sh <scenariocheck> <files folder>: the program on a file with each kind of mistake, a
# missing file, a lenient file and a sound one: every line it prints and its exit code.
set -u
check=$1 dir=$2
failed=0
# expect <exit code> <expected output> <file>...
expect() {
  local code=$1 want=$2 got rc; shift 2
  got=$("$check" "$@" 2>&1); rc=$?
  if [ "$rc" != "$code" ] || [ "$got" != "$want" ]; then
    printf 'scenariocheck %s\n  exit code %s (expected %s)\n--- printed:\n%s\n--- expected:\n%s\n' "$*" "$rc" "$code" "$got" "$want"
    failed=1
  fi
}
refused=": the simulated reader refuses this file (the program cannot create the reader)"
f=$dir/unknown-directive.scenario
expect 1 "$f: line 2: unknown directive devcie; did you mean device?
$f: 1 error$refused" "$f"
f=$dir/bad-number.scenario
expect 1 "$f: line 2: bad score eighty: a number is decimal or 0x hex, optionally negative
$f: 1 error$refused" "$f"
f=$dir/unknown-method.scenario
expect 1 "$f: line 2: unknown method MatchTemplat; did you mean MatchTemplate?
$f: 1 error$refused" "$f"
f=$dir/unknown-key.scenario
expect 1 "$f: line 2: unknown swipe key widht; did you mean width?
$f: 1 error$refused" "$f"
f=$dir/every-mistake.scenario
expect 1 "$f: line 1: unknown directive devcie; did you mean device?
$f: line 2: bad score eighty: a number is decimal or 0x hex, optionally negative
$f: line 3: unknown method MatchTemplat; did you mean MatchTemplate?
$f: line 4: unknown swipe key widht; did you mean width?
$f: 4 errors$refused" "$f"
f=$dir/missing.scenario
expect 1 "$f: cannot read the file
$f: 1 error$refused" "$f"
f=$dir/lenient.scenario
expect 0 "$f: line 2: unknown directive devcie; did you mean device?
$f: 1 error, lenient: the simulated reader plays this file without those lines" "$f"
f=$dir/sound.scenario
expect 0 "$f: no errors: the simulated reader plays this file" "$f"
# Several files: each is told; one refused is enough for exit code 1.
expect 1 "$dir/sound.scenario: no errors: the simulated reader plays this file
$dir/missing.scenario: cannot read the file
$dir/missing.scenario: 1 error$refused" "$dir/sound.scenario" "$dir/missing.scenario"
# Nothing to check is a wrong command line.
usage=$("$check" --help)
expect 2 "$usage" 
exit $failed
