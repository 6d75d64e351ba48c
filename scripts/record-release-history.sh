#!/usr/bin/env bash
# record-release-history.sh [--print|--check] [<source root>]: what a release's installer installs, for
# the installers after it, which remove an earlier copy from its release's list:
# release/history/<version>.files (its files below the installation folder, a "text" line for
# each note and scenario a user may edit) and release/history/<version>/ (those texts as
# shipped). Read from <source root>'s i686 tree as release.sh left it (default: this one);
# written into this source's release/history/, or with --print only the list to stdout;
# --check: exit code 1 unless this source's history of that release is just that.
# Run it for each release once it is made, and commit what it writes.
set -euo pipefail
mode=write
case ${1:-} in
  --print | --check) mode=${1#--}; shift ;;
esac
here=$(cd "$(dirname "$0")/.." && pwd)
source_root=$(cd "${1:-$here}" && pwd)
release=$source_root/build/x86/release
name=$(sed -n 's/^!define RELEASE_NAME "\(.*\)"$/\1/p' "$release/Product.nsh" 2>/dev/null || true)
[ -n "$name" ] || { echo "record-release-history.sh: no release built in $release (scripts/release.sh)" >&2; exit 1; }
version=${name#VemraQuorlTools-}
stage=$release/stage

list() {
  echo "# The files the $version installer put below the installation folder, all of its"
  echo "# components (scripts/record-release-history.sh). \"text\" marks a note or scenario a user"
  echo "# may edit: its copy as shipped is in $version/, for telling an edited one from ours."
  echo "# (Its install.log is the log's own business: not listed.)"
  local path relative
  while read -r path; do
    relative=${path#"$name"/}
    case $relative in
      *.txt | *.scenario) echo "text ${relative//\//\\}" ;;
      *) echo "file ${relative//\//\\}" ;;
    esac
  done <"$stage/files.txt"
  # Written by the installer itself: the uninstaller, and the copy of the installer that
  # Modify runs, in releases that keep one.
  echo "file uninstall.exe"
  if grep -q '^!define SETUP_COPY ' "$source_root/release/VemraQuorlTools.nsi"; then
    echo "file setup.exe"
  fi
}

history=$here/release/history
texts() { sed -n 's/^text //p' "$1" | tr '\\' /; }
case $mode in
  print) list; exit 0 ;;
  check)
    diff <(list) "$history/$version.files" >&2 || { echo "record-release-history.sh: $history/$version.files is not what $version shipped" >&2; exit 1; }
    texts "$history/$version.files" | while read -r relative; do
      cmp "$stage/$name/$relative" "$history/$version/$relative" >&2 || exit 1
    done
    exit 0 ;;
esac
[ ! -e "$history/$version.files" ] || { echo "record-release-history.sh: $history/$version.files exists" >&2; exit 1; }
list >"$history/$version.files"
texts "$history/$version.files" | while read -r relative; do
  mkdir -p "$(dirname "$history/$version/$relative")"
  cp "$stage/$name/$relative" "$history/$version/$relative"
done
echo "recorded $history/$version.files"
