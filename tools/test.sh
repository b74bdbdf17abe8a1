#!/usr/bin/env bash
# Installs what is missing, builds Termix and runs every test (warnings are errors).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
build=${TERMIX_BUILD_DIR:-$root/build}
"$root/tools/build.sh" -DTERMIX_WERROR=ON
# Tests never need a display or a sound card.
export QT_QPA_PLATFORM=offscreen
export TERMIX_AUDIO=${TERMIX_AUDIO:-null:instant}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export XDG_DATA_HOME=${XDG_DATA_HOME:-$(mktemp -d)}
ctest --test-dir "$build" --output-on-failure -j "${TERMIX_JOBS:-$(nproc)}" --timeout 300
