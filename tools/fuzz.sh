#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given number of seconds (default 30) on its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
"$root/tools/deps.sh" --dev
build=${TERMIX_FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTERMIX_CORE_ONLY=ON -DTERMIX_FUZZ=ON >/dev/null
cmake --build "$build" -j "${TERMIX_JOBS:-$(nproc)}" --target $(cd "$root/tests/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for src in "$root"/tests/fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  target=${name#fuzz_}
  corpus="$root/tests/fuzz/corpus/$target"
  work=$(mktemp -d)
  [[ -d "$corpus" ]] && cp -r "$corpus/." "$work/"
  dict=()
  [[ -f "$root/tests/fuzz/$target.dict" ]] && dict=(-dict="$root/tests/fuzz/$target.dict")
  echo "== $name for ${seconds}s"
  if ! "$build/tests/fuzz/$name" "$work" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$build/$name-" 2>"$build/$name.log"; then
    echo "FAILED: $name (see $build/$name.log)"; tail -40 "$build/$name.log"; status=1
  fi
  rm -rf "$work"
done
exit $status
