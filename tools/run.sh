#!/usr/bin/env bash
# Installs what is missing, builds Termix and opens the sample lesson (or the lesson given).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
build=${TERMIX_BUILD_DIR:-$root/build}
"$root/tools/build.sh"
lesson=${1:-$root/lessons/sample}
program="$build/apps/termix/termix"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program" run "$lesson"
fi
# No display: open the lesson on a virtual screen and keep a screenshot of it.
shot="$build/termix-screenshot.png"
TERMIX_AUDIO=${TERMIX_AUDIO:-null} xvfb-run -a -s "-screen 0 1280x800x24" \
  "$program" run "$lesson" --screenshot "$shot" --quit
echo "No display found: Termix ran on a virtual screen; screenshot in $shot"
