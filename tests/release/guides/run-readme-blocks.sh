#!/usr/bin/env bash
# Runs the README's copy-paste blocks as a newcomer pastes them ("See it run", "Check a
# component", "Record and replay"), one command at a time from the checkout's root, and
# fails when a command ends otherwise than its comment says ("exit code N" in the comment
# line above it; 0 when it says none). scripts/test.sh runs it after the Windows tests, which
# use the same Wine prefix. The set-up commands and "Build the release" are run by CI itself.
set -u
root=$(cd "$(dirname "$0")/../../.." && pwd)
cd "$root"
sections=("See it run" "Check a component" "Record and replay")
failed=0 ran=0
for section in "${sections[@]}"; do
  # The first sh block after the section's heading.
  block=$(awk -v head="## $section" '
    $0 == head { inside = 1; next }
    inside && /^## / { exit }
    inside && /^```sh$/ { code = 1; next }
    inside && code && /^```$/ { exit }
    inside && code { print }' README.md)
  [ -n "$block" ] || { echo "FAIL: README.md has no sh block under \"## $section\""; failed=1; continue; }
  expected=0
  while IFS= read -r line; do
    case $line in
      '#'*)
        expected=0
        [[ $line =~ exit\ code\ ([0-9]+) ]] && expected=${BASH_REMATCH[1]}
        continue ;;
      '') continue ;;
    esac
    ran=$((ran + 1))
    log=$(mktemp)
    bash -c "$line" >"$log" 2>&1 </dev/null
    rc=$?
    if [ $rc -eq "$expected" ]; then
      echo "ok ($section, exit code $rc): $line"
    else
      echo "FAIL ($section): $line"
      echo "  exit code $rc, the README says $expected; its last lines:"
      tail -n 15 "$log" | sed 's/^/    /'
      failed=1
    fi
    rm -f "$log"
  done <<<"$block"
done
echo "README blocks: $ran commands run"
[ $ran -gt 0 ] || failed=1
exit $failed
