#!/usr/bin/env bash
# A missing dir file named with a compressor's suffix is made through that
# compressor, so that the real decompressor and the reader read it back; a
# compressor that is missing or fails leaves no file behind.
#   compressed-new-dir-file.sh PATH-TO-INSTALL-KIVO PATH-TO-KIVO
set -u
prog=$(realpath "$1")
kivo=$(realpath "$2")
. "$(dirname "$0")/../script-setup.sh"
case_dir=$(cd "$(dirname "$0")/cases/new-dir-from-template" && pwd)
expected=$case_dir/expect/dir

for pair in gzip:gz xz:xz bzip2:bz2 lzip:lz lzma:lzma; do
  program=${pair%%:*} suffix=${pair##*:}
  w=$tmp/$program; mkdir "$w"; cp "$case_dir/files/doc.kivo" "$w/"
  (cd "$w" && exec "$prog" doc.kivo "dir.$suffix") 2>"$tmp/$program.err" || fail "$program: status $?"
  [ ! -s "$tmp/$program.err" ] || fail "$program: said: $(cat "$tmp/$program.err")"
  [ "$(ls -A "$w")" = "$(printf 'dir.%s\ndoc.kivo' "$suffix")" ] || fail "$program: left: $(ls -A "$w")"
  "$program" -cd <"$w/dir.$suffix" | cmp -s - "$expected" || fail "$program: not the dir file, compressed"
  # The reader finds it along its path and shows the new entry.
  "$kivo" --directory "$w" --output - >"$tmp/$program.out" 2>"$tmp/$program.kivo-err"
  status=$?
  [ $status = 0 ] || fail "$program: the reader ended with $status: $(cat "$tmp/$program.kivo-err")"
  grep -q '^\* Doc: (doc)\.  *A document\.$' "$tmp/$program.out" || fail "$program: the reader shows: $(cat "$tmp/$program.out")"
  [ "$(cat "$tmp/$program.kivo-err")" = "$(printf 'kivo: Writing node (dir.%s)Top...\nkivo: Done.' "$suffix")" ] || fail "$program: the reader said: $(cat "$tmp/$program.kivo-err")"
done

# A compressor that cannot be started, and one that fails.
mkdir "$tmp/bin"
printf '#!/bin/sh\nexit 3\n' >"$tmp/bin/xz"
chmod +x "$tmp/bin/xz"
for failing in "gz:$tmp/nowhere:could not start gzip to create it (No such file or directory)" \
               "xz:$tmp/bin:xz failed; no dir file was made"; do
  IFS=: read -r suffix path message <<<"$failing"
  w=$tmp/failing-$suffix; mkdir "$w"; cp "$case_dir/files/doc.kivo" "$w/"
  (cd "$w" && PATH=$path exec "$prog" doc.kivo "dir.$suffix") 2>"$tmp/failing.err"
  status=$?
  [ $status = 1 ] || fail "failing $suffix: status $status"
  [ "$(cat "$tmp/failing.err")" = "install-kivo: dir.$suffix: $message" ] || fail "failing $suffix: said: $(cat "$tmp/failing.err")"
  [ "$(ls -A "$w")" = doc.kivo ] || fail "failing $suffix: left: $(ls -A "$w")"
done
exit $failed
