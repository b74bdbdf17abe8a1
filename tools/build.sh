#!/usr/bin/env bash
# Configures and builds Termix out of tree in build/ (or $TERMIX_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TERMIX_BUILD_DIR:-$root/build}
type=${TERMIX_BUILD_TYPE:-RelWithDebInfo}
jobs=${TERMIX_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
