#!/usr/bin/env bash
# Builds the spoken test set and runs the recogniser benchmark on it (Release build), with the
# bare decoder on the same files in the same run.
#   bench/speech/run.sh [BUILD_DIR] [--all-sets] [--threshold N] [--scores FILE] [--verbose]
# --all-sets: every set of tools/speech-testset.sh in turn (the first, --second ... --fifth,
# --rooms, --telephone, --human, --words, --sixth), each set's table under its name and each take's scores in BUILD_DIR/speech-scores-SET.tsv,
# the sets side by side (TERMIX_JOBS jobs each, default 3), as a change is measured.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-release
# The build folder is optional: an option first ("--threshold 3") goes to the benchmark.
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then build=$1; shift; fi
all=false
if [ "${1:-}" = --all-sets ]; then all=true; shift; fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
ninja -C "$build" bench_speech_accuracy >/dev/null
bench=$build/bench/speech/bench_speech_accuracy
if ! $all; then
  set_dir="$build/speech-testset"
  "$root/tools/speech-testset.sh" "$set_dir"
  "$bench" "$set_dir/manifest.tsv" --jobs "${TERMIX_JOBS:-4}" "$@"
  exit 0
fi
sets=(first second third fourth fifth rooms telephone human words sixth)
for name in "${sets[@]}"; do
  flag=--$name; [ "$name" = first ] && flag=""
  "$root/tools/speech-testset.sh" $flag "$build/speech-testset-$name" >/dev/null 2>&1 || {
    echo "run.sh: the $name set could not be built" >&2; exit 1; }
done
pids=()
for name in "${sets[@]}"; do
  "$bench" "$build/speech-testset-$name/manifest.tsv" --jobs "${TERMIX_JOBS:-3}" \
    --scores "$build/speech-scores-$name.tsv" "$@" >"$build/speech-$name.txt" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for name in "${sets[@]}"; do
  echo "== the $name set"
  cat "$build/speech-$name.txt"
  echo
done
exit $failed
