#!/usr/bin/env bash
# The verdicts tests/wine/run-case.sh gives the cases of a batched run: a case passes only on
# its own OK (or SKIPPED) line; a failure, a crash inside the case, a case never reached and
# a case whose name is only the start of another's all fail.
set -u
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# As a Wine console gives it: CR LF line ends.
sed 's/$/\r/' >"$dir/p.batch.txt" <<'RUN'
[==========] Running 5 tests from 2 test suites.
[ RUN      ] A.One
[       OK ] A.One (0 ms)
[ RUN      ] A.Two
x.cpp:3: Failure
Expected equality of these values
[  FAILED  ] A.Two (1 ms)
[ RUN      ] Seeds/B.Case/p1
[  FAILED  ] Seeds/B.Case/p1, where GetParam() = p1 (5 ms)
[ RUN      ] Seeds/B.Case/p10
[       OK ] Seeds/B.Case/p10 (2 ms)
[ RUN      ] A.Skip
[  SKIPPED ] A.Skip (0 ms)
[ RUN      ] A.Crash
wine: Unhandled page fault
RUN
failures=0
# case | exit code | a line its output must hold
while IFS='|' read -r name code line; do
  output=$(bash "$here/run-case.sh" "$dir/p.exe" "--gtest_filter=$name" --gtest_also_run_disabled_tests 2>&1)
  rc=$?
  if [ "$rc" != "$code" ] || ! grep -qF -- "$line" <<<"$output"; then
    echo "FAILED: $name gave exit code $rc (expected $code) and:"
    echo "$output"
    failures=$((failures + 1))
  fi
done <<'CASES'
A.One|0|[       OK ] A.One (0 ms)
A.Two|1|Expected equality of these values
Seeds/B.Case/p1|1|where GetParam() = p1
Seeds/B.Case/p10|0|[       OK ] Seeds/B.Case/p10
A.Skip|0|[  SKIPPED ] A.Skip
A.Crash|1|the program ended during this case
A.Never|1|the run did not reach this case
A.On|1|the run did not reach this case
Seeds/B.Case/p|1|the run did not reach this case
CASES
# No run at all: every case fails.
rm "$dir/p.batch.txt"
output=$(bash "$here/run-case.sh" "$dir/p.exe" --gtest_filter=A.One 2>&1)
rc=$?
if [ "$rc" = 0 ] || ! grep -q "has not run" <<<"$output"; then
  echo "FAILED: a case passed without a run: $output"
  failures=$((failures + 1))
fi
[ "$failures" = 0 ] && echo "all verdicts as expected"
exit $((failures > 0))
