#!/usr/bin/env bash
# Writes DATA-DIR/search-text.kivo: about 8 MB of nodes in the document format,
# words from a small vocabulary in a fixed pseudo-random order, with one
# "needle-word" near the start and one near the end.
set -eu
data=${1:?usage: make-search-text.sh DATA-DIR}
mkdir -p "$data"
out=$data/search-text.kivo
[ -s "$out" ] && exit 0
awk 'BEGIN {
  split("the node menu reference index file window search text line word " \
        "document reader label entry section chapter manual page example", words, " ")
  n = length(words); seed = 12345; nodes = 20000
  for (i = 1; i <= nodes; i++) {
    printf "\037\nFile: bench,  Node: Node %d,  Next: Node %d,  Up: Top\n\n", i, i + 1
    for (line = 0; line < 6; line++) {
      text = ""
      for (w = 0; w < 10; w++) {
        seed = (seed * 16807) % 2147483647
        text = text words[seed % n + 1] " "
      }
      if ((i == 2 || i == nodes - 1) && line == 3) text = text "needle-word "
      print text
    }
    print "*Note Node " i + 1 "::  and more."
    print ""
  }
}' > "$out.tmp"
mv "$out.tmp" "$out"
