#!/usr/bin/env bash
# release.sh [--sign <certificate.p12> [--password-file <file>]] [--out <folder>]: makes the
# Windows release from the i686 tree: builds its installer target (release_installer,
# release/Installer.cmake: the deliverables, their staged copies and the installer made from
# them), then into build/release/ (or <folder>, emptied first) the installer, the portable zip of the same staged files with the release
# notes (RELEASE-NOTES.txt, the change log's section of this version, also beside them) and
# SHA256SUMS for both. The version is the CMake project's; CHANGELOG.md must hold its section
# as the newest, higher than the last release's (scripts/release-notes.sh), or nothing is
# built. --sign signs every shipped program and DLL, the uninstaller and the installer with
# the PKCS#12 file's certificate (scripts/sign-file.sh), before the zip and the sums are made;
# without it the release is unsigned, and its notes say so. Steps of a release: docs/release.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: release.sh [--sign <certificate.p12> [--password-file <file>]] [--out <folder>]" >&2; exit 2; }
cert="" password_file="" out=$root/build/release # QUORL_RELEASE_DIR in release/CMakeLists.txt
while [ $# -gt 0 ]; do
  case $1 in
    --sign) [ $# -ge 2 ] || usage; cert=$(realpath "$2"); shift 2 ;;
    --password-file) [ $# -ge 2 ] || usage; password_file=$(realpath "$2"); shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$(realpath -m "$2"); shift 2 ;;
    *) usage ;;
  esac
done
[ -z "$password_file" ] || [ -n "$cert" ] || { echo "release.sh: --password-file without --sign" >&2; usage; }

version=$(sed -n 's/^project(VemraQuorl VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
product=$(sed -n 's/^set(VEMRAQUORL_PRODUCT "\(.*\)")$/\1/p' "$root/cmake/VersionInfo.cmake")
[ -n "$version" ] && [ -n "$product" ] || { echo "release.sh: no project version or product name" >&2; exit 1; }
signer=""
if [ -n "$cert" ]; then
  [ -r "$cert" ] || { echo "release.sh: cannot read the certificate $cert" >&2; exit 1; }
  passin=pass:
  [ -z "$password_file" ] || passin=file:$password_file
  # The certificate's subject (its common name), which the notes name as the signer.
  signer=$(openssl pkcs12 -in "$cert" -passin "$passin" -nokeys -clcerts |
           openssl x509 -noout -subject -nameopt multiline | sed -n 's/^ *commonName *= *//p') ||
    { echo "release.sh: cannot read the certificate $cert (wrong password?)" >&2; exit 1; }
  [ -n "$signer" ] || { echo "release.sh: the certificate $cert names no subject" >&2; exit 1; }
fi
# Refused here, before anything is built, when the change log has no fit section.
notes=$("$root/scripts/release-notes.sh" "$root/CHANGELOG.md" "$version" "$product" "$signer")

"$root/scripts/install-packages.sh"
BUILD_CONFIGS=x86 BUILD_TARGETS=release_installer "$root/scripts/build.sh"

x86=$root/build/x86
product_nsh=$x86/release/Product.nsh
name=$(sed -n 's/^!define RELEASE_NAME "\(.*\)"$/\1/p' "$product_nsh")
[ "$name" = "VemraQuorlTools-$version" ] || { echo "release.sh: RELEASE_NAME in $product_nsh is \"$name\", not of $version" >&2; exit 1; }
stage_parent=$x86/release/stage
rm -rf "$out"
mkdir -p "$out"
mapfile -t files <"$stage_parent/files.txt"

if [ -n "$cert" ]; then
  # A signed copy of the stage (the tree's own stays as built), and the installer made from it.
  export QUORL_SIGN_CERT=$cert QUORL_SIGN_PASSWORD_FILE=$password_file QUORL_SIGN_NAME=$product
  signed=$x86/release/signed
  rm -rf "$signed"
  mkdir -p "$signed"
  cp -a "$stage_parent/$name" "$signed/"
  for file in "${files[@]}"; do
    case $file in *.exe | *.dll) "$root/scripts/sign-file.sh" "$signed/$file" ;; esac
  done
  mapfile -t makensis_args <"$stage_parent/makensis.args"
  makensis -DSTAGE="$signed/$name" -DOUTFILE="$out/$name-setup.exe" \
    -DSIGN_COMMAND="bash \"$root/scripts/sign-file.sh\"" "${makensis_args[@]}"
  stage_parent=$signed
else
  cp "$x86/release/$name-setup.exe" "$out/"
fi

printf '%s\n' "$notes" >"$out/RELEASE-NOTES.txt"
cp "$out/RELEASE-NOTES.txt" "$stage_parent/$name/RELEASE-NOTES.txt"
files+=("$name/RELEASE-NOTES.txt")
# The zip: the staged files the list names (a file dropped from the list may linger there).
(cd "$stage_parent" && cmake -E tar cf "$out/$name-win32.zip" --format=zip -- "${files[@]}")
(cd "$out" && sha256sum "$name-win32.zip" "$name-setup.exe" >SHA256SUMS)
echo "== release in $out${signer:+, signed by $signer}"
ls -l "$out"
