#!/usr/bin/env bash
# guides-test.sh <cmake> <source folder> [<a Windows tree's release folder>]: the release's
# texts for Windows users, as made here from the sources and, given a tree, as it made them.
# - every text file the release ships is START-HERE.txt or a guide made from guides/;
# - none names a source file, a build or test folder, or Wine;
# - quorlcheck.txt lists exactly the checker's steps, in its order;
# - the guide is not made when a step has no notes, or notes name a step the checker lacks.
set -uo pipefail
cmake=$1 src=$2 built=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
make_guide() { # <template> <out> [notes]
  "$cmake" -DIN="$1" -DOUT="$2" -DSTEPS="$src/quorlcheck/Steps.cpp" \
    -DNOTES="${3:-$src/guides/quorlcheck-steps.txt}" -DVERSION=9.8.7 -DPRODUCT="Product Name" \
    -P "$src/guides/MakeGuide.cmake"
}

# What the release ships as text, from its one list of files.
shipped=$(grep -oE '^ *release_file\([A-Za-z]+ [^ ]+\.txt [^)]*\)' "$src/release/Installer.cmake")
[ -n "$shipped" ] || fail "no .txt file in release/Installer.cmake's list"
guides=()
while read -r _ path source; do
  source=${source%)}
  case $source in
    '${CMAKE_CURRENT_BINARY_DIR}/START-HERE.txt') ;;
    '${QUORL_USER_GUIDE_'*'}') guides+=("${source#\$\{QUORL_USER_GUIDE_}") ;;
    *) fail "$path ships $source, which is no user guide" ;;
  esac
done <<<"$shipped"
[ ${#guides[@]} -ge 3 ] || fail "the release ships ${#guides[@]} guides, not the checker's, the reader's and the recorder's"

# Each guide as it ships, and START-HERE.txt's text.
cp "$src/release/START-HERE.txt.in" "$work/START-HERE.txt"
for guide in "${guides[@]}"; do
  guide=${guide%\}}
  make_guide "$src/guides/$guide.txt.in" "$work/$guide.txt" || fail "$guide.txt cannot be made"
  if grep -q $'[^\r]$' "$work/$guide.txt"; then fail "$guide.txt has a line without a Windows line end"; fi
done

# Words of ours that mean nothing on a user's machine.
texts=("$work"/*.txt)
if [ -n "$built" ]; then
  for guide in "${guides[@]}"; do
    [ -f "$built/guides/${guide%\}}.txt" ] || fail "the tree made no ${guide%\}}.txt"
  done
  texts+=("$built/START-HERE.txt" "$built"/guides/*.txt)
fi
for text in "${texts[@]}"; do
  while IFS= read -r line; do
    fail "$(basename "$text") names a developer's thing: $line"
  done < <(grep -niE '\.(cpp|h)\b|build/|tests/|wine' "$text")
done

# The step table: the checker's steps, every one, in order.
expected=$(grep -oE '^ *\{"[a-z_]+\.[a-z_]+"' "$src/quorlcheck/Steps.cpp" | grep -oE '[a-z_]+\.[a-z_]+')
listed=$(grep -oE '^ ?[0-9]+\. [a-z_]+\.[a-z_]+ \(' "$work/quorlcheck.txt" | awk '{ print $2 }')
[ -n "$expected" ] || fail "no step read from quorlcheck/Steps.cpp"
[ "$listed" = "$expected" ] || fail "quorlcheck.txt's steps differ from the checker's:
$(diff <(echo "$expected") <(echo "$listed"))"
count=$(echo "$expected" | wc -l)
grep -q "goes through $count steps" "$work/quorlcheck.txt" || fail "quorlcheck.txt does not say $count steps"

# Notes that miss a step, or name one the checker does not have, make no guide.
first=$(echo "$expected" | head -1)
awk -v id="$first" '/^step: / { skip = ($2 == id) } !skip' "$src/guides/quorlcheck-steps.txt" >"$work/missing.txt"
if out=$(make_guide "$src/guides/quorlcheck.txt.in" "$work/bad.txt" "$work/missing.txt" 2>&1); then
  fail "a guide was made from notes without $first"
else
  grep -q "the step $first has no" <<<"$out" || fail "notes without $first refused without naming it: $out"
fi
{ cat "$src/guides/quorlcheck-steps.txt"; printf 'step: closing.goodbye\nsample: s\ntest: t\ndo: d\n'; } >"$work/extra.txt"
if out=$(make_guide "$src/guides/quorlcheck.txt.in" "$work/bad.txt" "$work/extra.txt" 2>&1); then
  fail "a guide was made from notes for a step the checker lacks"
else
  grep -q "closing.goodbye is not in" <<<"$out" || fail "notes for an unknown step refused without naming it: $out"
fi

[ $failures -eq 0 ] && echo "user guides: ${#guides[@]} guides and START-HERE.txt${built:+ (also as $built made them)}, $count steps"
exit $((failures > 0))
