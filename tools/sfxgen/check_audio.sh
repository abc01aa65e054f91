#!/usr/bin/env bash
# Listen-check of the committed sound set with sox: length, peak and RMS of every file, with
# files that are nearly silent (RMS under -40 dBFS) or touch full scale marked.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bad=0
for f in "$root"/content/audio/{sfx,music,ambience,voice}/*; do
    stats=$(sox "$f" -n stat 2>&1)
    len=$(awk '/^Length/ {print $3}' <<<"$stats")
    max=$(awk '/^Maximum amplitude/ {print $3}' <<<"$stats")
    min=$(awk '/^Minimum amplitude/ {print $3}' <<<"$stats")
    rms=$(awk '/^RMS     amplitude/ {print $3}' <<<"$stats")
    flag=$(awk -v mx="$max" -v mn="$min" -v r="$rms" \
        'BEGIN { if (r < 0.01) print "SILENT"; else if (mx >= 0.999 || mn <= -0.999) print "CLIPPED"; else print "ok" }')
    [[ "$flag" == ok ]] || bad=$((bad + 1))
    printf '%-40s %7.2fs  peak %6.3f/%6.3f  rms %.3f  %s\n' "${f#"$root"/content/audio/}" "$len" "$max" "$min" "$rms" "$flag"
done
echo "$bad file(s) flagged"
[[ $bad -eq 0 ]]
