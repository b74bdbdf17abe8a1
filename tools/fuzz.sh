#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given number of seconds (default 30) on a copy of its seed corpus,
# with tests/fuzz/<name>.dict when there is one. All targets build in one full folder (the
# targets of tests/fuzz/qt/ need Qt); TERMIX_FUZZ_CORE_ONLY=1, or a full build that does not
# configure, builds only the core targets in a core-only folder. A crash, leak, hang (10 s) or
# sanitizer report fails the run; the input that caused it is kept as <build>/fuzz_<name>-crash-...
# (or -leak-, -timeout-).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
jobs=${TERMIX_JOBS:-$(nproc)}
"$root/tools/deps.sh" --dev
core=${TERMIX_FUZZ_BUILD_DIR:-$root/build-fuzz}
qt=${TERMIX_FUZZ_QT_BUILD_DIR:-$root/build-fuzz-qt}

targets_in() { (cd "$1" && ls fuzz_*.cpp 2>/dev/null | sed 's/\.cpp$//'); }

runs=()
build_core_only() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$core" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTERMIX_CORE_ONLY=ON -DTERMIX_FUZZ=ON >/dev/null
  cmake --build "$core" -j "$jobs" --target $(targets_in "$root/tests/fuzz")
  for name in $(targets_in "$root/tests/fuzz"); do runs+=("$core/tests/fuzz/$name"); done
}

if [[ "${TERMIX_FUZZ_CORE_ONLY:-0}" == 1 ]]; then
  build_core_only
elif ! CC=clang CXX=clang++ cmake -S "$root" -B "$qt" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
       -DTERMIX_FUZZ=ON >/dev/null; then
  echo "== the full fuzz build does not configure: only the core targets run"
  status_configure=1
  build_core_only
else
  # One full build for all targets, so the core is compiled once. Only the Qt targets whose parser
  # library exists are defined (see tests/fuzz/CMakeLists.txt).
  known=$(cmake --build "$qt" --target help | sed -n 's/^\(fuzz_[a-z_0-9]*\):.*/\1/p')
  wanted=($(targets_in "$root/tests/fuzz"))
  for name in $(targets_in "$root/tests/fuzz/qt"); do
    if grep -qx "$name" <<<"$known"; then wanted+=("$name"); else echo "== $name skipped: its library is not built yet"; fi
  done
  cmake --build "$qt" -j "$jobs" --target "${wanted[@]}"
  for name in "${wanted[@]}"; do runs+=("$qt/tests/fuzz/$name"); done
fi

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen
status=${status_configure:-0}
for exe in "${runs[@]}"; do
  name=$(basename "$exe")
  target=${name#fuzz_}
  build=$(dirname "$(dirname "$(dirname "$exe")")")
  corpus="$root/tests/fuzz/corpus/$target"
  work=$(mktemp -d)
  [[ -d "$corpus" ]] && cp -r "$corpus/." "$work/"
  extra=()
  [[ -f "$root/tests/fuzz/$target.dict" ]] && extra+=(-dict="$root/tests/fuzz/$target.dict")
  echo "== $name for ${seconds}s"
  if ! "$exe" "$work" "${extra[@]}" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/$name-" >"$build/$name.log" 2>&1; then
    echo "FAILED: $name (see $build/$name.log)"; grep -v '^INFO\|^#' "$build/$name.log" | tail -40; status=1
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+ +DONE' "$build/$name.log" | tail -2 | tr '\n' ' '; echo
  fi
  rm -rf "$work"
done
exit $status
