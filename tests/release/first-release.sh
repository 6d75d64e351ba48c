#!/usr/bin/env bash
# first-release.sh <commit> <version>: the installer of an earlier release as it was built,
# from the commit it was made from: a worktree of that commit in build/history/<version>/,
# its own scripts building its i686 tree's installer target. Prints the installer's path.
# The worktree and its tree are kept, so a later run only checks that they are current.
set -euo pipefail
commit=$1
version=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
tree=$root/build/history/$version
if ! git -C "$root" cat-file -e "$commit^{commit}" 2>/dev/null; then
  echo "first-release.sh: commit $commit (release $version) is not in this clone's history" >&2
  exit 1
fi
if [ ! -d "$tree" ] || [ "$(git -C "$tree" rev-parse HEAD 2>/dev/null)" != "$commit" ]; then
  rm -rf "$tree"
  git -C "$root" worktree prune
  mkdir -p "$(dirname "$tree")"
  git -C "$root" worktree add -q --detach "$tree" "$commit"
fi
if ! output=$(cd "$tree" && BUILD_CONFIGS=x86 BUILD_TARGETS=release_installer bash scripts/build.sh 2>&1); then
  echo "$output" >&2
  echo "first-release.sh: cannot build release $version's installer in $tree" >&2
  exit 1
fi
installer=$tree/build/x86/release/VemraQuorlTools-$version-setup.exe
[ -f "$installer" ] || { echo "first-release.sh: no $installer" >&2; exit 1; }
echo "$installer"
