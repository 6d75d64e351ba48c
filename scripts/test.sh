#!/usr/bin/env bash
# Installs what is missing, builds all configurations, then runs every test: the native
# suite (sanitizers, bounded fuzz runs), the same native tests built for i686 Linux (run
# natively where the kernel runs i386 code, through qemu-i386 where it does not: the
# install step says which, QUORL_I386=native|qemu forces one), and the Windows suite under
# wine64, whose end-to-end tests drive the 32-bit deliverables of build/x86 under Wine's
# WoW64. The Windows tests run in three Wine sessions at once (each its own prefix and
# display; tests that measure time or memory run alone);
# the native trees are built and tested beside them, at a lower priority, on the CPU time
# the Windows tests leave (they mostly wait on Wine and on windows). Extra arguments go to
# every ctest run (for example: -R LogTest). Each phase's wall and CPU time is printed at
# the end (the native phases overlap the Windows ones: the CPU column is the machine's).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/phases.sh"
trap phases_report EXIT

"$root/scripts/install-packages.sh" || exit 1
phase_done "install"
# The route the install step chose, for every build and test below.
. "$root/scripts/i386/route.sh"
QUORL_I386=$(i386_route) || exit 1
export QUORL_I386
. "$root/scripts/wine-env.sh"
# The first Wine prefix is made while the build runs: most of that time Wine only waits.
mkdir -p "$root/build/x64"
(wine_env_init "$root/build/x64"; wine_prefix_ensure) &
prefix=$!
BUILD_CONFIGS="x86 x64" "$root/scripts/build.sh" || exit 1
phase_done "build (x86, x64)"
# The zip and the installer (the installer's test builds its own installers from build/x86).
"$root/scripts/release.sh" >/dev/null || exit 1
phase_done "release (zip, installer)"

x86="$root/build/x86"
x64="$root/build/x64"
for f in "$x86/sample/sample_VemraQuorl.exe" "$x86/test/TestVemraQuorl.exe" "$x86/simreader/simreader.dll" \
         "$x86/recorder/quorlrec.dll"; do
  [ -f "$f" ] || { echo "missing 32-bit deliverable: $f"; exit 1; }
  [ "$(pe_machine "$f")" = x86 ] || { echo "not a 32-bit x86 file: $f"; exit 1; }
done
# Every Wine session of the Windows tests (tests/CMakeLists.txt, QUORL_WINE_SESSIONS): its
# prefix (a copy of the first), its display and server held open around the suite, both
# trees' simulated readers registered.
wait $prefix
sessions=$(sed -n 's/^QUORL_WINE_SESSIONS:STRING=//p' "$x64/CMakeCache.txt")
joined=()
trap 'wine_sessions_leave "$x64" "${joined[@]}"; phases_report' EXIT
for ((session = 0; session < ${sessions:-1}; session++)); do
  wine_env_init "$x64" "$session"
  wine_prefix_ensure # before any session runs: the others' prefixes are copies of the first
done
registering=()
for ((session = 0; session < ${sessions:-1}; session++)); do
  wine_env_init "$x64" "$session"
  wine_session_join || exit 1
  joined+=("$session")
  (simreader_register && simreader_register "$x86") &
  registering+=($!)
done
for ((session = 0; session < ${sessions:-1}; session++)); do
  if ! wait "${registering[$session]}"; then
    echo "test.sh: stopped: the Windows tests need the simulated readers registered (session $session)" >&2
    exit 1
  fi
done
restarts=$(wine_restart_log)
: > "$restarts"
phase_done "Wine prefixes and sessions (${sessions:-1})"

# The native trees beside the Windows tests; their output is printed once they are done.
native_log=$(mktemp)
(
  trap - EXIT
  rc=0
  nice -n 10 env BUILD_CONFIGS="native native32" "$root/scripts/build.sh" || exit 1
  phase_done "build (native, native32; beside the Windows tests)"
  echo "== native tests"
  nice -n 10 ctest --test-dir "$root/build/native" --output-on-failure "$@" || rc=1
  phase_done "native tests (beside the Windows tests)"
  echo "== native i686 tests ($([ "$QUORL_I386" = qemu ] && echo "through qemu-i386" || echo natively))"
  nice -n 10 ctest --test-dir "$root/build/native32" --output-on-failure "$@" || rc=1
  phase_done "native i686 tests (beside the Windows tests)"
  exit $rc
) >"$native_log" 2>&1 </dev/null &
native_run=$!

# Two at a time, each in a Wine session of its own (wine-sessions.json).
windows_ctest() { # tree, ctest arguments...
  local tree=$1 rc=0; shift
  # The tests that must run alone first (label alone), then all others.
  for labels in "-L alone" "-LE alone"; do
    # shellcheck disable=SC2086
    ctest --test-dir "$tree" --output-on-failure -j "${sessions:-1}" --resource-spec-file "$tree/wine-sessions.json" \
      $labels "$@" </dev/null || rc=1
  done
  return $rc
}
echo "== Windows i686 tests (32-bit test programs under WoW64)"
windows_ctest "$x86" "$@"
windows32=$?
phase_done "Windows tests (i686 tree)"
echo "== Windows tests (wine64, code page 936); the end-to-end suites drive the 32-bit programs:"
echo "   sample_VemraQuorl: $x86/sample/sample_VemraQuorl.exe (i686)"
echo "   TestVemraQuorl:    $x86/test/TestVemraQuorl.exe (i686)"
echo "   simulated reader:  $x86/simreader/simreader.dll (i686, 32-bit registry view) beside build/x64's"
echo "   recorder:          $x86/recorder/quorlrec.dll (i686)"
windows_ctest "$x64" "$@"
windows=$?
phase_done "Windows tests (x64 tree)"
# The README's copy-paste blocks, as a newcomer runs them (a full run only: not with a subset).
readme=0
if [ $# -eq 0 ]; then
  echo "== the README's commands"
  bash "$root/tests/release/guides/run-readme-blocks.sh" || readme=1
  phase_done "the README's commands"
fi
wait $native_run
native=$?
cat "$native_log"
rm -f "$native_log"
phase_done "native trees finished"
# The test programs that Wine ended at once without output and tests/wine/run.sh started
# once more (a few in a thousand starts).
echo "== Windows test programs started once more: $(wc -l < "$restarts")"
cat "$restarts"

[ $native -eq 0 ] && [ $windows -eq 0 ] && [ $windows32 -eq 0 ] && [ $readme -eq 0 ]
