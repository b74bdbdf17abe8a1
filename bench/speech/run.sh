#!/usr/bin/env bash
# Builds the spoken test set and runs the recogniser benchmark on it (Release build), then, when
# pocketsphinx_continuous is installed, the same lesson grammar through it for comparison.
#   bench/speech/run.sh [BUILD_DIR] [--thresholds 1,2,3]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-release}
shift || true
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
ninja -C "$build" bench_speech_accuracy >/dev/null
set_dir="$build/speech-testset"
"$root/tools/speech-testset.sh" "$set_dir"
"$build/bench/speech/bench_speech_accuracy" "$set_dir/manifest.tsv" "$@"

if command -v pocketsphinx_continuous >/dev/null; then
  model=/usr/share/pocketsphinx/model/en-us
  grammar="$set_dir/lesson.jsgf"
  { echo "#JSGF V1.0;"; echo "grammar lesson;"; printf 'public <phrase> = '
    cut -f1,2 "$set_dir/manifest.tsv" | awk -F'\t' '$1=="lesson"{print tolower($2)}' | sort -u |
      paste -sd'|' | sed 's/|/ | /g'; echo ";"; } >"$grammar"
  total=0; accepted=0; other=0; forced=0
  start=$(date +%s.%N)
  while IFS=$'\t' read -r kind phrase file; do
    hyp=$(pocketsphinx_continuous -hmm "$model/en-us" -dict "$model/cmudict-en-us.dict" -jsgf "$grammar" \
          -infile "$file" -logfn /dev/null 2>/dev/null | tr -d '\n' | tr 'A-Z' 'a-z')
    if [ "$kind" = lesson ]; then
      total=$((total + 1)); [ "$hyp" = "$(tr 'A-Z' 'a-z' <<<"$phrase")" ] && accepted=$((accepted + 1))
    else
      other=$((other + 1)); [ -n "$hyp" ] && forced=$((forced + 1))
    fi
  done <"$set_dir/manifest.tsv"
  end=$(date +%s.%N)
  echo
  echo "pocketsphinx_continuous -infile, lesson JSGF grammar (no rejection), same files:"
  echo "  spoken phrase accepted: $accepted/$total; anything else given a phrase: $forced/$other"
  echo "  wall time: $(echo "$end - $start" | bc) s (one process per file, model loaded each time)"
fi
