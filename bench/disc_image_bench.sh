#!/usr/bin/env bash
# The disc image against xorriso on the same folder, in the same run, with a
# warm page cache; the floor is reading the folder's bytes once with cat into
# the image's place. Run by hand:
#   bench/disc_image_bench.sh build/bin/lorikeet-menu [MEGABYTES] [ROUNDS]
# The folder (MEGABYTES of documents, default 600, plus a few thousand small
# files) and the images go to a temporary folder under $TMPDIR (or /tmp),
# removed afterwards. Each round runs all three; the median of the rounds is
# reported. lorikeet-menu syncs the finished image before its rename (the
# whole-file writer does), xorriso does not: the line "sync" shows what a
# sync after xorriso's image costs on this disk.
set -euo pipefail

tool=$(realpath "${1:?usage: disc_image_bench.sh LORIKEET_MENU [MEGABYTES] [ROUNDS]}")
megabytes=${2:-600}
rounds=${3:-5}
work=$(mktemp -d "${TMPDIR:-/tmp}/disc-image-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

disc="$work/disc"
mkdir -p "$disc/Docs" "$disc/Pictures"
# Documents of 10 MB, then small files in folders, as a disc of manuals has.
for ((i = 0; i < megabytes / 10; i++)); do
  head -c $((10 << 20)) /dev/urandom >"$disc/Docs/Manual $i.pdf"
done
for ((d = 0; d < 20; d++)); do
  mkdir -p "$disc/Pictures/Set $d"
  for ((f = 0; f < 100; f++)); do head -c 4096 /dev/urandom >"$disc/Pictures/Set $d/Picture $f.jpg"; done
done
printf '[autorun]\r\nopen=Autorun.exe\r\nicon=Autorun.exe\r\n' >"$disc/Autorun.inf"
printf '#!/bin/sh\nexec ./autorun.bin\n' >"$disc/autorun.sh"
chmod +x "$disc/autorun.sh"
echo "folder: $(du -sm "$disc" | cut -f1) MB in $(find "$disc" -type f | wc -l) files"

# Warm the page cache.
find "$disc" -type f -exec cat {} + >/dev/null

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1; end=$(date +%s.%N); echo "$end - $start" | bc; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A times
for ((r = 0; r < rounds; r++)); do
  rm -f "$work"/*.iso "$work/floor.img"
  times[xorriso]+="$(seconds xorriso -as mkisofs -J -R -V DISC -o "$work/xorriso.iso" "$disc") "
  times[sync]+="$(seconds sync) "
  times[lorikeet]+="$(seconds "$tool" iso -o "$work/lorikeet.iso" --label DISC "$disc") "
  times[floor]+="$(seconds sh -c 'find "$1" -type f -exec cat {} + >"$2"' sh "$disc" "$work/floor.img") "
done
for name in floor xorriso sync lorikeet; do
  printf '%-9s %s s (median of %d: %s)\n' "$name" "$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)" \
    "$rounds" "${times[$name]% }"
done
x=$(tr ' ' '\n' <<<"${times[xorriso]}" | grep . | median)
l=$(tr ' ' '\n' <<<"${times[lorikeet]}" | grep . | median)
echo "lorikeet / xorriso: $(echo "scale=2; $l / $x" | bc)"
ls -l "$work/xorriso.iso" "$work/lorikeet.iso" | awk '{ print $5, $9 }'
