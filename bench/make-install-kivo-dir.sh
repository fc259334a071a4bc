#!/usr/bin/env bash
# Writes DATA-DIR/install-kivo/dir, a dir file of 2,000 entries in 40
# sections, and DATA-DIR/install-kivo/new.kivo, a document with one entry for
# a section in the middle of it.
set -eu
data=${1:?usage: make-install-kivo-dir.sh DATA-DIR}
out=$data/install-kivo
mkdir -p "$out"
[ -s "$out/dir" ] && exit 0
awk 'BEGIN {
  print "This is the file .../kivo/dir, which contains the"
  print "topmost node of the Kivo hierarchy, called (dir)Top."
  print "\037"
  print "File: dir,\tNode: Top\tThis is the top of the KIVO tree"
  print ""
  print "* Menu:"
  for (s = 1; s <= 40; s++) {
    print ""
    printf "Section %02d\n", s
    for (e = 1; e <= 50; e++)
      printf "* Program %02d-%02d: (prog%02d%02d).          Does the work of program %d in section %d.\n", s, e, s, e, e, s
  }
}' > "$out/dir.tmp"
mv "$out/dir.tmp" "$out/dir"
printf '%s\n' 'KIVO-DIR-SECTION Section 20' 'START-KIVO-DIR-ENTRY' \
  '* Program 20-25b: (new).   A new program between the others.' 'END-KIVO-DIR-ENTRY' > "$out/new.kivo"
