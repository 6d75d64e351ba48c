#!/usr/bin/env bash
# Makes the Windows release from the i686 tree: builds its installer target
# (release_installer, release/Installer.cmake: the deliverables, their staged copies and the
# installer made from them), then into build/release/ the installer, the portable zip of the
# same staged files and SHA256SUMS for both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
BUILD_CONFIGS=x86 BUILD_TARGETS=release_installer "$root/scripts/build.sh"

x86=$root/build/x86
product=$x86/release/Product.nsh
name=$(sed -n 's/^!define RELEASE_NAME "\(.*\)"$/\1/p' "$product")
[ -n "$name" ] || { echo "release.sh: no RELEASE_NAME in $product" >&2; exit 1; }
out=$root/build/release # QUORL_RELEASE_DIR in release/CMakeLists.txt
stage=$x86/release/stage
rm -rf "$out"
mkdir -p "$out"

cp "$x86/release/$name-setup.exe" "$out/"
# The zip: the staged files the list names (a file dropped from the list may linger there).
mapfile -t files <"$stage/files.txt"
(cd "$stage" && cmake -E tar cf "$out/$name-win32.zip" --format=zip -- "${files[@]}")
(cd "$out" && sha256sum "$name-win32.zip" "$name-setup.exe" >SHA256SUMS)
echo "== release in $out"
ls -l "$out"
