#!/usr/bin/env bash
# Many terminals on one data folder:   bash tools/stress/run.sh [--two-pcs] [terminals] [operations per terminal]
# Runs that many processes as terminals lending, returning and reserving the same items for the same pupils
# through the real commits (lock mode 3), then checks every record, history, list, summary and total against
# a recount and that no lock is left. Beside the counters-only run, mixes of the counters with the other
# writers of the lending files: overdue batch returns from lists read before a pause, counters starting up
# (their count check), the inter-library loan's lends and returns, the kiosk beside the simple counter,
# discards of the items the counters lend, and image backups, each backup checked as the live folder is
# (LX_STRESS_ROLES, one letter per terminal: c counter, o overdue program, v counter starting up,
# i inter-library loan, k kiosk, u the maintenance program's user corrections, d the discarding program on the
# counters' items, b image backup, y the start menu's school-year preparation marking the counters' pupils not
# updated, which the counters then update at their panel; s a counter stopped (SIGSTOP) past the locks'
# take-over age at a random moment of its commit (in a lock wait, right after a take, between two writes),
# LX_STRESS_STOPS times for LX_STRESS_STOP_SECONDS each, default once for 14 s; z, on two PCs, a counter whose
# PC's share stalls (its stand-in stopped) while it holds a lock, LX_STRESS_STALLS times for
# LX_STRESS_STALL_SECONDS each, default 4 for 15 s; with k the terminal before the kiosk runs the simple
# counter). Each mix reports its loans, returns, stops (at which moments), stalls and anomalies (the checks
# that failed). The mixes run at lock mode 3; the school-year mix also at lock mode 0 (no locks: one counter beside
# the preparation). The test suite runs shorter versions of each (stress_tests: CirculationStress.*).
# With --two-pcs every mix runs on two PCs of one share: the data folder mounted twice through the share
# stand-in (slowfs, tools/slowfs, built here; SLOWFS names another binary), each
# mount with its own client cache, the odd terminals on one and the even ones on the other, each terminal with
# its own local root and computer name (tools/stress/TwoPcMode.h), every call of the share answered after
# LX_STRESS_CALL_US microseconds (default 200; 1000 for a slow school LAN). The two-PC mode also kills a
# PC's lend while it holds its locks and times the other PC's next lend (it must come within 15 s).
set -euo pipefail
cd "$(dirname "$0")/../.."
two_pcs=0
if [ "${1:-}" = --two-pcs ]; then
  two_pcs=1
  shift
fi
export LX_STRESS_TWO_PCS=$two_pcs
build=${LX_BUILD_DIR:-build}
# LX_STRESS_BUILT=1: the caller built stress_tests, registration_stress_tests and slowfs in $build already.
if [ "${LX_STRESS_BUILT:-0}" != 1 ]; then
  [ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build" --target stress_tests registration_stress_tests
fi
if [ $two_pcs = 1 ]; then
  [ -n "${SLOWFS:-}" ] || [ "${LX_STRESS_BUILT:-0}" = 1 ] || cmake --build "$build" --target slowfs
  export SLOWFS=${SLOWFS:-$(cd "$build" && pwd)/bin/slowfs}
  [ -x "$SLOWFS" ] || { echo "no share stand-in at $SLOWFS (SLOWFS)" >&2; exit 1; }
fi
terminals=${1:-10}
operations=${2:-3000}
# The mixes: the last terminals take the other roles.
mix() {  # mix <others>: counters for the first terminals, then the given letters (one counter at least)
  local others=${1:0:$(( terminals > 1 ? terminals - 1 : 0 ))} roles=""
  local n=$(( terminals - ${#others} ))
  for (( i = 0; i < n; ++i )); do roles+=c; done
  printf '%s%s' "$roles" "$others"
}
failed=0
# Runs the test binary $1 with filter $2, showing only its figures (lines that begin with $3) and, when it
# fails, its whole output.
run_quietly() {
  local out
  if out=$("$1" --gtest_filter="$2" 2>&1); then grep -a "^$3" <<<"$out" || true
  else echo "$out"; failed=1; fi
}
for roles in "" "$(mix oo)" "$(mix vvvv)" "$(mix io)" "$(mix ck)" "$(mix uu)" "$(mix dd)" "$(mix b)" "$(mix y)" "$(mix ss)" $([ $two_pcs = 1 ] && echo "$(mix z)") cy@0; do
  start=$(date +%s)
  mode=3 n=$terminals
  [[ $roles == *@* ]] && { mode=${roles#*@}; roles=${roles%@*}; n=${#roles}; }
  simple=0
  [[ $roles == *k ]] && simple=$(( n - 1 ))
  LX_STRESS_LOCK_MODE=$mode LX_STRESS_SIMPLE_TERMINAL=$simple LX_STRESS_TERMINALS=$n LX_STRESS_OPERATIONS=$operations \
    LX_STRESS_ROLES=$roles run_quietly "$build/bin/stress_tests" 'CirculationStress.TwoTerminals*' STRESS-MIX
  echo "${roles:-counters only}: $n terminals x $operations operations at lock mode $mode$([ $two_pcs = 1 ] && echo ' on two PCs'): $(( $(date +%s) - start )) s"
done
# Registration windows and lx4opacauto's import runs registering into one data folder (half the terminals
# each): no record place or number claimed twice, every registered record whole.
start=$(date +%s)
LX_REGSTRESS_TERMINALS=$terminals LX_REGSTRESS_OPERATIONS=$operations \
  run_quietly "$build/bin/registration_stress_tests" 'RegistrationStress.*' '\[  PASSED'
echo "registration windows and imports: $terminals terminals x $operations operations$([ $two_pcs = 1 ] && echo ' on two PCs'): $(( $(date +%s) - start )) s"
if [ $two_pcs = 1 ]; then
  # A PC killed while its lend holds its locks, then at random moments of its commits (eight kills): the other
  # PC's next lend after each, timed, and the totals the count check repairs.
  LX_STRESS_TWO_PCS=0 LX_STRESS_TWO_PC_KILLS=${LX_STRESS_TWO_PC_KILLS:-8} \
    run_quietly "$build/bin/stress_tests" 'TwoPcTakeover.ALendKilled*' STRESS-KILL
fi
[ $failed = 0 ] && echo "stress: PASSED" || { echo "stress: FAILED"; exit 1; }
