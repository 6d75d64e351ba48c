#!/usr/bin/env bash
# Renders the sample report's HTML page in headless Chromium: the page as the browser built
# it must show the component's markup as text and run no script, and its screenshot must
# not be blank (a broken style sheet or an empty body leaves one colour or nearly so).
# Arguments: <folder> <writer program and its emulator...>; the writer makes <folder>/html/index.html.
# QUORLCHECK_SCREENSHOT=<file> keeps a copy of the screenshot.
set -euo pipefail
folder=$1; shift
rm -rf "$folder"
"$@" "$folder"
page=$(realpath "$folder/html/index.html")
shot=$folder/screenshot.png
# A profile of its own, so that nothing of the user's is read or kept.
browse() {
  chromium --headless --no-sandbox --disable-gpu --user-data-dir="$folder/profile" --no-first-run \
    --hide-scrollbars "$@" "file://$page" 2>"$folder/chromium.log"
}
browse --dump-dom >"$folder/dom.html" || { cat "$folder/chromium.log"; exit 1; }
browse --screenshot="$shot" --window-size=1200,1600 >/dev/null || { cat "$folder/chromium.log"; exit 1; }

fail() { echo "check-in-browser: $*"; exit 1; }
grep -q '<div class="overall">FAILED</div>' "$folder/dom.html" || fail "the page did not load as written"
! grep -qi '<script' "$folder/dom.html" || fail "the browser built a script element"
grep -qF '&lt;script&gt;alert("x")&lt;/script&gt;' "$folder/dom.html" || fail "the component's markup is not text"
[ "$(grep -c '<img src="data:image/bmp' "$folder/dom.html")" -eq 6 ] || fail "not 6 thumbnails"

[ -s "$shot" ] || fail "no screenshot"
read -r width height deviation colours < <(convert "$shot" -format '%w %h %[fx:standard_deviation] %k\n' info:)
echo "screenshot ${width}x${height}, standard deviation $deviation, $colours colours"
[ "$width" -eq 1200 ] && [ "$height" -eq 1600 ] || fail "screenshot of the wrong size"
awk -v d="$deviation" 'BEGIN { exit !(d > 0.05) }' || fail "the screenshot is nearly blank"
[ "$colours" -gt 500 ] || fail "too few colours for text, badges and thumbnails"
# The overall verdict's box, left in the header, in the failure colour (#cf222e): the share
# of the header's left part that has that colour.
red=$(convert "$shot" -crop 300x250+0+0 +repage -fuzz 10% -fill black +opaque '#cf222e' -fill white -opaque '#cf222e' \
        -format '%[fx:mean]' info:)
echo "failure colour in the header's left part: $red"
awk -v r="$red" 'BEGIN { exit !(r > 0.1) }' || fail "no red verdict in the header"
if [ -n "${QUORLCHECK_SCREENSHOT:-}" ]; then cp "$shot" "$QUORLCHECK_SCREENSHOT"; fi
