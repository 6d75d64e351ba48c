#!/usr/bin/env bash
# Configures and builds the configurations under build/: x64 (runs under wine64), x86
# (32-bit deliverables, built only), native (portable imaging code, sanitizers) and native32
# (the same imaging tests for i686 Linux, run under qemu-i386).
# BUILD_CONFIGS picks trees (default: all four); BUILD_TARGETS builds only those targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
configure() { # dir, extra cmake args...
  local dir=$1; shift
  [ -f "$root/build/$dir/build.ninja" ] || cmake -G Ninja -S "$root" -B "$root/build/$dir" "$@" >/dev/null
}
for dir in ${BUILD_CONFIGS:-native native32 x64 x86}; do
  case $dir in
    x64) configure x64 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" ;;
    x86) configure x86 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" ;;
    native) configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ ;;
    native32) configure native32 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-linux-gnu.cmake" ;;
    *) echo "unknown build configuration: $dir" >&2; exit 1 ;;
  esac
  echo "== build $dir"
  cmake --build "$root/build/$dir" -j "$jobs" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
done
