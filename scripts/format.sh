#!/usr/bin/env bash
# Lays out every C++ file of the checkout by .clang-format (clang-format 14, Debian's), or
# with --check lists the files that differ from it and fails (the native tree's test
# CodeLayout runs that). Only files git knows are touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
case ${1:-} in
  '') clang-format -i "${files[@]}" ;;
  --check)
    bad=()
    for f in "${files[@]}"; do
      clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done
    if [ ${#bad[@]} -gt 0 ]; then
      printf 'not laid out by .clang-format (bash scripts/format.sh mends them):\n' >&2
      printf '  %s\n' "${bad[@]}" >&2
      exit 1
    fi ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
