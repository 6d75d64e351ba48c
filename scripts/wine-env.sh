# Sourced: the project's own Wine prefix, a shared session (display and wineserver) and the
# simulated reader. Everything lives in a build tree (the x64 one); nothing touches ~/.wine.

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

# wine_env_init <x64 build dir> [session]: exports WINEPREFIX and friends for that build
# tree. Session 0 (the default) uses the tree's prefix `wineprefix`; session n uses a prefix
# of its own, `wineprefix-<n>`, so that tests can run in several Wine sessions side by side
# without seeing each other's windows, registry or drive C.
wine_env_init() {
  WINE_BUILD_DIR=$(cd "$1" && pwd)
  WINE_SESSION=${2:-0}
  [[ $WINE_SESSION =~ ^[0-9]+$ ]] || { echo "wine-env.sh: not a session number: $WINE_SESSION" >&2; return 1; }
  export WINEPREFIX="$WINE_BUILD_DIR/wineprefix"
  [ "$WINE_SESSION" = 0 ] || WINEPREFIX+="-$WINE_SESSION"
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  export WINEARCH=win64
  # The programs' users run Chinese Windows: Wine takes the ANSI code page (936) from LC_ALL
  # alone, and wineserver, the programs and the tests must all agree on it. The host needs
  # the locale itself for Wine to make file names outside ASCII (scripts/install-packages.sh
  # generates it); without it the code page still holds, and the shell's warning is
  # silenced here.
  export LC_ALL=zh_CN.UTF-8 2>/dev/null
}

# The 32-bit Wine loader: when it runs (natively, or through qemu-i386 where the kernel runs
# no i386 code: scripts/i386/route.sh), a new 64-bit prefix is a WoW64 one (C:\windows\syswow64),
# which runs the 32-bit programs.
WINE32_LOADER=/usr/lib/wine/wine
wine32_runs() { [ -x "$WINE32_LOADER" ] && "$WINE32_LOADER" --version >/dev/null 2>&1; }

# True when the prefix has the 32-bit half of Windows (a prefix made before wine32 was
# installed has none).
wine_prefix_is_wow64() { [ -f "$WINEPREFIX/drive_c/windows/syswow64/regsvr32.exe" ]; }

# True when no session runs in the prefix <dir> and its wineserver has ended (waiting up to
# 20 s for one that lingers), so that its files and registry can be copied as they are.
_wine_prefix_idle() {
  [ -z "$(WINEPREFIX=$1 _wine_session_members '')" ] || return 1
  WINEPREFIX=$1 timeout 20 "$WINESERVER" -w 2>/dev/null
}

# Creates the prefix once (cached); safe when several callers race for it. A prefix without
# the 32-bit half is made anew once the 32-bit loader runs, unless a session (see
# below) still runs in it. Another session's prefix is a copy of session 0's when that one
# is ready and idle (a copy takes a second, a new prefix half a minute).
wine_prefix_ensure() {
  # Ready with its 32-bit half (every test's start but the first): nothing to wait for.
  [ -f "$WINEPREFIX/.ready" ] && wine_prefix_is_wow64 && return 0
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    local first=$WINE_BUILD_DIR/wineprefix
    if [ "$WINEPREFIX" != "$first" ] && [ ! -f "$WINEPREFIX/.ready" ] && [ -f "$first/.ready" ] &&
       { [ -f "$first/drive_c/windows/syswow64/regsvr32.exe" ] || ! wine32_runs 9>&-; } &&
       _wine_prefix_idle "$first" 9>&-; then
      # Copied aside and moved in whole: a caller that finds .ready (above, unlocked) finds
      # the rest of the prefix too.
      rm -rf "$WINEPREFIX" "$WINEPREFIX.copy"
      cp -a "$first" "$WINEPREFIX.copy" && mv "$WINEPREFIX.copy" "$WINEPREFIX"
      exit
    fi
    if [ -f "$WINEPREFIX/.ready" ]; then
      wine_prefix_is_wow64 && exit 0
      wine32_runs 9>&- || exit 0
      if [ -n "$(_wine_session_members '')" ]; then
        echo "wine-env.sh: $WINEPREFIX has no syswow64 but a session still runs in it; not remade now" >&2
        exit 0
      fi
      echo "wine-env.sh: remaking $WINEPREFIX as a WoW64 prefix (it has no syswow64)" >&2
      "$WINESERVER" -k 2>/dev/null 9>&- || true
      "$WINESERVER" -w 2>/dev/null 9>&- || true
      rm -rf "$WINEPREFIX"
      mkdir -p "$WINEPREFIX"
    fi
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1 9>&-
    # CJK glyphs: SimSun (and its Chinese name) fall back to WenQuanYi Micro Hei. The Chinese
    # name goes in through a UTF-16 registry file: on the command line reg would take it in
    # the host's locale, which need not exist.
    local fonts="$WINEPREFIX/font-replacements.reg"
    {
      printf '\xff\xfe'
      printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"SimSun"="WenQuanYi Micro Hei"\r\n"宋体"="WenQuanYi Micro Hei"\r\n' |
        iconv -f UTF-8 -t UTF-16LE
    } >"$fonts"
    "$WINE" regedit /S "Z:${fonts//\//\\}" >/dev/null 2>&1 9>&-
    rm -f "$fonts"
    # No window manager under Xvfb: let Wine draw the captions itself.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 9>&-
    # A program that crashes ends with a backtrace on its error output rather than waiting in
    # the crash dialog, which nobody answers under Xvfb, until its test times out.
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 9>&-
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    "$WINESERVER" -w
    touch "$WINEPREFIX/.ready"
  ) 9>"$WINEPREFIX.lock"
}

# Starts Xvfb on a free display; exports DISPLAY and XVFB_PID. Xvfb picks the display
# itself (-displayfd), so sessions started at the same moment cannot collide.
xvfb_start() {
  local out n=
  out=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 200); do n=$(tr -dc 0-9 <"$out"); [ -n "$n" ] && break; sleep 0.05; done
  rm -f "$out"
  [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$n" XVFB_PID
}

xvfb_stop() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}

# A persistent server makes the many short Wine runs of a session cheap. Its processes get
# no inherited output, so that they cannot hold a caller's pipe (CTest's) open.
wineserver_start() {
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  "$WINE" wineboot </dev/null >/dev/null 2>&1
}
wineserver_stop() { "$WINESERVER" -k 2>/dev/null; "$WINESERVER" -w 2>/dev/null || true; }

# Wine ends the desktop's explorer a second after the last program that used the desktop,
# and the next program then waits for a new one: some 220 starts in a run of the Windows
# tests, 33 CPU s. The tree's desktop keeper (tests/wine/DesktopKeeper.cpp), when it is
# built, holds the desktop open until the server ends (wineserver_stop).
wine_desktop_keep() {
  local keeper=$WINE_BUILD_DIR/tests/desktop_keeper.exe
  [ -f "$keeper" ] || return 0
  "$WINE" "$keeper" </dev/null >/dev/null 2>&1 &
}

# The prefix's session is shared by every script and test program that uses the prefix at
# the same time: the first to join starts the display and a persistent wineserver; when the last member has left, the session lingers a few seconds
# for the next one (CTest runs one test program after another) and then ends. The state
# file holds "display xvfb-pid" on its first line and one member process id a line after
# it; members that died without leaving are dropped, so a killed test cannot keep a session
# alive for ever. Callers may run under `set -e`.
# The display is a private Xvfb unless WINE_SESSION_DISPLAY names one (an operator's, for
# run-sample.sh). An inherited $DISPLAY is never taken: it is another session's when a
# script joins several sessions in turn (scripts/test.sh), and two sessions drawing on one
# screen would cover each other's windows.
WINE_SESSION_LINGER=${WINE_SESSION_LINGER:-3}

# The state file's header line into WINE_SESSION_HEADER and its members that are still
# running, without $1, into the array WINE_SESSION_LIVE. Bash builtins only: every test's
# start joins and leaves a session, and each command started there costs a few milliseconds.
_wine_session_read() {
  local pid
  WINE_SESSION_HEADER=
  WINE_SESSION_LIVE=()
  [ -f "$WINEPREFIX.session" ] || return 0
  {
    read -r WINE_SESSION_HEADER || :
    while read -r pid; do
      if [ -n "$pid" ] && [ "$pid" != "$1" ] && kill -0 "$pid" 2>/dev/null; then WINE_SESSION_LIVE+=("$pid"); fi
    done
  } <"$WINEPREFIX.session"
}

# The members of the state file that are still running, without $1, a line each.
_wine_session_members() {
  _wine_session_read "$1"
  [ ${#WINE_SESSION_LIVE[@]} -eq 0 ] || printf '%s\n' "${WINE_SESSION_LIVE[@]}"
}

# True while the display the state file names is running (a display the session did not
# start is taken as running).
_wine_session_alive() {
  local display xvfb
  [ -f "$WINEPREFIX.session" ] || return 1
  read -r display xvfb <"$WINEPREFIX.session"
  [ "${xvfb:--}" = - ] || [ "$(cat "/proc/$xvfb/comm" 2>/dev/null)" = Xvfb ]
}

# Ends the display and server a state file describes (the display only if the session
# started it).
_wine_session_end() {
  local display xvfb
  [ -f "$WINEPREFIX.session" ] || return 0
  read -r display xvfb <"$WINEPREFIX.session"
  wineserver_stop
  if [ "${xvfb:--}" != - ] && [ "$(cat "/proc/$xvfb/comm" 2>/dev/null)" = Xvfb ]; then
    kill "$xvfb" 2>/dev/null || true
    while kill -0 "$xvfb" 2>/dev/null; do sleep 0.05; done
  fi
  rm -f "$WINEPREFIX.session"
}

# wine_session_join [member pid]: joins the session (member: this shell by default) and
# exports its DISPLAY.
wine_session_join() {
  local member=${1:-$$}
  (
    flock 8
    _wine_session_read "$member"
    if [ ${#WINE_SESSION_LIVE[@]} -eq 0 ] && ! _wine_session_alive; then
      _wine_session_end # what a session whose display died left behind
      # What starts here outlives this shell: it must not inherit the lock (fd 8).
      XVFB_PID=-
      if [ -n "${WINE_SESSION_DISPLAY:-}" ]; then
        export DISPLAY=$WINE_SESSION_DISPLAY
      else
        xvfb_start 8>&- || exit 1
      fi
      wineserver_start 8>&-
      wine_desktop_keep 8>&-
      WINE_SESSION_HEADER="$DISPLAY $XVFB_PID"
    fi
    printf '%s\n' "$WINE_SESSION_HEADER" "${WINE_SESSION_LIVE[@]}" "$member" >"$WINEPREFIX.session"
  ) 8>"$WINEPREFIX.session.lock" || return 1
  local display _
  read -r display _ <"$WINEPREFIX.session"
  export DISPLAY=$display
}

# wine_session_leave [member pid]: leaves the session. The last member leaves behind a
# process that ends the session unless the state file has changed (someone joined) when
# the linger time is over.
wine_session_leave() {
  local member=${1:-$$} stamp
  stamp=$(
    {
      flock 8
      [ -f "$WINEPREFIX.session" ] || exit 0
      _wine_session_read "$member"
      printf '%s\n' "$WINE_SESSION_HEADER" "${WINE_SESSION_LIVE[@]}" >"$WINEPREFIX.session"
      [ ${#WINE_SESSION_LIVE[@]} -gt 0 ] || stat -c %y "$WINEPREFIX.session"
    } 8>"$WINEPREFIX.session.lock"
  )
  [ -n "$stamp" ] || return 0
  (
    sleep "$WINE_SESSION_LINGER"
    (
      flock 8
      [ "$(stat -c %y "$WINEPREFIX.session" 2>/dev/null)" = "$stamp" ] && _wine_session_end
    ) 8>"$WINEPREFIX.session.lock"
  ) </dev/null >/dev/null 2>&1 &
}

# wine_sessions_leave <x64 build dir> <session>...: leaves each of those sessions of the tree
# (a script that joined several, one after another).
wine_sessions_leave() {
  local tree=$1 session
  shift
  for session in "$@"; do
    wine_env_init "$tree" "$session"
    wine_session_leave
  done
}

# build_tree_of <file>: the build tree (the folder with CMakeCache.txt) a built file is in.
build_tree_of() {
  local dir
  dir=$(readlink -f "$1")
  dir=${dir%/*}
  while [ -n "$dir" ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=${dir%/*}; done
  echo "${dir:-/}"
}

# wine_restart_log: the file in the tree given to wine_env_init where tests/wine/run.sh adds
# a line for each test program it starts once more (see there); scripts/test.sh empties it
# before its Windows tests and counts its lines after them.
wine_restart_log() { echo "$WINE_BUILD_DIR/wine-restarts.log"; }

# The simulated reader's file in a build tree.
SIMREADER_DLL=simreader/simreader.dll

# pe_machine <file>: x86 or x64, from the machine field of the file's PE header (one od).
pe_machine() {
  local -a b
  local offset
  b=($(od -An -v -tx1 -N1024 "$1" 2>/dev/null))
  [ ${#b[@]} -ge 64 ] && [ "${b[0]}${b[1]}" = 4d5a ] || return 1
  offset=$((16#${b[63]}${b[62]}${b[61]}${b[60]}))
  [ $((offset + 6)) -le ${#b[@]} ] && [ "${b[offset]}${b[offset + 1]}${b[offset + 2]}${b[offset + 3]}" = 50450000 ] || return 1
  case ${b[offset + 5]}${b[offset + 4]} in
    014c) echo x86 ;;
    8664) echo x64 ;;
    *) return 1 ;;
  esac
}

# wine_register_server <dll> <stamp> <what>: registers an in-process server with the regsvr32
# of its own bitness, unless the stamp file in the prefix (<stamp>, with -x86 added for a
# 32-bit server) names this DLL and is newer than it. A 32-bit server goes in with
# C:\windows\syswow64\regsvr32.exe, into the 32-bit view of the registry only
# (HKLM\Software\Classes\Wow6432Node\CLSID; see docs/wow64-registry.md), so a 32-bit and a
# 64-bit build of one class can be registered side by side. A failed registration is an
# error with regsvr32's own words.
wine_register_server() {
  local dll=$1 stamp=$WINEPREFIX/$2 what=$3 machine regsvr32 done registered
  [ -f "$dll" ] || { echo "error: no $what at $dll" >&2; return 1; }
  # Registered already (so at nearly every test's start): known from the stamps alone,
  # without reading the DLL's header or taking the lock. A stamp is written whole after
  # regsvr32 has succeeded, so one that names the DLL is final.
  for done in "$stamp" "$stamp-x86"; do
    registered=
    [ "$done" -nt "$dll" ] && read -r registered <"$done" 2>/dev/null
    [ "$registered" = "$dll" ] && return 0
  done
  machine=$(pe_machine "$dll") || { echo "error: $dll is not a 32-bit or 64-bit x86 DLL" >&2; return 1; }
  case $machine in
    x64) regsvr32=regsvr32 ;;
    x86)
      regsvr32='C:\windows\syswow64\regsvr32.exe'
      stamp=$stamp-x86
      wine_prefix_is_wow64 ||
        { echo "error: $WINEPREFIX has no syswow64: 32-bit Wine is missing (scripts/install-packages.sh)" >&2; return 1; }
      ;;
  esac
  (
    flock 9
    registered=
    [ "$stamp" -nt "$dll" ] && read -r registered <"$stamp"
    [ "$registered" = "$dll" ] && exit 0
    rm -f "$stamp"
    rc=0
    out=$("$WINE" "$regsvr32" "$dll" </dev/null 2>&1 9>&-) || rc=$?
    if [ $rc -ne 0 ]; then
      echo "error: the $what could not be registered ($machine regsvr32 exit code $rc): $dll" >&2
      # Wine's console writes in the session's code page, 936.
      [ -z "$out" ] || printf '%s\n' "$out" | iconv -f CP936 -t UTF-8 >&2
      exit 1
    fi
    printf '%s\n' "$dll" >"$stamp"
  ) 9>"$WINEPREFIX.lock"
}

# simreader_register [build tree]: registers that tree's simulated reader (by default the
# tree given to wine_env_init, the x64 one); an x86 tree's reader goes into the 32-bit view.
# Every test of the reader needs it.
simreader_register() {
  local dll
  dll=${1:-$WINE_BUILD_DIR}/$SIMREADER_DLL
  [ -f "$dll" ] || { echo "error: no simulated reader at $dll (build the simreader target)" >&2; return 1; }
  wine_register_server "$dll" .simreader "simulated reader"
}
