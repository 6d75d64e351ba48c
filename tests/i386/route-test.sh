#!/usr/bin/env bash
# The route of 32-bit code (scripts/i386/route.sh): a forced route is taken as given and a
# wrong one refused; the probe tells a run through qemu-i386 from a native one, which is what
# the install step's choice rests on. Exit 77 (skipped) for the qemu half where qemu-i386 is
# not installed.
set -u
. "$(dirname "$0")/../../scripts/i386/route.sh"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for route in native qemu; do
  got=$(QUORL_I386=$route i386_route) || fail "QUORL_I386=$route refused"
  [ "$got" = "$route" ] || fail "QUORL_I386=$route gave '$got'"
done
if QUORL_I386=emulated i386_route >/dev/null 2>&1; then fail "QUORL_I386=emulated accepted"; fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
i386_probe_build "$dir" || { echo "FAIL: the probe does not assemble"; exit 1; }
# Natively it may or may not run (that is the question it answers); through qemu-i386 it must
# say "emulated", or a machine with only a qemu handler would be taken for a native one.
if [ "$(QUORL_I386= i386_route)" = native ]; then
  "$dir/probe" || fail "the route is native, but the probe run directly says otherwise"
fi
if command -v qemu-i386 >/dev/null; then
  if qemu-i386 "$dir/probe"; then fail "the probe run through qemu-i386 says native"; fi
  [ $failed -eq 0 ] && echo "passed"
  exit $failed
fi
[ $failed -eq 0 ] || exit 1
echo "qemu-i386 is not installed: the probe's answer under emulation was not checked"
exit 77
