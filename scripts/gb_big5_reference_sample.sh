#!/usr/bin/env bash
# Prints the reference rows of the GB -> Big5 table test: 500 GB2312 hanzi
# spread evenly over the 6,763 (the i-th row is hanzi number i * 6763 / 500
# in code order), each converted on its own by tools that the table
# generator does not use: glibc's iconv for the code pages and OpenCC's
# command-line converter with its Taiwan configuration (s2tw: OpenCC's
# traditional form, then the Taiwan variant).
#
#     bash scripts/gb_big5_reference_sample.sh
#
# One line per hanzi: the GB2312 code, the Big5 code ("----" when the
# converted form is not in Big5) and the two characters. Needs the Debian
# packages opencc and libopencc-data; the build never runs it.
set -euo pipefail

cells=()
for ((i = 0; i < 500; i++)); do
  n=$((i * 6763 / 500))
  # Hanzi rows 0xB0..0xF7 hold 94 each, but row 0xD7 only 89.
  lead=$((0xB0 + n / 94))
  if ((lead > 0xD7 || (lead == 0xD7 && n % 94 >= 89))); then
    m=$((n + 5))
    lead=$((0xB0 + m / 94))
    trail=$((0xA1 + m % 94))
  else
    trail=$((0xA1 + n % 94))
  fi
  cells+=("$(printf '%02X%02X' "$lead" "$trail")")
done

gb_lines() { for c in "${cells[@]}"; do printf "\\x${c:0:2}\\x${c:2:2}\n"; done; }
simplified=$(gb_lines | iconv -f GB2312 -t UTF-8)
traditional=$(printf '%s\n' "$simplified" | opencc -c s2tw.json)

# iconv -c leaves the line of a form that Big5 lacks empty: "----".
big5=$(printf '%s\n' "$traditional" | iconv -c -f UTF-8 -t BIG5 | od -An -v -tx1 -w1 |
  awk '$1 == "0a" { print code == "" ? "----" : toupper(code); code = ""; next } { code = code $1 }')

paste -d ' ' <(printf '%s\n' "${cells[@]}") <(printf '%s\n' "$big5") \
  <(printf '%s\n' "$simplified") <(printf '%s\n' "$traditional")
