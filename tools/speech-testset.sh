#!/usr/bin/env bash
# Builds the recogniser's spoken test set with espeak-ng and sox into a folder (default
# build/speech-testset) and writes its manifest.tsv ("kind<TAB>phrase<TAB>file").
#   tools/speech-testset.sh [OUTDIR]
# Kinds: lesson (the sample lesson's kind of phrases), other (other phrases, some close to the
# lesson's, single words among them), word, silence, noise. Generated audio is never committed.
set -euo pipefail
out=${1:-$(cd "$(dirname "$0")/.." && pwd)/build/speech-testset}
for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "speech-testset: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out"
manifest="$out/manifest.tsv"
: >"$manifest"

lesson=("good morning" "thank you very much" "where is the station" "how much is this" "excuse me"
        "I would like a coffee" "see you tomorrow" "what time is it" "nice to meet you" "can you help me"
        "I don't understand" "where is the bathroom" "hello" "thanks" "sorry" "goodbye")
other=("good evening" "thank you" "where is the hotel" "how old are you" "I would like some tea"
       "see you later" "what is your name" "the weather is nice today" "open the window please"
       "I like to read books" "my brother lives in London" "it is raining again" "yellow" "thank"
       "sorry I am late")
words=("yes" "no" "station" "coffee" "tomorrow" "water" "please" "morning")
voices=(en-us en-gb en+f3)
speeds=(130 160 190)

# Half a second of silence before the speech, a little after it, 16 kHz mono 16-bit.
speak() {  # voice speed text file
  local raw="$4.raw.wav"
  espeak-ng -v "$1" -s "$2" -w "$raw" "$3"
  sox -q "$raw" -r 16000 -c 1 -b 16 "$4" pad 0.5 0.3
  rm -f "$raw"
}
slug() { tr -c 'a-zA-Z0-9\n' '_' <<<"$1" | tr 'A-Z' 'a-z'; }

for voice in "${voices[@]}"; do
  for speed in "${speeds[@]}"; do
    for p in "${lesson[@]}"; do
      f="$out/lesson-$(slug "$p")-$(slug "$voice")-$speed.wav"
      [ -s "$f" ] || speak "$voice" "$speed" "$p" "$f"
      printf 'lesson\t%s\t%s\n' "$p" "$f" >>"$manifest"
    done
    for p in "${other[@]}"; do
      f="$out/other-$(slug "$p")-$(slug "$voice")-$speed.wav"
      [ -s "$f" ] || speak "$voice" "$speed" "$p" "$f"
      printf 'other\t%s\t%s\n' "$p" "$f" >>"$manifest"
    done
  done
  for w in "${words[@]}"; do
    f="$out/word-$w-$(slug "$voice").wav"
    [ -s "$f" ] || speak "$voice" 160 "$w" "$f"
    printf 'word\t%s\t%s\n' "$w" "$f" >>"$manifest"
  done
done

synth() {  # name sox-synth-arguments...
  local f="$out/$1.wav"; shift
  [ -s "$f" ] || sox -q -n -r 16000 -c 1 -b 16 "$f" "$@"
  printf '%s\t-\t%s\n' "${f##*/}" "$f" | sed 's/^\(silence\|noise\)[^\t]*/\1/' >>"$manifest"
}
synth silence-digital trim 0 3
synth silence-room synth 3 brownnoise vol 0.003
for colour in white pink brown; do
  synth "noise-$colour-loud" synth 1.5 ${colour}noise vol 0.3 pad 0.5 0.3
  synth "noise-$colour-soft" synth 1.5 ${colour}noise vol 0.05 pad 0.5 0.3
done
synth noise-burst synth 0.15 whitenoise vol 0.5 pad 0.5 0.5
synth noise-hum synth 2 sine 100 vol 0.3 pad 0.5 0.3
synth noise-tones synth 0.3 sine 440 : synth 0.3 sine 660 : synth 0.3 sine 880 pad 0.5 0.3
echo "speech-testset: $(wc -l <"$manifest") files in $out"
