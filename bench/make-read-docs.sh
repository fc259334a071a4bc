#!/usr/bin/env bash
# Writes DATA-DIR/read-doc.kivo, about 8 MB of nodes in the document format,
# and DATA-DIR/read-doc.kivo.gz, the same text compressed.
set -eu
data=${1:?usage: make-read-docs.sh DATA-DIR}
mkdir -p "$data"
out=$data/read-doc.kivo
if [ ! -s "$out" ]; then
  awk 'BEGIN {
    split("the node menu reference index file window search text line word " \
          "document reader label entry section chapter manual page example", words, " ")
    n = length(words); seed = 4242
    for (i = 1; i <= 20000; i++) {
      printf "\037\nFile: read-doc,  Node: Node %d,  Next: Node %d,  Up: Top\n\n", i, i + 1
      for (line = 0; line < 6; line++) {
        text = ""
        for (w = 0; w < 10; w++) {
          seed = (seed * 16807) % 2147483647
          text = text words[seed % n + 1] " "
        }
        print text
      }
      print ""
    }
  }' > "$out.tmp"
  mv "$out.tmp" "$out"
fi
if [ ! -s "$out.gz" ] || [ "$out.gz" -ot "$out" ]; then
  gzip -c < "$out" > "$out.gz.tmp"
  mv "$out.gz.tmp" "$out.gz"
fi
