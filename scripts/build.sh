#!/usr/bin/env bash
# Configures and builds the three configurations under build/: x64 (runs under wine64),
# x86 (32-bit deliverables, built only) and native (portable imaging code, sanitizers).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
configure() { # dir, extra cmake args...
  local dir=$1; shift
  [ -f "$root/build/$dir/build.ninja" ] || cmake -G Ninja -S "$root" -B "$root/build/$dir" "$@" >/dev/null
}
configure x64 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake"
configure x86 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake"
configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
for dir in ${BUILD_CONFIGS:-native x64 x86}; do
  echo "== build $dir"
  cmake --build "$root/build/$dir" -j "$jobs"
done
