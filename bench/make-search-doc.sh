#!/usr/bin/env bash
# Writes DATA-DIR/search-doc/dump-5000/dump-doc.kivo: the split document of
# about 5 MB that make-dump-doc.sh makes for 5000 nodes, with one more line
# at the end of its last node, "These are the Last Words of the manual.",
# which no other text of the document comes near.
set -eu
data=${1:?usage: make-search-doc.sh DATA-DIR}
bash "$(dirname "$0")/make-dump-doc.sh" "$data/search-doc" 5000
doc=$data/search-doc/dump-5000
# The last node is the last text of the subfile the indirect table names last.
last=$(awk -F: '/^\037/ { table++ } table == 1 && /^dump-doc\.kivo-[0-9]+:/ { name = $1 }
                END { print name }' "$doc/dump-doc.kivo")
words="These are the Last Words of the manual."
grep -q "$words" "$doc/$last" || printf '%s\n' "$words" >> "$doc/$last"
