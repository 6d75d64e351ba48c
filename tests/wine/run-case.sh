#!/usr/bin/env bash
# CTest's emulator for a batched GoogleTest program (add_wine_gtest BATCH in
# tests/CMakeLists.txt): the cases all ran in one start (tests/wine/run-batch.sh, the
# fixture every case requires), and each case's test reports its own part of that run, its
# lines and its verdict, from <program>.batch.txt. Listing the cases (CTest's discovery) is
# passed to tests/wine/run.sh.
set -u
exe=$1
shift
filter=
for arg in "$@"; do
  case $arg in
    --gtest_list_tests) exec bash "$(dirname "$0")/run.sh" "$exe" "$@" ;;
    --gtest_filter=*) filter=${arg#--gtest_filter=} ;;
  esac
done
[ -n "$filter" ] || { echo "run-case.sh: no --gtest_filter=<case> for $exe" >&2; exit 2; }
out=${exe%.exe}.batch.txt
[ -f "$out" ] || { echo "run-case.sh: $exe has not run ($out is missing; its test <name>.run makes it)"; exit 1; }
# From "[ RUN      ] <case>" to the line that ends the case: "[       OK ] <case> (...",
# "[  FAILED  ] <case> (..." or "[  FAILED  ] <case>, where GetParam() = ... (...",
# "[  SKIPPED ] <case> (...".
awk -v name="$filter" '
  function ends(line, mark,   head, rest) {
    head = mark name
    if (index(line, head) != 1) return 0
    rest = substr(line, length(head) + 1)
    return rest ~ /^ \(/ || rest ~ /^, where /
  }
  { sub(/\r$/, "") }
  !inside && $0 == "[ RUN      ] " name { inside = 1; seen = 1 }
  inside { print }
  inside && ends($0, "[       OK ] ") { verdict = "ok"; exit }
  inside && ends($0, "[  SKIPPED ] ") { verdict = "ok"; exit }
  inside && ends($0, "[  FAILED  ] ") { verdict = "failed"; exit }
  END {
    if (verdict == "ok") exit 0
    if (verdict == "failed") exit 1
    if (seen) print "run-case.sh: the program ended during this case (see the run: " FILENAME ")"
    else print "run-case.sh: the run did not reach this case (see " FILENAME ")"
    exit 1
  }' "$out"
