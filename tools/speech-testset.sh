#!/usr/bin/env bash
# Builds the recogniser's spoken test set with espeak-ng, flite (Festival too for --fifth) and sox
# into a folder (default build/speech-testset) and writes its manifest.tsv, one line a file:
#   kind<TAB>target phrase<TAB>words said<TAB>condition<TAB>split<TAB>file
#   tools/speech-testset.sh [--second | --third | --fourth | --rooms | --telephone | --fifth | --human | --words | --sixth] [OUTDIR]
# Kinds: right (the target phrase said), near (one word of it changed), missing (one word of it
# left out), foreign (another language), nonspeech (silence, coughs, music-like sound, noise);
# "target" is the phrase that is active when the file is judged ("-": any lesson phrase).
# Conditions: clean, lead (2 s of silence first), pause (a pause inside the phrase), pink20,
# white20, pink10, white10 (noise at that SNR in dB against the speech), tel (8 kHz telephone band).
# Split: dev (tuning) or held (held out of all tuning: the flite voices awb and rms, the espeak-ng
# voice en-029, and the last four phrases, whoever says them). Generated audio is never committed.
# --second: a second set for checking a change on what it was not tuned on: other phrases, other
# voices, all of it held out (near misses as learners make them, by meaning as well as by sound).
# --third: the same voices on phrases with a negation, the near miss its opposite both ways ("I
# can swim" for "I can't swim", "they aren't here" for "they are here"), all held out.
# --fourth: the first set's voices and split on other phrases whose near miss is their opposite
# (a negation dropped or added, "off" for "on"), to tune on its dev part what the third set checks.
# --rooms: the first set's phrases, voices and split in what a learner's room and microphone do and no
# other set has: reverb (a reverberant room), quiet (24 dB down: a microphone far away) and clipped
# (driven 12 dB over full scale), the right phrase, its near miss and its word left out; never tuned on.
# --telephone: the first set's phrases, voices and split through the 8 kHz telephone band (a
# headset on a narrow-band link) only: the right phrase, its near miss and its word left out, which
# the other sets say in clean speech and noise only; never tuned on.
# --fifth: the first set's phrases said by a third synthesiser, Festival (two diphone voices made of
# recorded speech, kal and ked, and the statistical voice slt), in the first set's conditions, all held out.
# --human: a recorded human voice Debian ships, alsa-utils' speaker-test words ("Front
# Left", "Rear Right", ...): each in every condition above but the lead and the pause, as the near
# miss of every phrase one word away ("front right" for "front left"), and each of its two words alone
# as the phrase with the other left out; all held out, never tuned on.
# --words: a second recorded human voice, KTuberling's English words (ktuberling-data: "ball",
# "sunglasses", "palm tree", ...), each in the human set's conditions, as the near miss of a word
# that sounds like it ("cart" for "car", "boy" for "bow", "eye" for "eyebrow"), and "star" and "tree"
# as "falling star" and "palm tree" with a word left out; and the game's words and sentences in
# five other languages by their own speakers, cognates of the English words left out; all held out.
# --sixth: what a word-study lesson is mostly made of, single words and two-word names, said by the
# first set's voices in its conditions and split (the held-out voices, and the last five words
# whoever says them): each with a word that sounds like it as its near miss ("ship" for "sheep",
# "thirty" for "thirteen"), and the names with a word left out ("ice" for "ice cream").
set -euo pipefail
second=false third=false fourth=false rooms=false telephone=false fifth=false human=false words=false sixth=false
[ "${1:-}" = --second ] && { second=true; shift; }
[ "${1:-}" = --third ] && { second=true; third=true; shift; }
[ "${1:-}" = --fourth ] && { fourth=true; shift; }
[ "${1:-}" = --rooms ] && { rooms=true; shift; }
[ "${1:-}" = --telephone ] && { telephone=true; shift; }
[ "${1:-}" = --fifth ] && { fifth=true; shift; }
[ "${1:-}" = --human ] && { human=true; shift; }
[ "${1:-}" = --words ] && { words=true; shift; }
[ "${1:-}" = --sixth ] && { sixth=true; shift; }
suffix=""  # an if, not a chain of && and ||, which fails under set -e when every flag is false
if $words; then suffix=-words; elif $sixth; then suffix=-sixth; elif $human; then suffix=-human; elif $fifth; then suffix=-fifth; elif $rooms; then suffix=-rooms; elif $telephone; then suffix=-telephone; elif $fourth; then suffix=-fourth; elif $third; then suffix=-third
elif $second; then suffix=-second; fi
out=${1:-$(cd "$(dirname "$0")/.." && pwd)/build/speech-testset$suffix}
tools=(espeak-ng flite sox)
$fifth && tools+=(text2wave)
{ $human || $words; } && tools=(sox)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "speech-testset: $tool is not installed" >&2; exit 1; }
done
mkdir -p "$out"
# Repeatable: sox seeds its noise and its dither the same way every time, so the set is the same
# on every machine.
sox() { command sox -R "$@"; }

# phrase|near miss|word left out ("-": none)
phrases=("good morning|good evening|-"
         "turn left|turn right|-"
         "thank you very much|thank you so much|thank you much"
         "where is the station|where is the hotel|where is station"
         "I would like a coffee|I would like a cookie|I would like coffee"
         "sorry I don't understand|sorry I do understand|sorry I understand"
         "the train leaves at two|the train leaves at ten|the train leaves two"
         "can you help me|can you tell me|can help me"
         "see you tomorrow|see you today|see tomorrow"
         "how much is this|how much is that|how is this"
         "what time is it|what day is it|what is it"
         "hello|yellow|-"
         "nice to meet you|nice to see you|nice meet you"
         "open the window|close the window|open window"
         "I like green tea|I like black tea|I like tea"
         "my name is john|my name is tom|my name john")
held_phrases=4
# engine:voice:speed  (espeak-ng words a minute; flite duration stretch)
dev_voices=("espeak:en-us:150" "espeak:en-gb:130" "espeak:en+f3:175" "espeak:en-gb-scotland:160"
            "flite:kal:1.0" "flite:slt:0.9")
held_voices=("flite:awb:1.0" "flite:rms:1.1" "espeak:en-029:165")
if $fifth; then
  dev_voices=()
  held_voices=("festival:kal_diphone:1.0" "festival:ked_diphone:1.0" "festival:cmu_us_slt_arctic_hts:1.0")
fi
if $fourth; then
  phrases=("I can't hear you|I can hear you|I hear you"
           "it doesn't work|it does work|it work"
           "we aren't ready|we are ready|we ready"
           "he didn't call|he did call|he call"
           "she is at home|she isn't at home|she at home"
           "you can park here|you can't park here|you park here"
           "I won't be late|I will be late|I be late"
           "turn the light on|turn the light off|turn light on"
           "they don't know him|they do know him|they know him"
           "it wasn't me|it was me|it me"
           "we haven't eaten|we have eaten|we eaten"
           "the water is hot|the water is cold|the water hot")
fi
if $sixth; then
  phrases=("cat|hat|-"
           "sheep|ship|-"
           "bed|bad|-"
           "light|night|-"
           "rice|race|-"
           "pen|pan|-"
           "fish|dish|-"
           "book|cook|-"
           "chair|cheer|-"
           "kitchen|chicken|-"
           "thirteen|thirty|-"
           "coffee|toffee|-"
           "ice cream|ice tea|ice"
           "umbrella|-|-"
           "bus stop|bus top|bus"
           "mountain|fountain|-"
           "sister|mister|-"
           "sixteen|sixty|-"
           "post office|post offices|office"
           "weather|feather|-")
  held_phrases=5
fi
if $second; then
  phrases=("the shop opens at nine|the shop opens at five|the shop opens nine"
           "I need a big room|I need a small room|I need a room"
           "it is very hot today|it is very cold today|it is hot today"
           "please sit down|please lie down|please down"
           "my brother is tall|my sister is tall|my brother tall"
           "we go home on friday|we go home on monday|we go on friday"
           "the bus is late|the bus is early|the bus late"
           "a glass of water please|a glass of milk please|a glass water please"
           "where is the kitchen|where is the bathroom|where is kitchen"
           "she has three cats|she has three hats|she has cats"
           "the door is closed|the door is open|the door closed"
           "good afternoon|good evening|-"
           "I am hungry|I am angry|I hungry"
           "the book is on the table|the book is under the table|the book on the table")
  if $third; then
    phrases=("I can't swim|I can swim|I swim"
             "it isn't cold|it is cold|it cold"
             "we didn't go there|we did go there|we go there"
             "she doesn't know|she does know|she know"
             "I don't like it|I do like it|I like it"
             "they are here|they aren't here|they here"
             "he was happy|he wasn't happy|he happy"
             "you should go now|you shouldn't go now|you go now"
             "I have seen it|I haven't seen it|I seen it"
             "we will win|we won't win|we win")
  fi
  held_phrases=${#phrases[@]}
  dev_voices=()
  held_voices=("espeak:en-gb-x-rp:155" "espeak:en-us-nyc:150" "espeak:en+f2:165" "espeak:en-gb-x-gbcwmd:140"
               "flite:kal16:1.0" "flite:slt:1.1" "flite:rms:0.95")
fi

slug() { tr -c 'a-zA-Z0-9\n' '_' <<<"$1" | tr 'A-Z' 'a-z'; }
db() { sox "$1" -n stats 2>&1 | awk '/RMS lev dB/{print $4}'; }

# A recording at 16 kHz mono 16-bit, the silence at either end trimmed.
bare16k() {  # in out [effect...]: effects before the trim (a gain, against clipping in the resampling)
  local in=$1 out=$2; shift 2
  sox -q "$in" -r 16000 -c 1 -b 16 "$out" "$@" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
}

# The bare utterance at 16 kHz mono 16-bit, no padding.
say() {  # engine voice speed text file [pause]
  local raw="$5.raw.wav" text=$4
  if [ "$1" = espeak ]; then
    if [ -n "${6:-}" ]; then  # a 400 ms pause before the last word
      text="<speak>${text% *} <break time=\"400ms\"/> ${text##* }</speak>"
      espeak-ng -m -v "$2" -s "$3" -w "$raw" "$text"
    else
      espeak-ng -v "$2" -s "$3" -w "$raw" "$text"
    fi
  elif [ "$1" = festival ]; then
    text2wave -eval "(voice_$2)" -eval "(Parameter.set 'Duration_Stretch $3)" -o "$raw" <<<"$text" >/dev/null
  else
    flite -voice "$2" --setf duration_stretch="$3" -t "$text" -o "$raw"
  fi
  bare16k "$raw" "$5"
  rm -f "$raw"
}

# The utterance under one condition, padded as a take would hear it.
render() {  # bare condition file
  local bare=$1 cond=$2 f=$3
  case $cond in
    clean|pause) sox -q "$bare" "$f" pad 0.5 0.3 ;;
    lead) sox -q "$bare" "$f" pad 2 0.3 ;;
    # A room of some 80 % of sox's largest, half damped: the tail runs on into the next sound.
    # -V1: sox warns of each clipped sample, which here are a few of the tail or the point.
    reverb) sox -q -V1 "$bare" "$f" pad 0.5 0.3 reverb 50 50 80 0 20 ;;
    quiet) sox -q "$bare" "$f" pad 0.5 0.3 gain -24 ;;
    clipped) sox -q -V1 "$bare" "$f" pad 0.5 0.3 gain -n 12 ;;
    tel) sox -q "$bare" -r 8000 "$f.8k.wav" sinc 300-3400 pad 0.5 0.3
         sox -q "$f.8k.wav" -r 16000 "$f"; rm -f "$f.8k.wav" ;;
    pink*|white*)
      local colour=${cond%%[0-9]*} snr=${cond##*[a-z]} padded="$f.pad.wav" noise="$f.noise.wav"
      sox -q "$bare" "$padded" pad 1 0.3
      local len speech
      len=$(soxi -D "$padded"); speech=$(db "$bare")
      sox -q -n -r 16000 -c 1 -b 16 "$noise" synth "$len" "${colour}noise" vol 0.1
      local gain
      gain=$(awk -v s="$speech" -v n="$(db "$noise")" -v r="$snr" 'BEGIN{printf "%.2f", s - r - n}')
      sox -q "$noise" "$noise.g.wav" gain "$gain"
      sox -q -m -v 1 "$padded" -v 1 "$noise.g.wav" "$f"
      rm -f "$padded" "$noise" "$noise.g.wav" ;;
  esac
}

voice_part() {  # voice split
  local voice_id=$1 split=$2 engine voice speed
  IFS=: read -r engine voice speed <<<"$voice_id"
  local tag; tag=$(slug "$engine-$voice")
  local n=0
  for entry in "${phrases[@]}"; do
    n=$((n + 1))
    local phrase near missing s=$split
    IFS='|' read -r phrase near missing <<<"$entry"
    [ "$n" -gt $(( ${#phrases[@]} - held_phrases )) ] && s=held
    local base="$out/$tag-$(slug "$phrase")"
    [ -s "$base.bare.wav" ] || say "$engine" "$voice" "$speed" "$phrase" "$base.bare.wav"
    local conds=(clean pink20 white20 pink10 white10 tel) said_conds=(clean pink20)
    [ "$tag" = espeak_en_us ] && conds+=(lead)
    [ "$engine" = espeak ] && [[ $phrase == *" "* ]] && conds+=(pause)
    $rooms && conds=(reverb quiet clipped) said_conds=(reverb quiet clipped)
    $telephone && conds=(tel) said_conds=(tel)
    for c in "${conds[@]}"; do
      local f="$base-$c.wav"
      if [ ! -s "$f" ]; then
        if [ "$c" = pause ]; then
          say "$engine" "$voice" "$speed" "$phrase" "$base.pause.wav" pause
          render "$base.pause.wav" clean "$f"; rm -f "$base.pause.wav"
        else
          render "$base.bare.wav" "$c" "$f"
        fi
      fi
      printf 'right\t%s\t%s\t%s\t%s\t%s\n' "$phrase" "$phrase" "$c" "$s" "$f"
    done
    for kind in near missing; do
      local said=$near; [ "$kind" = missing ] && said=$missing
      [ "$said" = - ] && continue
      local b="$out/$tag-$kind-$(slug "$said")"
      [ -s "$b.bare.wav" ] || say "$engine" "$voice" "$speed" "$said" "$b.bare.wav"
      for c in "${said_conds[@]}"; do
        [ -s "$b-$c.wav" ] || render "$b.bare.wav" "$c" "$b-$c.wav"
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$kind" "$phrase" "$said" "$c" "$s" "$b-$c.wav"
      done
    done
  done
}

# The recorded sets (--human, --words): each right phrase in every condition but the lead and the
# pause, and what is said in its place clean, at pink 20 dB and in the room.
recorded_said_conds=(clean pink20 reverb)
right_recorded() {  # base phrase: base.bare.wav rendered as base-CONDITION.wav, its manifest lines
  local c
  for c in clean pink20 white20 pink10 white10 tel reverb quiet clipped; do
    [ -s "$1-$c.wav" ] || render "$1.bare.wav" "$c" "$1-$c.wav"
    printf 'right\t%s\t%s\t%s\theld\t%s\n' "$2" "$2" "$c" "$1-$c.wav"
  done
}

if $human; then
  recordings=/usr/share/sounds/alsa
  names=(Front_Center Front_Left Front_Right Rear_Center Rear_Left Rear_Right Side_Left Side_Right)
  for name in "${names[@]}" Noise; do
    [ -s "$recordings/$name.wav" ] || { echo "speech-testset: $recordings/$name.wav is missing (alsa-utils)" >&2; exit 1; }
  done
  phrase_of() { tr '_A-Z' ' a-z' <<<"$1"; }
  {
    for name in "${names[@]}"; do
      phrase=$(phrase_of "$name"); base="$out/human-$(slug "$phrase")"
      [ -s "$base.bare.wav" ] || bare16k "$recordings/$name.wav" "$base.bare.wav"
      right_recorded "$base" "$phrase"
    done
    # Each word alone, a word left out: the recordings pause between their two words.
    for name in "${names[@]}"; do
      phrase=$(phrase_of "$name"); base="$out/human-$(slug "$phrase")"
      rm -f "$base.piece"-*.wav
      sox -q "$base.bare.wav" "$base.piece-.wav" silence 1 0.02 0.5% 1 0.08 0.5% : newfile : restart
      first="$base.piece-001.wav" second="$base.piece-002.wav"
      # Two words of 0.2 s or more, or no words left out for this one.
      if [ -s "$second" ] && awk -v a="$(soxi -D "$first")" -v b="$(soxi -D "$second")" 'BEGIN{exit !(a >= 0.2 && b >= 0.2)}'; then
        for part in "$first:${phrase% *}" "$second:${phrase#* }"; do
          piece=${part%%:*} said=${part#*:} b="$out/human-missing-$(slug "$said")-of-$(slug "$phrase")"
          for c in "${recorded_said_conds[@]}"; do
            [ -s "$b-$c.wav" ] || render "$piece" "$c" "$b-$c.wav"
            printf 'missing\t%s\t%s\t%s\theld\t%s\n' "$phrase" "$said" "$c" "$b-$c.wav"
          done
        done
      fi
      rm -f "$base.piece"-*.wav
    done
    # Said to each phrase: the others with one word the same ("front right", "rear left" for "front left").
    for target in "${names[@]}"; do
      for said in "${names[@]}"; do
        t=$(phrase_of "$target") w=$(phrase_of "$said")
        [ "$t" != "$w" ] && { [ "${t% *}" = "${w% *}" ] || [ "${t#* }" = "${w#* }" ]; } || continue
        for c in "${recorded_said_conds[@]}"; do
          printf 'near\t%s\t%s\t%s\theld\t%s\n' "$t" "$w" "$c" "$out/human-$(slug "$w")-$c.wav"
        done
      done
    done
    f="$out/nonspeech-alsa-noise.wav"
    [ -s "$f" ] || sox -q "$recordings/Noise.wav" -r 16000 -c 1 -b 16 "$f"
    printf 'nonspeech\t-\t-\talsa-noise\theld\t%s\n' "$f"
  } >"$out/manifest.tsv"
  echo "speech-testset: $(wc -l <"$out/manifest.tsv") files in $out"
  exit 0
fi

if $words; then
  recordings=/usr/share/ktuberling/sounds
  [ -s "$recordings/en/ball.ogg" ] || { echo "speech-testset: $recordings/en is missing (ktuberling-data)" >&2; exit 1; }
  # The word a file says: its name without the game's theme, in the dictionary's spelling.
  word_of() {
    local w=${1#egypt_}; w=${w#tv_}; w=${w#moon_}; w=${w#pizzeria_}
    case $w in
      palmtree) w="palm tree" ;; fallingstar) w="falling star" ;; moonwalker) w="moon walker" ;;
      sphynx) w=sphinx ;; broccolli|brocolli) w=broccoli ;;
    esac
    echo "$w"
  }
  wav_of() { echo "$out/words-$(slug "$1")-$2.wav"; }
  # said|target: a word that sounds like the target, said for it.
  near=("cart|car" "car|cart" "woman|man" "man|woman" "boy|bow" "bow|boy" "hat|hair" "hair|hat"
        "ear|earring" "earring|ear" "eye|eyebrow" "eyebrow|eye" "pepper|pepperoni" "pepperoni|pepper")
  missing=("star|falling star" "tree|palm tree")
  {
    for f in "$recordings"/en/*.ogg; do
      word=$(word_of "$(basename "$f" .ogg)") base="$out/words-$(slug "$word")"
      # The game's recordings peak at full scale.
      [ -s "$base.bare.wav" ] || bare16k "$f" "$base.bare.wav" gain -n -3
      right_recorded "$base" "$word"
    done
    for kind in near missing; do
      if [ $kind = near ]; then pairs=("${near[@]}"); else pairs=("${missing[@]}"); fi
      for pair in "${pairs[@]}"; do
        said=${pair%%|*} target=${pair#*|}
        for c in "${recorded_said_conds[@]}"; do
          printf '%s\t%s\t%s\t%s\theld\t%s\n' $kind "$target" "$said" "$c" "$(wav_of "$said" "$c")"
        done
      done
    done
    # Other languages, each its own speaker: words with no English look-alike, and sentences.
    foreign=(es/anteojos es/bigote es/boca es/ceja es/gafasdesol es/lazo es/nariz es/ojo es/oreja es/pelo
             es/pendiente es/sombrero
             it/baffi it/bocca it/capelli it/cappello it/cravatta it/naso it/occhiali it/occhio it/orecchino
             it/orecchio it/sopracciglio
             fi/aurinkolasit fi/korva fi/korvakoru fi/kulmakarva fi/nena fi/rusetti fi/silma fi/silmalasit fi/suu
             fi/viikset
             fr/bouche fr/chapeau fr/cheveux fr/cravate fr/nez fr/oeil fr/oreille fr/sourcil fr/noeud-papillon
             fr/robin_j-ai-une-idee fr/robin_je-suis-malade fr/robin_je-me-fache fr/robin_je-dors
             fr/robin_j-examine fr/robin_j-aime
             ru/bow ru/coat ru/ear ru/eye ru/eyebrow ru/flower ru/hair ru/hat ru/mouth ru/shoe ru/skirt ru/tie)
    for entry in "${foreign[@]}"; do
      lang=${entry%%/*} name=${entry#*/} src=""
      for ext in ogg wav; do [ -s "$recordings/$entry.$ext" ] && src="$recordings/$entry.$ext"; done
      [ -n "$src" ] || { echo "speech-testset: $recordings/$entry is missing" >&2; exit 1; }
      f="$out/words$lang-$(slug "$name").wav"
      if [ ! -s "$f" ]; then bare16k "$src" "$f.bare.wav" gain -n -3; render "$f.bare.wav" clean "$f"; rm -f "$f.bare.wav"; fi
      printf 'foreign\t-\t%s (%s)\tclean\theld\t%s\n' "$name" "$lang" "$f"
    done
  } >"$out/manifest.tsv"
  echo "speech-testset: $(wc -l <"$out/manifest.tsv") files in $out"
  exit 0
fi

parts=()
for v in ${dev_voices[@]+"${dev_voices[@]}"}; do parts+=("$v dev"); done
for v in "${held_voices[@]}"; do parts+=("$v held"); done
i=0
for p in "${parts[@]}"; do
  i=$((i + 1))
  # shellcheck disable=SC2086
  voice_part $p >"$out/part-$i.tsv" &
  while [ "$(jobs -rp | wc -l)" -ge "${TERMIX_JOBS:-6}" ]; do sleep 0.2; done
done
wait

# Other languages, said to a lesson phrase.
$rooms || $telephone || {
  foreign=("de|Guten Morgen, wie geht es dir?" "de|Ich verstehe das nicht" "es|Donde esta la estacion"
           "es|Muchas gracias por todo" "fr|Je voudrais un cafe" "fr|Bonjour madame")
  for entry in "${foreign[@]}"; do
    IFS='|' read -r lang text <<<"$entry"
    f="$out/foreign-$lang-$(slug "$text").wav"
    if [ ! -s "$f" ]; then say espeak "$lang" 150 "$text" "$f.bare.wav"; render "$f.bare.wav" clean "$f"; rm -f "$f.bare.wav"; fi
    printf 'foreign\t-\t%s\tclean\tdev\t%s\n' "$text" "$f"
  done
  synth() {  # name sox-synth-arguments...
    local f="$out/nonspeech-$1.wav"; shift
    [ -s "$f" ] || sox -q -n -r 16000 -c 1 -b 16 "$f" "$@"
    printf 'nonspeech\t-\t-\t%s\tdev\t%s\n' "${f##*/nonspeech-}" "$f"
  }
  synth silence-digital trim 0 3
  synth silence-room synth 3 brownnoise vol 0.003
  for colour in white pink brown; do
    synth "$colour-loud" synth 1.5 ${colour}noise vol 0.3 pad 0.5 0.3
    synth "$colour-soft" synth 1.5 ${colour}noise vol 0.05 pad 0.5 0.3
  done
  synth burst synth 0.15 whitenoise vol 0.5 pad 0.5 0.5
  synth hum synth 2 sine 100 vol 0.3 pad 0.5 0.3
  synth tones synth 0.3 sine 440 : synth 0.3 sine 660 : synth 0.3 sine 880 pad 0.5 0.3
  synth cough synth 0.18 pinknoise fade q 0.01 0.18 0.12 bandpass 900 700 vol 2 pad 0.5 0.2 : \
        synth 0.22 pinknoise fade q 0.01 0.22 0.15 bandpass 700 600 vol 2 pad 0 0.4
  synth music synth 0.4 pluck C4 : synth 0.4 pluck E4 : synth 0.4 pluck G4 : synth 0.8 pluck C5 pad 0.5 0.3
  synth organ synth 2 sine 220 tremolo 5 60 vol 0.3 pad 0.5 0.3
} >"$out/part-rest.tsv"
cat "$out"/part-*.tsv >"$out/manifest.tsv"
rm -f "$out"/part-*.tsv
echo "speech-testset: $(wc -l <"$out/manifest.tsv") files in $out"
