#!/usr/bin/env bash
# run-batch.sh <test program>: the run that a batched GoogleTest program's cases report from
# (add_wine_gtest BATCH in tests/CMakeLists.txt). Runs every case of the program in one start
# under Wine (tests/wine/run.sh, in the Wine session CTest handed this test) and keeps what it
# printed in <program>.batch.txt, which tests/wine/run-case.sh reads for each case. A failed
# case is its own test's failure, so this run fails only when it could not be made at all.
set -u
exe=$1
out=${exe%.exe}.batch.txt
rm -f "$out" "$out.part"
bash "$(dirname "$0")/run.sh" "$exe" >"$out.part" 2>&1
rc=$?
mv "$out.part" "$out"
# The summary line, or what shows how far the run came.
if grep -q '^\[==========\] .* ran\.' "$out"; then
  grep -a '^\[==========\] .* ran\.\|^\[  PASSED  \]\|^\[  FAILED  \] [0-9]' "$out"
else
  echo "run-batch.sh: $exe ended (exit code $rc) before its last case; each case tells whether it ran:"
  tail -n 20 "$out"
fi
exit 0
