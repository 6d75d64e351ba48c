#!/usr/bin/env bash
# Configures and builds the configurations under build/: x86 (the 32-bit deliverables, which
# the end-to-end tests drive), x64 (every program and all Windows tests, run under wine64;
# its end-to-end tests drive x86's programs), native (portable imaging code, sanitizers) and
# native32 (the same imaging tests for i686 Linux, run under qemu-i386).
# BUILD_CONFIGS picks trees (default: all four); BUILD_TARGETS builds only those targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/phases.sh"
# One job more than cores: the compilers also wait on reading the precompiled headers.
jobs=$(($(nproc) + 1))
# Configures a tree once; a tree configured before one of the QUORL_ settings existed gets
# it (the tests take the other trees' places from them).
configure() { # dir, extra cmake args...
  local dir=$1 cache=$root/build/$1/CMakeCache.txt arg; shift
  if [ ! -f "$cache" ] || [ ! -f "$root/build/$dir/build.ninja" ]; then
    cmake -G Ninja -S "$root" -B "$root/build/$dir" "$@" >/dev/null
    return
  fi
  local setting
  for arg in "$@"; do
    case $arg in
      -DQUORL_*) setting=${arg#-D}
                 grep -qxF "${setting%%=*}:PATH=${setting#*=}" "$cache" || cmake -B "$root/build/$dir" "$arg" >/dev/null ;;
    esac
  done
}
i686_tree="$root/build/x86"
for dir in ${BUILD_CONFIGS:-native native32 x86 x64}; do
  case $dir in
    x64) configure x64 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" \
           -DQUORL_I686_TREE="$i686_tree" ;;
    x86) configure x86 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" \
           -DQUORL_WINE_TREE="$root/build/x64" ;;
    native) configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ ;;
    native32) configure native32 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-linux-gnu.cmake" ;;
    *) echo "unknown build configuration: $dir" >&2; exit 1 ;;
  esac
  phase_done "configure $dir"
  echo "== build $dir"
  cmake --build "$root/build/$dir" -j "$jobs" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
  phase_done "compile $dir${BUILD_TARGETS:+ ($BUILD_TARGETS)}"
done
[ "$QUORL_PHASE_DEPTH" != 0 ] || phases_report
