#!/usr/bin/env bash
# Renders the voice lines of lines.tsv with espeak-ng, shapes them with sox and writes
# content/audio/voice/<name>.ogg (mono, 22050 Hz). Synthesised speech depends on the installed
# espeak-ng, so the results are made once and committed; run this again after editing
# lines.tsv, then regenerate the manifest with sfxgen.
#
#   bash tools/voice/make_voice.sh [NAME...]     # all lines, or only the named ones
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/content/audio/voice"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

wanted=" $* "
count=0
while IFS=$'\t' read -r name speaker text role; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    [[ $# -gt 0 && "$wanted" != *" $name "* ]] && continue
    case "$speaker" in
    announcer) # deep, slow, a touch of room
        voice=en-us+m3; speed=130; pitch=28
        fx=(highpass 80 lowpass 7500 bass +4 compand 0.01,0.25 -70,-70,-40,-20,-20,-10,0,-5 -6 -90 0.02
            reverb 12 50 40 gain -n -2) ;;
    soldier) # a team mate on the radio: band-limited and a little driven
        voice=en-gb-x-rp+m1; speed=175; pitch=42
        fx=(highpass 320 lowpass 3300 overdrive 8 10 compand 0.005,0.1 -70,-70,-35,-15,0,-5 -6 -90 0.01
            gain -n -2) ;;
    grunt) # pain and death: slow, low, breathy
        voice=en-us+m7; speed=95; pitch=15
        fx=(pitch -250 highpass 100 lowpass 5000 overdrive 4 compand 0.01,0.2 -70,-70,-30,-12,0,-4 -6 -90 0.01
            gain -n -2) ;;
    civilian)
        voice=en-us+m5; speed=185; pitch=60
        fx=(highpass 120 lowpass 7000 compand 0.01,0.2 -70,-70,-30,-15,0,-6 -6 -90 0.01 gain -n -2) ;;
    *) echo "lines.tsv: $name: unknown speaker '$speaker'" >&2; exit 1 ;;
    esac
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$tmp/raw.wav" -- "$text"
    # Trim the silence espeak leaves around the words, shape, then keep a short tail.
    sox "$tmp/raw.wav" -r 22050 -c 1 -C 0 "$out/$name.ogg" \
        silence 1 0.005 -45d reverse silence 1 0.005 -45d reverse gain -n -9 "${fx[@]}" pad 0.01 0.08
    count=$((count + 1))
done <"$here/lines.tsv"
echo "make_voice: $count lines written to $out"
