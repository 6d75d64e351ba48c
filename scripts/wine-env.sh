# Sourced: the project's own Wine prefix, a private Xvfb display and the simulated reader.
# Everything lives in a build tree (the x64 one); nothing touches ~/.wine.

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

# wine_env_init <x64 build dir>: exports WINEPREFIX and friends for that build tree.
wine_env_init() {
  WINE_BUILD_DIR=$(cd "$1" && pwd)
  export WINEPREFIX="$WINE_BUILD_DIR/wineprefix"
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  export WINEARCH=win64
}

# Creates the prefix once (cached); safe when several callers race for it.
wine_prefix_ensure() {
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    [ -f "$WINEPREFIX/.ready" ] && exit 0
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    # CJK glyphs: SimSun (and its Chinese name) fall back to WenQuanYi Micro Hei.
    local fonts='HKCU\Software\Wine\Fonts\Replacements'
    "$WINE" reg add "$fonts" /v SimSun /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
    "$WINE" reg add "$fonts" /v "宋体" /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
    # No window manager under Xvfb: let Wine draw the captions itself.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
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
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out" >/dev/null 2>&1 &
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

# Registers the simulated reader of this build tree unless the registration is newer.
simreader_register() {
  local dll="$WINE_BUILD_DIR/simreader/simreader.dll"
  [ -f "$dll" ] || { echo "no simulated reader at $dll" >&2; return 1; }
  (
    flock 9
    [ "$WINEPREFIX/.simreader" -nt "$dll" ] && exit 0
    "$WINE" regsvr32 /s "$dll" </dev/null >/dev/null 2>&1 && touch "$WINEPREFIX/.simreader"
  ) 9>"$WINEPREFIX.lock"
}

# A persistent server makes the many short Wine runs of a test session cheap.
wineserver_start() { "$WINESERVER" -p; "$WINE" wineboot </dev/null >/dev/null 2>&1; }
wineserver_stop() { "$WINESERVER" -k 2>/dev/null; "$WINESERVER" -w 2>/dev/null; }
