#!/usr/bin/env bash
# Installs what is missing, builds all configurations, then runs every test: the native
# suite (sanitizers, a bounded fuzz run), the same imaging tests built for i686 Linux under
# qemu-i386, and the Windows suite under wine64, whose end-to-end tests drive the 32-bit
# deliverables of build/x86 under Wine's WoW64. Extra arguments go to every ctest run (for
# example: -R LogTest). Each phase's time is printed at the end.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

phases=()
phase_start=$(date +%s)
phase_done() { # name
  local now
  now=$(date +%s)
  phases+=("$(printf '%-40s %4d s' "$1" $((now - phase_start)))")
  phase_start=$now
}
report_phases() {
  echo "== phase times"
  printf '%s\n' "${phases[@]}"
}
trap report_phases EXIT

"$root/scripts/install-packages.sh" || exit 1
phase_done "install"
"$root/scripts/build.sh" || exit 1
phase_done "build (native, native32, x86, x64)"
# The installer's test (build/x64, release_install_test) installs the release.
"$root/scripts/release.sh" >/dev/null || exit 1
phase_done "release (zip, installer)"
. "$root/scripts/wine-env.sh"

echo "== native tests"
ctest --test-dir "$root/build/native" --output-on-failure "$@"
native=$?
phase_done "native tests"

echo "== native i686 tests (qemu-i386)"
ctest --test-dir "$root/build/native32" --output-on-failure "$@"
native32=$?
phase_done "native i686 tests"

x86="$root/build/x86"
for f in "$x86/sample/sample_VemraQuorl.exe" "$x86/test/TestVemraQuorl.exe" "$x86/simreader/simreader.dll" \
         "$x86/recorder/quorlrec.dll"; do
  [ -f "$f" ] || { echo "missing 32-bit deliverable: $f"; exit 1; }
  [ "$(pe_machine "$f")" = x86 ] || { echo "not a 32-bit x86 file: $f"; exit 1; }
done
echo "== Windows tests (wine64, code page 936); the end-to-end suites drive the 32-bit programs:"
echo "   sample_VemraQuorl: $x86/sample/sample_VemraQuorl.exe (i686)"
echo "   TestVemraQuorl:    $x86/test/TestVemraQuorl.exe (i686)"
echo "   simulated reader:  $x86/simreader/simreader.dll (i686, 32-bit registry view) beside build/x64's"
echo "   recorder:          $x86/recorder/quorlrec.dll (i686)"
wine_env_init "$root/build/x64"
wine_prefix_ensure
wine_session_join || exit 1
if ! simreader_register || ! simreader_register "$x86"; then
  wine_session_leave
  echo "test.sh: stopped: the Windows tests need the simulated readers registered" >&2
  exit 1
fi
restarts=$(wine_restart_log)
: > "$restarts"
phase_done "Wine prefix and session"
ctest --test-dir "$root/build/x64" --output-on-failure "$@" </dev/null
windows=$?
phase_done "Windows tests (x64 tree)"
echo "== Windows i686 tests (32-bit test programs under WoW64)"
ctest --test-dir "$x86" --output-on-failure "$@" </dev/null
windows32=$?
wine_session_leave
phase_done "Windows tests (i686 tree)"
# The test programs that Wine ended at once without output and tests/wine/run.sh started
# once more (a few in a thousand starts).
echo "== Windows test programs started once more: $(wc -l < "$restarts")"
cat "$restarts"

[ $native -eq 0 ] && [ $native32 -eq 0 ] && [ $windows -eq 0 ] && [ $windows32 -eq 0 ]
