#!/usr/bin/env bash
# Builds the spoken test set and runs the recogniser benchmark on it (Release build), with the
# bare decoder on the same files in the same run.
#   bench/speech/run.sh [BUILD_DIR] [--threshold N] [--scores FILE] [--verbose]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-release
# The build folder is optional: an option first ("--threshold 3") goes to the benchmark.
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then build=$1; shift; fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
ninja -C "$build" bench_speech_accuracy >/dev/null
set_dir="$build/speech-testset"
"$root/tools/speech-testset.sh" "$set_dir"
"$build/bench/speech/bench_speech_accuracy" "$set_dir/manifest.tsv" --jobs "${TERMIX_JOBS:-4}" "$@"
