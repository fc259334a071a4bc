#!/usr/bin/env bash
# Writes DATA-DIR/dump/dump-doc.kivo, a split document of about 5 MB in
# subfiles dump-doc.kivo-1, -2, ...: a Top node whose menu names 100
# chapters, each with a menu of 50 sections of about 1 KB.
set -eu
data=${1:?usage: make-dump-doc.sh DATA-DIR}
out=$data/dump
[ -s "$out/dump-doc.kivo" ] && exit 0
mkdir -p "$out"
LC_ALL=C awk -v out="$out" '
function add(name, text,   node) {
  node = "\037\nFile: dump-doc.kivo,  Node: " name ",  Up: Top\n" text
  if (sub_len[nsub] > 512 * 1024) { nsub++; sub_len[nsub] = length(preamble); sub_first[nsub] = pos }
  tag[++ntags] = name "\177" pos
  printf "%s", node > (out "/dump-doc.kivo-" nsub)
  sub_len[nsub] += length(node); pos += length(node)
}
BEGIN {
  preamble = "Dump benchmark document.\n"
  nsub = 1; pos = length(preamble); sub_first[1] = pos; sub_len[1] = length(preamble)
  for (k = 1; k <= 20; k++) printf "%s", preamble > (out "/dump-doc.kivo-" k)
  para = ""
  for (w = 0; w < 10; w++) para = para "the reader writes every node of the manual once "
  menu = "\n* Menu:\n\n"
  for (c = 1; c <= 100; c++) menu = menu "* Chapter " c "::\n"
  add("Top", "\nThe whole manual.\n" menu)
  for (c = 1; c <= 100; c++) {
    menu = "\n* Menu:\n\n"
    for (s = 1; s <= 50; s++) menu = menu "* Section " c "." s "::\n"
    add("Chapter " c, "\n" para "\n" menu)
    for (s = 1; s <= 50; s++) add("Section " c "." s, "\n" para "\n" para "\n")
  }
  main = out "/dump-doc.kivo.tmp"
  printf "%s\037\nIndirect:\n", preamble > main
  for (k = 1; k <= nsub; k++) printf "dump-doc.kivo-%d: %d\n", k, sub_first[k] > main
  printf "\037\nTag Table:\n(Indirect)\n" > main
  for (t = 1; t <= ntags; t++) printf "Node: %s\n", tag[t] > main
  printf "\037\nEnd Tag Table\n" > main
}'
for k in $(seq 20); do
  f=$out/dump-doc.kivo-$k
  [ "$(wc -c < "$f")" -gt 25 ] || rm -f "$f"
done
mv "$out/dump-doc.kivo.tmp" "$out/dump-doc.kivo"
