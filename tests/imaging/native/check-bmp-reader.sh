#!/usr/bin/env bash
# Opens the BMP files that WriteBmpForReader makes with ImageMagick and checks size,
# depth, gray palette and that the pixels come out top row first as written.
set -euo pipefail
# Arguments: the writer program, after the emulator that runs it in a cross build.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$@" "$dir"
for name in file buffer; do
  bmp=$dir/$name.bmp
  info=$(identify -verbose "$bmp")
  summary=$(identify -format '%m %w %h %z %[type]' "$bmp")
  [[ "$summary" =~ ^BMP[23]?\ 250\ 7\ 8\ Grayscale$ ]] || { echo "$name.bmp: got '$summary'"; exit 1; }
  grep -q 'Colormap entries: 256' <<<"$info" || { echo "$name.bmp: no 256-entry colour map"; echo "$info"; exit 1; }
  # Every palette entry i must be the gray (i,i,i).
  palette=$(sed -n '/^  Colormap:/,/^  [A-Z]/p' <<<"$info" | grep -E '^ +[0-9]+: \(' || true)
  bad=$(awk '{ i=$1; sub(":","",i); v=$2; gsub(/[()]/,"",v); split(v, c, ",");
              if (!(c[1]==i && c[2]==i && c[3]==i)) print }' <<<"$palette" | head -3)
  [ "$(wc -l <<<"$palette")" -eq 256 ] && [ -z "$bad" ] || { echo "$name.bmp: palette is not gray: $bad"; exit 1; }
  convert "$bmp" -depth 8 "gray:$dir/$name.gray"
  cmp "$dir/$name.gray" "$dir/pixels.gray" || { echo "$name.bmp: pixels differ from the rows written (orientation?)"; exit 1; }
done
echo "both BMP images read back as 250x7 8-bit gray, top row first"
