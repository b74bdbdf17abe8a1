#!/usr/bin/env bash
# Installs the Debian packages Termix needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev qt6-multimedia-dev libqt6svg6 qt6-qpa-plugins libfontconfig-dev
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us
  libsndfile1-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  wamerican miscfiles wordnet-base espeak-ng flite sox xvfb xauth poppler-utils pulseaudio pulseaudio-utils
  festival festvox-kallpc16k festvox-kdlpc16k festvox-us-slt-hts  # the speech test sets' third synthesiser
  alsa-utils  # its speaker-test recordings: a human voice for the speech test sets
  ktuberling-data  # its spoken words, English and five other languages: another human voice
  fonts-dejavu-core fonts-liberation2 fonts-droid-fallback
)
if [[ "${1:-}" == "--dev" ]]; then
  packages+=(clang libclang-rt-14-dev xdotool hyperfine)  # xdotool, hyperfine: bench/run-all.sh
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
