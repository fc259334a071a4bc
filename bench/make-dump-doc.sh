#!/usr/bin/env bash
# Writes DATA-DIR/dump-N/dump-doc.kivo for N of 5000 and 50000 (or the node
# counts given after DATA-DIR): a split document in subfiles dump-doc.kivo-1,
# -2, ... of about 512 KB each, whose Top node's menu names N/50 chapters,
# each with a menu of 50 sections of about 1 KB.
set -eu
data=${1:?usage: make-dump-doc.sh DATA-DIR [NODES...]}
shift
[ $# -gt 0 ] || set -- 5000 50000
for nodes in "$@"; do
  out=$data/dump-$nodes
  [ -s "$out/dump-doc.kivo" ] && continue
  mkdir -p "$out"
  rm -f "$out"/dump-doc.kivo-*
  LC_ALL=C awk -v out="$out" -v chapters=$((nodes / 50)) '
  function add(name, text,   node) {
    node = "\037\nFile: dump-doc.kivo,  Node: " name ",  Up: Top\n" text
    if (sub_len[nsub] > 512 * 1024) new_subfile()
    tag[++ntags] = name "\177" pos
    printf "%s", node > (out "/dump-doc.kivo-" nsub)
    sub_len[nsub] += length(node); pos += length(node)
  }
  function new_subfile() {
    if (nsub) close(out "/dump-doc.kivo-" nsub)
    nsub++; sub_len[nsub] = length(preamble); sub_first[nsub] = pos
    printf "%s", preamble > (out "/dump-doc.kivo-" nsub)
  }
  BEGIN {
    preamble = "Dump benchmark document.\n"
    pos = length(preamble)
    new_subfile()
    para = ""
    for (w = 0; w < 10; w++) para = para "the reader writes every node of the manual once "
    menu = "\n* Menu:\n\n"
    for (c = 1; c <= chapters; c++) menu = menu "* Chapter " c "::\n"
    add("Top", "\nThe whole manual.\n" menu)
    for (c = 1; c <= chapters; c++) {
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
  mv "$out/dump-doc.kivo.tmp" "$out/dump-doc.kivo"
done
