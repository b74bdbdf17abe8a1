#!/usr/bin/env bash
# Soak run: seeded scripts of learner actions through `termix play` (1,000 and 10,000 actions),
# the window-enabled check on their traces, and a short run under valgrind for leaks.
#   tools/soak.sh [--actions N,M] [--valgrind-actions K] [--seed S]
# Builds in $TERMIX_BUILD_DIR (default build-bench, Release); results in $BUILD/soak/summary.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TERMIX_BUILD_DIR:-$root/build-bench}
lengths=1000,10000
vg_actions=200
seed=1
while [ $# -gt 0 ]; do
  case $1 in
    --actions) lengths=$2; shift 2 ;;
    --valgrind-actions) vg_actions=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) echo "usage: $0 [--actions N,M] [--valgrind-actions K] [--seed S]" >&2; exit 2 ;;
  esac
done
if [ ! -x "$build/apps/termix/termix" ] || [ "${TERMIX_SOAK_BUILD:-1}" = 1 ]; then
  TERMIX_BUILD_DIR=$build TERMIX_BUILD_TYPE=${TERMIX_BUILD_TYPE:-Release} TERMIX_JOBS=${TERMIX_JOBS:-8} \
    "$root/tools/build.sh" >/dev/null
fi
termix=$build/apps/termix/termix
lesson=$root/lessons/sample
out=${TERMIX_SOAK_OUT:-$build/soak}
mkdir -p "$out"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export TERMIX_AUDIO=${TERMIX_AUDIO:-null:instant}
export TERMIX_PRINT_TO=$out/print.pdf

# The number of links the sample lesson's list has: the highest link identifier it is given.
printf 'init\nstartup\nshow\nshutdown\n' >"$out/probe.script"
"$termix" play "$lesson" --script "$out/probe.script" --trace "$out/probe.jsonl" --trace-controls 2>/dev/null
links=$(python3 -c '
import json, sys
ids = [json.loads(l)["args"][3] for l in open(sys.argv[1]) if "\"AddLink\"" in l]
print(max(ids))' "$out/probe.jsonl")
echo "sample lesson: $links links"

run() {  # NAME ACTIONS [WRAPPER...]
  local name=$1 n=$2; shift 2
  local dir=$out/$name
  python3 "$root/tests/soak/make_script.py" "$dir" --actions "$n" --links "$links" --seed "$seed"
  echo "== $name: $n actions${*:+ under $1}"
  local rc=0
  python3 "$root/tests/soak/run_soak.py" "$termix" "$lesson" "$dir/soak.script" "$dir/trace.jsonl" \
    "$dir/run.json" ${1:+-- "$@"} || rc=$?
  python3 "$root/tests/soak/check_trace.py" "$dir/trace.jsonl" --expect "$n" >"$dir/check.json" || rc=$?
  cat "$dir/check.json"
  return $rc
}

status=0
IFS=, read -ra ns <<<"$lengths"
names=()
for n in "${ns[@]}"; do
  run "run-$n" "$n" || status=1
  names+=("run-$n")
done
if [ "$vg_actions" -gt 0 ]; then
  # The engines are freed at exit only on request: valgrind would list them as still reachable.
  TERMIX_FREE_AT_EXIT=1 run valgrind "$vg_actions" valgrind --leak-check=full --num-callers=30 --error-limit=no \
    --suppressions="$root/tests/soak/qt.supp" --log-file="$out/valgrind/valgrind.log" || status=1
  grep -E "definitely lost|indirectly lost|possibly lost|still reachable|suppressed:|ERROR SUMMARY" \
    "$out/valgrind/valgrind.log" | sed 's/^==[0-9]*== *//'
  names+=(valgrind)
fi
python3 "$root/tests/soak/summarise.py" "$out" "${names[@]}" >"$out/summary.json"
echo "summary: $out/summary.json"
exit $status
