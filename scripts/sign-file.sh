#!/usr/bin/env bash
# sign-file.sh <file>...: gives each Windows binary an Authenticode signature (SHA-256) with
# the certificate and key of the PKCS#12 file $QUORL_SIGN_CERT, whose password, if it has
# one, is the first line of $QUORL_SIGN_PASSWORD_FILE; the description is $QUORL_SIGN_NAME.
# scripts/release.sh sets them; the installer's script runs this for its uninstaller and for
# itself (makensis's !uninstfinalize and !finalize).
set -euo pipefail
: "${QUORL_SIGN_CERT:?no certificate to sign with}"
password=()
[ -z "${QUORL_SIGN_PASSWORD_FILE:-}" ] || password=(-readpass "$QUORL_SIGN_PASSWORD_FILE")
for file in "$@"; do
  osslsigncode sign -pkcs12 "$QUORL_SIGN_CERT" "${password[@]}" -h sha256 \
    -n "${QUORL_SIGN_NAME:-}" -in "$file" -out "$file.signed" >/dev/null ||
    { rm -f "$file.signed"; echo "sign-file.sh: cannot sign $file" >&2; exit 1; }
  mv -f "$file.signed" "$file"
done
