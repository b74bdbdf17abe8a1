#!/usr/bin/env bash
# One command for every figure: Release build, Google benchmarks, whole-process timings, the soak
# run, and docs/performance.md written from their results.
#   bench/run-all.sh          (needs the packages of tools/deps.sh --dev: xdotool, hyperfine)
# TERMIX_BENCH_SPEECH=0 skips the recogniser benchmark; TERMIX_BENCH_SOAK=0 the soak run, and
# TERMIX_BENCH_SOAK=keep reports the last soak results (build-bench/soak*/summary.json) without running it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TERMIX_BUILD_DIR:-$root/build-bench}
perf=$build/perf
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

echo "== build ($build, Release)"
TERMIX_BUILD_DIR=$build TERMIX_BUILD_TYPE=Release TERMIX_JOBS=${TERMIX_JOBS:-8} "$root/tools/build.sh" >/dev/null
mkdir -p "$perf"
rm -f "$perf"/bench_*.json

echo "== benchmarks"
for exe in $(find "$build/bench" -type f -name 'bench_*' -executable | sort); do
  name=$(basename "$exe")
  [ "$name" = bench_speech_accuracy ] && continue  # needs its spoken test set: run.sh below
  echo "   $name"
  "$exe" --benchmark_min_time=0.5 --benchmark_out="$perf/$name.json" --benchmark_out_format=json >/dev/null
done
if [ "${TERMIX_BENCH_SPEECH:-1}" = 1 ]; then
  echo "== recogniser benchmark"
  "$root/bench/speech/run.sh" "$build" >"$perf/speech.txt" 2>&1
else
  rm -f "$perf/speech.txt"
fi

echo "== whole-process timings"
termix=$build/apps/termix/termix
python3 "$root/bench/make_big_lesson.py" "$root/lessons/sample" "$build/big-lesson"
"$termix" check "$build/big-lesson" >/dev/null  # the generated lesson must be clean
python3 "$root/bench/timings.py" check "$termix" "$root/lessons/sample" "$build/big-lesson" "$perf/check.json" 20
xvfb-run -a python3 "$root/bench/timings.py" window "$termix" "$root/lessons/sample" "$perf/window.json" 7

echo "== start-up, pointer and sound beside plain Qt and paplay"
python3 "$root/bench/make_big_lesson.py" "$root/lessons/sample" "$build/one-lesson" 1 >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$root/bench/startup.py" "$build" "$root/lessons/sample" \
  "$build/big-lesson" "$build/one-lesson" "$perf/startup.json" 15
QT_QPA_PLATFORM=offscreen "$root/bench/startup/pulse_server.sh" "$build/bench/startup/click_to_sound" 30 \
  >"$perf/sound.json"
"$root/bench/startup/pulse_server.sh" xvfb-run -a -s "-screen 0 1280x1024x24" python3 \
  "$root/bench/startup/click_sound.py" "$termix" "$root/lessons/sample" "$perf/click.json" 20

soak=()
if [ "${TERMIX_BENCH_SOAK:-1}" = 1 ]; then
  echo "== soak run"
  TERMIX_SOAK_BUILD=0 TERMIX_BUILD_DIR=$build "$root/tools/soak.sh"
  soak=("$build/soak/summary.json")
elif [ "${TERMIX_BENCH_SOAK}" = keep ]; then
  soak=("$build"/soak*/summary.json)
fi
python3 "$root/bench/report.py" "$perf" "${soak[@]}" >"$root/docs/performance.md"
echo "wrote docs/performance.md"
