#!/usr/bin/env bash
# Makes the Windows release from the i686 tree: builds what it needs (build/x86), then into
# build/release/ the portable zip, the installer (release/VemraQuorlTools.nsi, makensis) and
# SHA256SUMS for both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
BUILD_CONFIGS=x86 BUILD_TARGETS="sample_VemraQuorl TestVemraQuorl simreader quorlrec" "$root/scripts/build.sh"

x86=$root/build/x86
product=$x86/release/Product.nsh
name=$(sed -n 's/^!define RELEASE_NAME "\(.*\)"$/\1/p' "$product")
[ -n "$name" ] || { echo "release.sh: no RELEASE_NAME in $product" >&2; exit 1; }
out=$root/build/release # QUORL_RELEASE_DIR in release/CMakeLists.txt
stage=$out/stage/$name
rm -rf "$out"
mkdir -p "$stage/simreader/scenarios" "$stage/recorder"

# Texts for Windows: CRLF line ends.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
cp "$x86/sample/sample_VemraQuorl.exe" "$x86/test/TestVemraQuorl.exe" "$stage/"
cp "$x86/release/START-HERE.txt" "$stage/"
cp "$x86/simreader/simreader.dll" "$stage/simreader/"
crlf "$root/simreader/README.md" "$stage/simreader/README.txt"
for f in "$root"/release/scenarios/*.scenario; do crlf "$f" "$stage/simreader/scenarios/$(basename "$f")"; done
cp "$x86/recorder/quorlrec.dll" "$stage/recorder/"
crlf "$root/recorder/README.md" "$stage/recorder/README.txt"

(cd "$out/stage" && cmake -E tar cf "$out/$name-win32.zip" --format=zip "$name")
makensis -V2 -DSTAGE="$stage" -DOUTFILE="$out/$name-setup.exe" -DPRODUCT_NSH="$product" \
  "$root/release/VemraQuorlTools.nsi"
rm -rf "$out/stage"
(cd "$out" && sha256sum "$name-win32.zip" "$name-setup.exe" >SHA256SUMS)
echo "== release in $out"
ls -l "$out"
