#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging (nsis) need
# (with --run: only what building and running the programs needs), and sets up what running
# the 32-bit Windows programs needs: Wine's WoW64 (wine32 from the i386 architecture), whose
# 32-bit loader is an i386 Linux program. First it finds out whether the kernel runs i386
# programs itself (scripts/i386/route.sh) and prints the answer in one line. Where it does,
# nothing more is needed, and a qemu-i386 handler that an earlier run of this script
# registered is removed. Where it does not, qemu-user 10 comes from bookworm-backports and a
# binfmt_misc handler sends every i386 program through it. QUORL_I386=native|qemu forces a
# route. A quick no-op when all is present; the route (handlers are lost at every reboot) is
# checked on every run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/i386/route.sh"
# What running the programs needs (scripts/run-sample.sh: --run): the cross compilers, widl
# and its headers, Wine with its 32-bit half, a display and a screenshot tool, the CJK font.
packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools libwine-dev
  wine64 wine wine32:i386 xvfb xauth imagemagick fonts-wqy-microhei fonts-wine
  locales
)
# What the tests and the release add: the native compilers with sanitizer runtimes,
# GoogleTest and Google Benchmark, the i686 Linux compiler, xmllint and Chromium for the
# checks of quorlcheck's reports, nsis and osslsigncode (the release and its signing).
if [ "${1:-}" != --run ]; then
  packages+=(
    g++ clang libclang-rt-14-dev clang-format googletest libbenchmark-dev
    g++-i686-linux-gnu
    xdotool python3
    libxml2-utils chromium
    nsis osslsigncode
  )
fi
# What scripts/soak.sh adds for its plots (--soak: the packages above and gnuplot).
[ "${1:-}" != --soak ] || packages+=(gnuplot-nox)
# qemu-user is not in the list above: Debian 12's own (7.2) needs about 100 s to start each
# 32-bit Wine process, so it comes from bookworm-backports (static binaries), 10 or later.
qemu_min=1:10~
qemu_i386=$I386_QEMU
backports_sources=/etc/apt/sources.list.d/vemraquorl-bookworm-backports.sources
binfmt=$BINFMT
binfmt_rule=":$I386_HANDLER_NAME:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:$qemu_i386:$I386_HANDLER_FLAGS"

sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo

# Removes the qemu-i386 handler when it is the one this script registered; anybody else's
# stays.
remove_our_handler() {
  [ -e "$binfmt/register" ] && i386_handler_is_ours || return 0
  echo "Removing the binfmt_misc handler $I386_HANDLER_NAME ($qemu_i386) that an earlier run registered"
  $sudo sh -c 'echo -1 >"$1"' _ "$binfmt/$I386_HANDLER_NAME" || [ ! -e "$binfmt/$I386_HANDLER_NAME" ]
}

# The route, with the reason printed beside it. foreign: somebody else's handler takes i386
# programs, and ours is not registered beside it.
foreign=
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
case ${QUORL_I386:-} in
  native|qemu) route=$QUORL_I386 why="forced by QUORL_I386" ;;
  '')
    if ! i386_probe_build "$probe_dir"; then
      route=qemu why="no assembler (binutils) to build the probe; QUORL_I386=native forces the other route"
    else
      kernel=0; i386_probe_private "$probe_dir/probe" || kernel=$?
      if [ $kernel -eq 2 ]; then
        # No private binfmt_misc: the probe runs as every program does, without our handler.
        remove_our_handler
        kernel=0; i386_probe_direct "$probe_dir/probe" || kernel=1
        how="run directly"
      else
        how="run in a private binfmt_misc"
      fi
      if [ $kernel -eq 0 ]; then
        route=native why="the kernel runs i386 programs itself (a static i386 probe $how)"
      else
        route=qemu why="the kernel runs no i386 program (a static i386 probe $how)"
      fi
    fi ;;
  *) echo "install-packages.sh: QUORL_I386 must be native or qemu, not '$QUORL_I386'" >&2; exit 2 ;;
esac
if [ $route = native ]; then
  remove_our_handler
  if [ -z "${QUORL_I386:-}" ] && ! i386_probe_direct "$probe_dir/probe"; then
    # Somebody else's handler (a qemu-user-binfmt, say) takes i386 programs all the same.
    others=$(ls "$binfmt" 2>/dev/null | grep -vx 'register\|status' | tr '\n' ' ' || true)
    route=qemu foreign=1
    why="the kernel runs i386 programs itself, but a binfmt_misc handler not ours takes them (${others% }); left as it is"
  fi
fi
echo "32-bit code: $route, $why"

# One dpkg-query for every package (one call each costs a few hundred milliseconds in all).
native_arch=$(dpkg --print-architecture)
declare -A installed=()
qemu_version=
while read -r name arch version status; do
  [ "$status" = ii ] || continue
  installed[$name:$arch]=1
  [ "$name" = qemu-user ] && qemu_version=$version
done < <(dpkg-query -W -f='${Package} ${Architecture} ${Version} ${db:Status-Abbrev}\n' \
           "${packages[@]}" qemu-user 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  case $p in
    *:*) [ -n "${installed[$p]:-}" ] || missing+=("$p") ;;
    *) [ -n "${installed[$p:$native_arch]:-}" ] || [ -n "${installed[$p:all]:-}" ] || missing+=("$p") ;;
  esac
done
need_qemu=0
if [ $route = qemu ]; then
  need_qemu=1
  [ -n "$qemu_version" ] && dpkg --compare-versions "$qemu_version" ge "$qemu_min" && need_qemu=0
fi

# The URI of the machine's own Debian source for bookworm main (one-line or deb822 files),
# with its signed-by key file when it names one: "URI [keyfile]".
debian_source() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '{ sub(/#.*/, ""); key = ""
           if (match($0, /\[[^]]*\]/)) {
             opts = substr($0, RSTART + 1, RLENGTH - 2); $0 = substr($0, 1, RSTART - 1) substr($0, RSTART + RLENGTH)
             n = split(opts, o, /[ \t]+/)
             for (i = 1; i <= n; i++) if (o[i] ~ /^signed-by=/) key = substr(o[i], 11)
           }
           if ($1 != "deb" || $3 != "bookworm") next
           for (i = 4; i <= NF; i++) if ($i == "main") { print $2, key; exit }
         }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$backports_sources" ] || continue
    # One stanza a record; continuation lines (leading blank) belong to the field before.
    awk 'BEGIN { RS = ""; FS = "\n" }
         { delete v; field = ""
           for (i = 1; i <= NF; i++) {
             line = $i
             if (line ~ /^#/) continue
             if (line ~ /^[ \t]/) { if (field != "") v[field] = v[field] " " line; continue }
             c = index(line, ":"); if (!c) continue
             field = tolower(substr(line, 1, c - 1)); v[field] = substr(line, c + 1)
           }
           if (tolower(v["enabled"]) ~ /no/) next
           if (!(" " v["types"] " " ~ /[ \t]deb[ \t]/)) next
           if (!(" " v["suites"] " " ~ /[ \t]bookworm[ \t]/)) next
           if (!(" " v["components"] " " ~ /[ \t]main[ \t]/)) next
           split(v["uris"], u, /[ \t]+/); uri = u[1] != "" ? u[1] : u[2]
           key = v["signed-by"]; gsub(/^[ \t]+|[ \t]+$/, "", key); if (key !~ /^\/[^ \t]*$/) key = ""
           print uri, key; exit
         }' "$f"
  done
}

# True when some source (ours included) already offers bookworm-backports.
has_backports() {
  grep -qsE '^[^#]*[[:space:]]bookworm-backports([[:space:]]|$)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list ||
    grep -qsiE '^Suites:.*[[:space:]]bookworm-backports([[:space:]]|$)' /etc/apt/sources.list.d/*.sources
}

add_backports() {
  has_backports && return 0
  local uri key
  read -r uri key < <(debian_source | head -n 1) || true
  [ -n "${uri:-}" ] || { echo "install-packages.sh: no Debian bookworm main source in apt's lists; cannot add bookworm-backports" >&2; exit 1; }
  echo "Adding bookworm-backports from $uri ($backports_sources)"
  {
    printf 'Types: deb\nURIs: %s\nSuites: bookworm-backports\nComponents: main\n' "$uri"
    [ -z "$key" ] || printf 'Signed-By: %s\n' "$key"
  } | $sudo tee "$backports_sources" >/dev/null
}

if [ ${#missing[@]} -gt 0 ] || [ $need_qemu -eq 1 ]; then
  if [[ " ${missing[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture"
    $sudo dpkg --add-architecture i386
  fi
  [ $need_qemu -eq 0 ] || add_backports
  $sudo apt-get update -q
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  if [ $need_qemu -eq 1 ]; then
    echo "Installing qemu-user from bookworm-backports (installed: ${qemu_version:-none})"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends -t bookworm-backports qemu-user
    version=$("$qemu_i386" --version | head -n 1)
    [[ $version =~ version\ ([0-9]+)\. ]] && [ "${BASH_REMATCH[1]}" -ge 10 ] ||
      { echo "install-packages.sh: $qemu_i386 is not version 10 or later: $version" >&2; exit 1; }
  fi
fi

# On the qemu route: binfmt_misc and the i386 handler, both lost at reboot. The handler's F
# flag makes the kernel open qemu at registration, so a handler made before qemu was upgraded
# keeps running the old binary: it is made anew after an install, and whenever it names
# another interpreter.
if [ $route = qemu ] && [ -z "$foreign" ]; then
  [ -e "$binfmt/register" ] || $sudo mount -t binfmt_misc none "$binfmt" ||
    { echo "install-packages.sh: cannot mount binfmt_misc on $binfmt" >&2; exit 1; }
  handler="$binfmt/$I386_HANDLER_NAME"
  if [ -e "$handler" ]; then
    if [ $need_qemu -eq 1 ] || ! i386_handler_is_ours || ! grep -qx enabled "$handler"; then
      echo "Replacing the binfmt_misc handler $I386_HANDLER_NAME ($(sed -n 's/^interpreter //p' "$handler"))"
      $sudo sh -c 'echo -1 >"$1"' _ "$handler" || [ ! -e "$handler" ]
    fi
  fi
  if [ ! -e "$handler" ]; then
    echo "Registering the binfmt_misc handler $I386_HANDLER_NAME ($qemu_i386)"
    # One write of the whole rule; a concurrent run may have registered it first.
    $sudo sh -c 'printf "%s" "$1" >"$2/register"' _ "$binfmt_rule" "$binfmt" 2>/dev/null || [ -e "$handler" ] ||
      { echo "install-packages.sh: cannot register the qemu-i386 handler" >&2; exit 1; }
  fi
fi

# Wine runs with LC_ALL=zh_CN.UTF-8 (scripts/wine-env.sh) as on a Chinese Windows: code page
# 936 comes from the name alone, but without the locale on the host Wine makes no file name
# outside ASCII ("C:\测试" is an invalid name). Generated once, in a few seconds.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  echo "Generating the locale zh_CN.UTF-8"
  $sudo localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
