# Sourced: times the phases of a long command. phase_done <name> ends the phase that began
# when the last one ended (or when this file was sourced) and records its wall time and the
# CPU time the whole machine spent meanwhile (user and system time on all cores, from
# /proc/stat: on a quiet machine, the phase's own, Wine's server and display included).
# A script run by another that times its phases adds its lines, indented, to the same
# record (QUORL_PHASE_LOG); phases_report prints the record.

if [ -z "${QUORL_PHASE_LOG:-}" ]; then
  QUORL_PHASE_LOG=$(mktemp)
  QUORL_PHASE_DEPTH=0
  _phases_own_log=1
else
  QUORL_PHASE_DEPTH=$((${QUORL_PHASE_DEPTH:-0} + 1))
  _phases_own_log=
fi
export QUORL_PHASE_LOG QUORL_PHASE_DEPTH
_PHASE_TICKS_PER_S=$(getconf CLK_TCK)

# Busy clock ticks of all cores: user, nice, system, irq and softirq.
_phase_busy_ticks() { awk '/^cpu / { print $2 + $3 + $4 + $7 + $8; exit }' /proc/stat; }

phase_begin() {
  _phase_wall_ns=$(date +%s%N)
  _phase_busy=$(_phase_busy_ticks)
}

phase_done() { # name
  local now busy indent
  now=$(date +%s%N)
  busy=$(_phase_busy_ticks)
  printf -v indent '%*s' $((QUORL_PHASE_DEPTH * 2)) ''
  awk -v name="$indent$1" -v ns=$((now - _phase_wall_ns)) -v ticks=$((busy - _phase_busy)) -v hz="$_PHASE_TICKS_PER_S" \
    'BEGIN { printf "%-46s %8.1f s wall %8.1f s CPU\n", name, ns / 1e9, ticks / hz }' >>"$QUORL_PHASE_LOG"
  phase_begin
}

phases_report() {
  echo "== phase times (wall; CPU: user and system time of the whole machine, all cores)"
  cat "$QUORL_PHASE_LOG"
  [ -z "$_phases_own_log" ] || rm -f "$QUORL_PHASE_LOG"
}

phase_begin
