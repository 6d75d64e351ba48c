#!/usr/bin/env bash
# run-signing-test.sh <x64 tree>: a release signed with a throwaway certificate (made here
# with openssl, password-protected) and one made without: in the signed one every program and
# DLL of the zip, the installer and the uninstaller it installs (in a fresh WoW64 prefix of
# its own, <x64 tree>/signing-prefix) carry a signature that osslsigncode verifies against
# that certificate, SHA256SUMS holds the signed files' sums and the notes name the signer;
# the unsigned one has no signature and its notes say so.
set -u
x64_tree=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$x64_tree/signing-test
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# The certificate: self-signed, for code signing, its key in a PKCS#12 file with a password.
subject="Invented Signer of Tests"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=$subject/O=Vemra Tools Workshop" -addext "extendedKeyUsage=codeSigning" 2>/dev/null &&
  echo "not the real one" >"$work/password" &&
  openssl pkcs12 -export -in "$work/cert.pem" -inkey "$work/key.pem" -out "$work/signer.p12" -passout "file:$work/password" ||
  { echo "run-signing-test.sh: cannot make the certificate" >&2; exit 1; }

release() { # folder, release.sh arguments...
  local folder=$1; shift
  bash "$root/scripts/release.sh" --out "$folder" "$@" >"$folder.log" 2>&1 ||
    { cat "$folder.log" >&2; echo "run-signing-test.sh: release.sh $* failed" >&2; exit 1; }
  mkdir -p "$folder.zip-content"
  (cd "$folder.zip-content" && cmake -E tar xf "$folder"/*-win32.zip)
}
verify() { # file: osslsigncode's verdict against the test's certificate
  osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.out" 2>&1
}
notes_line() { # folder: the notes' last line, without its CR
  tail -n 1 "$1/RELEASE-NOTES.txt" | tr -d '\r'
}

release "$work/signed" --sign "$work/signer.p12" --password-file "$work/password"
signed=$work/signed
mapfile -t binaries < <(find "$signed.zip-content" -iname '*.exe' -o -iname '*.dll' | sort)
[ ${#binaries[@]} -ge 5 ] || fail "the zip holds ${#binaries[@]} programs and DLLs, not the five shipped"
for file in "${binaries[@]}" "$signed"/*-setup.exe; do
  verify "$file" || fail "${file#"$work/"}: $(grep -i 'error\|fail' "$work/verify.out" | head -n 3)"
done
(cd "$signed" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not hold the signed files' sums"
[ "$(notes_line "$signed")" = "Every program and DLL of this release and its installer are signed by $subject." ] ||
  fail "the signed release's notes end with: $(notes_line "$signed")"
cmp -s "$signed/RELEASE-NOTES.txt" "$signed.zip-content"/*/RELEASE-NOTES.txt || fail "the zip's RELEASE-NOTES.txt is not the notes"

# The uninstaller exists only once installed: installed in a prefix of its own.
. "$root/scripts/wine-env.sh"
mkdir -p "$x64_tree/signing-prefix"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine_env_init "$x64_tree/signing-prefix"
_wine_session_end
rm -rf "$WINEPREFIX"
wine_prefix_ensure
wine_session_join || { echo "run-signing-test.sh: cannot start the Wine session" >&2; exit 1; }
"$WINE" "$signed"/*-setup.exe /S '/D=C:\signed-tools'
rc=$?
wine_session_leave
[ $rc = 0 ] || fail "the signed installer exited with $rc"
uninstaller=$WINEPREFIX/drive_c/signed-tools/uninstall.exe
if [ -f "$uninstaller" ]; then
  verify "$uninstaller" || fail "the installed uninstall.exe: $(grep -i 'error\|fail' "$work/verify.out" | head -n 3)"
else
  fail "the signed installer installed no uninstall.exe"
fi

release "$work/unsigned"
unsigned=$work/unsigned
for file in "$unsigned"/*-setup.exe "$unsigned.zip-content"/*/sample_VemraQuorl.exe; do
  ! verify "$file" || fail "${file#"$work/"} of the unsigned release has a signature"
done
[ "$(notes_line "$unsigned")" = "This release is not signed: Windows may warn before running its installer or programs." ] ||
  fail "the unsigned release's notes end with: $(notes_line "$unsigned")"

[ $failures = 0 ] && echo "run-signing-test.sh: signed and unsigned releases as they should be"
exit $((failures > 0))
