#!/usr/bin/env bash
# Installs what is missing, builds all configurations, then runs every test: the native
# suite (sanitizers, a bounded fuzz run), the same imaging tests built for i686 Linux under
# qemu-i386, and the x64 suite under wine64. Extra arguments go to every ctest run (for
# example: -R LogTest).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh" || exit 1
"$root/scripts/build.sh" || exit 1
. "$root/scripts/wine-env.sh"

echo "== native tests"
ctest --test-dir "$root/build/native" --output-on-failure "$@"
native=$?

echo "== native i686 tests (qemu-i386)"
ctest --test-dir "$root/build/native32" --output-on-failure "$@"
native32=$?

echo "== Windows (x64, wine64) tests, code page 936"
wine_env_init "$root/build/x64"
wine_prefix_ensure
wine_session_join || exit 1
if ! simreader_register; then
  wine_session_leave
  echo "test.sh: stopped: the Windows tests need the simulated reader registered" >&2
  exit 1
fi
ctest --test-dir "$root/build/x64" --output-on-failure "$@" </dev/null
windows=$?
wine_session_leave

for f in "$root/build/x86/sample/sample_VemraQuorl.exe" "$root/build/x86/test/TestVemraQuorl.exe" \
         "$root/build/x86/simreader/simreader.dll"; do
  [ -f "$f" ] || { echo "missing 32-bit deliverable: $f"; exit 1; }
done
[ $native -eq 0 ] && [ $native32 -eq 0 ] && [ $windows -eq 0 ]
