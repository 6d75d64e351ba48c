#!/usr/bin/env bash
# release-notes.sh <change log> <version> <product> [<signer>]: the release notes of
# <version>, its change-log section as plain text with Windows line ends (a Notepad user
# reads it), on standard output, ending with whether the release is signed (by <signer>).
# Refuses (exit 1, the reason on standard error) when the change log has no section for
# <version>, or when that section is not the newest or its version not higher than the
# section below it, the last release before it. An "Unreleased" section above is skipped.
set -euo pipefail
[ $# -ge 3 ] && [ $# -le 4 ] || { echo "usage: release-notes.sh <change log> <version> <product> [<signer>]" >&2; exit 2; }
log=$1 version=$2 product=$3 signer=${4:-}
refuse() { echo "release-notes.sh: $*" >&2; exit 1; }
[ -r "$log" ] || refuse "no change log $log"
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || refuse "version $version is not of the form X.Y.Z"

# The versions of the sections, newest first, as "## [X.Y.Z]" headings write them.
mapfile -t versions < <(sed -n 's/^## \[\([0-9][^]]*\)\].*$/\1/p' "$log")
[ ${#versions[@]} -gt 0 ] && [ "${versions[0]}" = "$version" ] ||
  refuse "$version is not the newest section of $log (${versions[0]:-none}): write its section first"
if [ ${#versions[@]} -gt 1 ]; then
  previous=${versions[1]}
  newer=$(printf '%s\n%s\n' "$previous" "$version" | sort -V | tail -n 1)
  [ "$newer" = "$version" ] && [ "$previous" != "$version" ] ||
    refuse "$version is not higher than $previous, the last release in $log"
fi

# The section, from its heading to the next one: the heading becomes a title with the date,
# subheadings underlined, code marks, emphasis and link syntax dropped.
body=$(awk -v version="$version" -v product="$product" '
  /^## / { inside = index($0, "## [" version "]") == 1
           if (inside) {
             date = $0; sub(/^## \[[^]]*\][ -]*/, "", date)
             title = product " " version (date != "" ? " (" date ")" : "")
             print title; line = title; gsub(/./, "=", line); print line
           }
           next }
  !inside { next }
  /^### / { sub(/^### */, ""); print; line = $0; gsub(/./, "-", line); print line; next }
  { gsub(/`/, ""); gsub(/\*\*/, ""); print }
' "$log" | sed -E 's/\[([^]]*)\]\(([^)]*)\)/\1 (\2)/g')
[ "$(printf '%s\n' "$body" | wc -l)" -gt 2 ] || refuse "the section of $version in $log is empty"
{
  printf '%s\n\n' "$body"
  if [ -n "$signer" ]; then
    echo "Every program and DLL of this release and its installer are signed by $signer."
  else
    echo "This release is not signed: Windows may warn before running its installer or programs."
  fi
} | sed 's/$/\r/'
