#!/usr/bin/env bash
# Configures and builds the configurations under build/: x86 (the 32-bit deliverables, which
# the end-to-end tests drive), x64 (every program and all Windows tests, run under wine64;
# its end-to-end tests drive x86's programs), native (portable imaging code, sanitizers) and
# native32 (the same imaging tests for i686 Linux, run directly or through qemu-i386, as
# scripts/i386/route.sh finds; every tree is told the route as QUORL_I386).
# BUILD_CONFIGS picks trees (default: all four); BUILD_TARGETS builds only those targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/phases.sh"
# One job more than cores: the compilers also wait on reading the precompiled headers.
jobs=$(($(nproc) + 1))
# Configures a tree once; a tree configured before one of the QUORL_ settings or the flags
# given here existed, or with other values, gets them (the tests take the other trees'
# places from the QUORL_ ones).
configure() { # dir, extra cmake args...
  local dir=$1 cache=$root/build/$1/CMakeCache.txt arg; shift
  if [ ! -f "$cache" ] || [ ! -f "$root/build/$dir/build.ninja" ]; then
    cmake -G Ninja -S "$root" -B "$root/build/$dir" "$@" >/dev/null
    return
  fi
  local setting
  for arg in "$@"; do
    setting=${arg#-D}
    case $arg in
      -DQUORL_*) [ "$(sed -n "s/^${setting%%=*}:[A-Z]*=//p" "$cache")" = "${setting#*=}" ] ||
                   cmake -B "$root/build/$dir" "$arg" >/dev/null ;;
      -DCMAKE_*_FLAGS_*) grep -qxF "${setting%%=*}:STRING=${setting#*=}" "$cache" || cmake -B "$root/build/$dir" "$arg" >/dev/null ;;
    esac
  done
}
i686_tree="$root/build/x86"
. "$root/scripts/i386/route.sh"
route=$(i386_route) || exit 2 # the route the install step chose
# The x64 tree's programs are for testing: optimised, without debug information. With -g
# the tree took 584 CPU seconds to build instead of 423 (-g1: 518, on a busy machine), and
# each test program was two to four times as large, which Wine spends about 0.2 s more to
# start. To debug a crash's backtrace, configure a tree of your own with -g.
# -fno-tree-sra: without -g, GCC turns the short texts TestVemraQuorl hands to AppendLog into
# immediate stores, and its texts are checked as bytes in this tree's build of it
# (FidelityTest.cpp); with -g, variable tracking happened to keep them as data.
x64_flags="-O2 -fno-tree-sra -DNDEBUG"
# The native trees only run their tests: the sanitizers' reports need line tables, nothing
# more, and nobody debugs the i686 tree's tests.
native_flags="-O2 -gline-tables-only -DNDEBUG"
native32_flags="-O2 -DNDEBUG"
for dir in ${BUILD_CONFIGS:-native native32 x86 x64}; do
  case $dir in
    x64) configure x64 -DQUORL_I386="$route" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" \
           -DQUORL_I686_TREE="$i686_tree" \
           -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$x64_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$x64_flags" ;;
    x86) configure x86 -DQUORL_I386="$route" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-w64-mingw32.cmake" \
           -DQUORL_WINE_TREE="$root/build/x64" ;;
    native) configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
              -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$native_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$native_flags" ;;
    native32) configure native32 -DQUORL_I386="$route" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-i686-linux-gnu.cmake" \
                -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$native32_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$native32_flags" ;;
    *) echo "unknown build configuration: $dir" >&2; exit 1 ;;
  esac
  phase_done "configure $dir"
  echo "== build $dir"
  cmake --build "$root/build/$dir" -j "$jobs" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
  phase_done "compile $dir${BUILD_TARGETS:+ ($BUILD_TARGETS)}"
done
[ "$QUORL_PHASE_DEPTH" != 0 ] || phases_report
