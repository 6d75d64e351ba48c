#!/usr/bin/env bash
# readme-test.sh <source folder>: the commands the README and the user guides give exist as
# written. Every link of the README leads to a file; every `bash scripts/...` command names a
# script that takes each option given to it (run-quorlcheck.sh: or the checker does) and a file that is there (files under build/ are
# made by the commands before them); every quorlcheck command line uses only the checker's
# options.
set -uo pipefail
src=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
readme=$src/README.md

# The README's links.
while IFS= read -r target; do
  case $target in http*|'#'*) continue ;; esac
  [ -e "$src/${target%%#*}" ] || fail "README.md links to $target, which is not there"
done < <(grep -oE '\]\([^)]+\)' "$readme" | sed -E 's/^\]\((.*)\)$/\1/')

# The commands here: in the README's code blocks and its table.
commands=$(awk '/^```/ { block = !block; next } block' "$readme" | grep -E '^bash scripts/')
commands+=$'\n'$(grep -oE '`bash scripts/[^`]+`' "$readme" | tr -d '`')
[ -n "$(echo "$commands" | tr -d '\n')" ] || fail "no command found in README.md"
while read -r _ script args; do
  [ -n "$script" ] || continue
  if [ ! -f "$src/$script" ]; then fail "README.md runs $script, which is not there"; continue; fi
  previous=
  for arg in $args; do
    case $arg in
      --*) # run-quorlcheck.sh passes the checker's options on
        grep -q -- "$arg" "$src/$script" ||
          { [ "$script" = scripts/run-quorlcheck.sh ] && grep -q "L\"$arg\"" "$src/quorlcheck/Options.cpp"; } ||
          fail "README.md gives $script $arg, which it does not take" ;;
      *)
        case $previous in
          --scenario) case $arg in build/*) ;; *) [ -f "$src/$arg" ] || fail "README.md's scenario $arg is not there" ;; esac ;;
        esac ;;
    esac
    previous=$arg
  done
done <<<"$commands"

# The checker's command lines, on Windows: the README's and the guides'.
checks=$( (grep -hE '^ *quorlcheck --' "$readme" "$src"/guides/*.txt.in "$src/release/START-HERE.txt.in"
           grep -oE '`quorlcheck --[^`]+`' "$readme" | tr -d '`') | sed -E 's/^ *//')
[ -n "$checks" ] || fail "no quorlcheck command found"
while read -r _ args; do
  for arg in $args; do
    case $arg in --*) grep -q "L\"$arg\"" "$src/quorlcheck/Options.cpp" || fail "quorlcheck has no option $arg" ;; esac
  done
done <<<"$checks"

[ $failures -eq 0 ] && echo "README: links, $(echo "$commands" | grep -c .) commands here, $(echo "$checks" | wc -l) checker command lines"
exit $((failures > 0))
