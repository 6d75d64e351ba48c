#!/usr/bin/env bash
# scripts/release-notes.sh over small change logs: which versions it refuses (with the
# reason it gives) and what text it makes of a section.
set -u
root=$(cd "$(dirname "$0")/../../.." && pwd)
notes=$root/scripts/release-notes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

section() { # version [date]: a section with one entry (its blank line first: $(...) keeps it)
  printf '\n## [%s]%s\n\n### Fixed\n- Something of %s.\n' "$1" "${2:+ - $2}" "$1"
}
# Each case: its name, the version built, the reason of the refusal ("" when it is taken)
# and the change log's sections.
run_case() { # name, version, expected reason, change log text
  local name=$1 version=$2 reason=$3
  printf '# Changelog\n\nIntro.\n\n%s' "$4" >"$work/log.md"
  "$notes" "$work/log.md" "$version" Product >"$work/out" 2>"$work/err"
  local rc=$?
  if [ -z "$reason" ]; then
    [ $rc = 0 ] || fail "$name: refused: $(cat "$work/err")"
  elif [ $rc = 0 ]; then
    fail "$name: taken, expected refused for \"$reason\""
  elif ! grep -qF -- "$reason" "$work/err"; then
    fail "$name: refused with \"$(cat "$work/err")\", expected \"$reason\""
  fi
}
run_case "newest over the last release" 1.1.0 "" "$(section 1.1.0 2027-01-05)$(section 1.0.0 2026-12-18)"
run_case "the first release" 1.0.0 "" "$(section 1.0.0)"
run_case "versions compared as numbers" 1.10.0 "" "$(section 1.10.0)$(section 1.9.0)"
run_case "an Unreleased section above" 1.1.0 "" "
## [Unreleased]

- Later.

$(section 1.1.0)$(section 1.0.0)"
run_case "no section for the version" 1.1.0 "1.1.0 is not the newest section" "$(section 1.0.0)"
run_case "a newer section above it" 1.1.0 "1.1.0 is not the newest section" "$(section 1.2.0)$(section 1.1.0)"
run_case "the same version as the last release" 1.1.0 "1.1.0 is not higher than 1.1.0" "$(section 1.1.0)$(section 1.1.0)"
run_case "lower than the last release" 1.1.0 "1.1.0 is not higher than 1.2.0" "$(section 1.1.0)$(section 1.2.0)"
run_case "an empty section" 1.1.0 "the section of 1.1.0" "
## [1.1.0] - 2027-01-05

$(section 1.0.0)"
run_case "not a version" 1.1 "not of the form X.Y.Z" "$(section 1.1)"
rm -f "$work/log.md"
"$notes" "$work/log.md" 1.1.0 Product 2>"$work/err" && fail "a missing change log taken"
grep -qF "no change log" "$work/err" || fail "a missing change log refused with \"$(cat "$work/err")\""

# The text: a title with the date, underlined headings, list entries, no Markdown marks,
# Windows line ends, the signing line last.
cat >"$work/log.md" <<'LOG'
# Changelog

## [2.0.0] - 2027-02-01

### Added
- The `--version` switch, **bold** and a [link](https://example.invalid/x).
  A second line.

### Fixed
- A fault.

## [1.0.0] - 2026-12-18

### Added
- Everything.
LOG
expected='Product 2.0.0 (2027-02-01)
==========================

Added
-----
- The --version switch, bold and a link (https://example.invalid/x).
  A second line.

Fixed
-----
- A fault.
'
for signer in "" "Invented Signer"; do
  if [ -n "$signer" ]; then
    last="Every program and DLL of this release and its installer are signed by $signer."
  else
    last="This release is not signed: Windows may warn before running its installer or programs."
  fi
  "$notes" "$work/log.md" 2.0.0 Product "$signer" >"$work/out" || fail "the text case refused"
  [ "$(grep -c $'\r$' "$work/out")" = "$(wc -l <"$work/out")" ] || fail "a line without CR LF"
  [ "$(tail -c 2 "$work/out" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "the text does not end with CR LF"
  actual=$(tr -d '\r' <"$work/out")
  [ "$actual" = "$expected
$last" ] || fail "signer \"$signer\": the text is
$actual"
done

[ $failures = 0 ] && echo "release-notes-test.sh: all cases as expected"
exit $((failures > 0))
