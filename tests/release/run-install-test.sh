#!/usr/bin/env bash
# run-install-test.sh <i686 tree> <first release's commit> <its version> <test program>
# [its arguments]: brings the i686 tree's installers up to date and the first release's
# installer built from its commit (first-release.sh; its path to the program as
# QUORL_FIRST_RELEASE_INSTALLER, its list in release/history/ checked against it), then runs the installer's test program in a fresh WoW64
# prefix of its own, <x64 tree>/release-prefix/wineprefix, made anew at every run, with
# winemenubuilder off so that the shortcuts the installer makes give the host no menu entries.
set -u
i686_tree=$1
first_commit=$2
first_version=$3
exe=$4
shift 4
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/wine-env.sh"

# The test installs what the installers' target makes from the deliverables as they are now:
# ninja rebuilds whatever is older than its sources (a no-op when all is current), so a
# stale installer is never tested. A time stamp compare here could not see a changed script,
# scenario or note; the target's own dependencies do.
started=$(date +%s)
if ! output=$(cmake --build "$i686_tree" --target release_test_installers 2>&1); then
  echo "$output" >&2
  echo "run-install-test.sh: cannot build the installers (release_test_installers in $i686_tree)" >&2
  exit 1
fi
echo "run-install-test.sh: installers up to date in $(($(date +%s) - started)) s"
started=$(date +%s)
QUORL_FIRST_RELEASE_INSTALLER=$(bash "$root/tests/release/first-release.sh" "$first_commit" "$first_version") || exit 1
export QUORL_FIRST_RELEASE_INSTALLER
# The installer removes a first-release copy from the list in release/history/: it must be
# what that release's tree shipped.
bash "$root/scripts/record-release-history.sh" --check "$root/build/history/$first_version" || exit 1
echo "run-install-test.sh: release $first_version's installer up to date in $(($(date +%s) - started)) s"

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
