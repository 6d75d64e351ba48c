#!/usr/bin/env bash
# Runs the installer's test program (the first argument, the others go to it) in a fresh
# WoW64 prefix of its own, <x64 tree>/release-prefix/wineprefix, made anew at every run,
# with winemenubuilder off so that the shortcuts the installer makes give the host no menu
# entries.
set -u
exe=$1
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/wine-env.sh"

build=$(build_tree_of "$exe")
mkdir -p "$build/release-prefix"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine_env_init "$build/release-prefix"
if [ -n "$(_wine_session_members '')" ]; then
  echo "run-install-test.sh: a session still runs in $WINEPREFIX" >&2
  exit 1
fi
_wine_session_end
rm -rf "$WINEPREFIX"
started=$(date +%s)
wine_prefix_ensure
echo "run-install-test.sh: fresh prefix in $(($(date +%s) - started)) s"

# Menu entries Wine would make on the host for the installer's shortcuts.
host_menu_entries() {
  find "${XDG_DATA_HOME:-$HOME/.local/share}/applications" "${XDG_CONFIG_HOME:-$HOME/.config}/menus" \
    -iname '*VemraQuorl*' 2>/dev/null
}
menus_before=$(host_menu_entries)

wine_session_join || { echo "run-install-test.sh: cannot start the Wine session" >&2; exit 1; }
"$WINE" "$exe" "$@"
rc=$?
wine_session_leave
menus_after=$(host_menu_entries)
if [ "$menus_after" != "$menus_before" ]; then
  echo "run-install-test.sh: the host got menu entries: $menus_after" >&2
  rc=1
fi
exit $rc
