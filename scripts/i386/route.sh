# Sourced: how this machine runs 32-bit x86 code, the 32-bit half of Wine's WoW64 and the
# native i686 test tree. "native": the kernel runs i386 programs itself. "qemu": they run
# through qemu-i386, started by a binfmt_misc handler (scripts/install-packages.sh registers
# ours where the kernel cannot run them). QUORL_I386=native|qemu forces either.

I386_PROBE_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/probe.S
# The handler our install step registers where the kernel runs no i386 code: its name,
# interpreter and flags, by which it is told from anybody else's.
I386_QEMU=/usr/bin/qemu-i386
I386_HANDLER_NAME=qemu-i386
I386_HANDLER_FLAGS=PF
BINFMT=/proc/sys/fs/binfmt_misc

# i386_probe_build <dir>: assembles the probe as <dir>/probe; fails without binutils.
i386_probe_build() {
  command -v as >/dev/null && command -v ld >/dev/null || return 1
  as --32 -o "$1/probe.o" "$I386_PROBE_SOURCE" 2>/dev/null && ld -m elf_i386 -s -o "$1/probe" "$1/probe.o" 2>/dev/null
}

# i386_probe_private <probe>: runs the probe in a user and mount namespace with a private,
# empty binfmt_misc, where no handler registered on the machine can take it. 0: the kernel
# runs it; 1: it does not; 2: no private binfmt_misc here (a kernel before 6.7, or user
# namespaces refused), so this cannot tell.
i386_probe_private() {
  command -v unshare >/dev/null || return 2
  unshare --user --map-root-user --mount sh -c \
    'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || exit 102
     "$0" 2>/dev/null; rc=$?; [ $rc -eq 0 ] || exit 101' "$1" 2>/dev/null
  case $? in
    0) return 0 ;;
    101) return 1 ;;
    *) return 2 ;;
  esac
}

# i386_probe_direct <probe>: runs the probe as every program here is run, through any
# handler registered. 0: natively.
i386_probe_direct() { "$1" 2>/dev/null; }

# i386_handler_is_ours: true when the binfmt_misc handler qemu-i386 is the one our install
# step registered (interpreter and flags as it writes them).
i386_handler_is_ours() {
  local handler=$BINFMT/$I386_HANDLER_NAME
  [ -e "$handler" ] && grep -qx "interpreter $I386_QEMU" "$handler" && grep -qx "flags: $I386_HANDLER_FLAGS" "$handler"
}

# i386_route: prints the route 32-bit code takes now: QUORL_I386 when set, otherwise what a
# direct run of the probe shows (what the install step chose, once it has run).
i386_route() {
  case ${QUORL_I386:-} in
    native|qemu) echo "$QUORL_I386"; return 0 ;;
    '') ;;
    *) echo "QUORL_I386 must be native or qemu, not '$QUORL_I386'" >&2; return 2 ;;
  esac
  local dir route=qemu
  dir=$(mktemp -d)
  i386_probe_build "$dir" && i386_probe_direct "$dir/probe" && route=native
  rm -rf "$dir"
  echo "$route"
}
