#!/usr/bin/env bash
# Writing the dir file back: compressed round trips with the real compressors,
# a symbolic link, and failures that must leave the old file as it was.
#   dir-file-writing.sh PATH-TO-INSTALL-KIVO
set -u
. "$(dirname "$0")/script-setup.sh"

for pair in gzip:gz xz:xz bzip2:bz2; do
  program=${pair%%:*} suffix=${pair##*:}
  w=$tmp/$program; mkdir "$w"; cp "$fixtures/foo.kivo" "$w/"
  "$program" -c <"$fixtures/dir" >"$w/dir.$suffix"
  (cd "$w" && "$prog" foo.kivo dir) || fail "$program: status $?"
  [ ! -e "$w/dir" ] || fail "$program: a plain dir file appeared"
  "$program" -cd <"$w/dir.$suffix" | cmp -s - "$tmp/plain/dir" || fail "$program: round trip differs"
done

# A symbolic link is followed: the real file is replaced and keeps its mode.
w=$tmp/link; mkdir -p "$w/real"; cp "$fixtures/foo.kivo" "$w/"
cp "$fixtures/dir" "$w/real/dir"; chmod 640 "$w/real/dir"; ln -s real/dir "$w/dir"
(cd "$w" && "$prog" foo.kivo dir) || fail "link: status $?"
[ -L "$w/dir" ] || fail "link: the link was replaced"
cmp -s "$w/real/dir" "$tmp/plain/dir" || fail "link: target not updated"
[ "$(stat -c %a "$w/real/dir")" = 640 ] || fail "link: mode not kept"
[ -z "$(ls -A "$w/real" | grep -v '^dir$')" ] || fail "link: stray files"

# A missing dir file behind a link is created where the link points, with
# the mode the umask gives.
w=$tmp/newlink; mkdir -p "$w/real"; cp "$fixtures/foo.kivo" "$w/"; ln -s real/dir "$w/dir"
(cd "$w" && umask 027 && exec "$prog" foo.kivo dir) || fail "new link: status $?"
[ -L "$w/dir" ] && [ -f "$w/real/dir" ] || fail "new link: not created behind the link"
[ "$(stat -c %a "$w/real/dir")" = 640 ] || fail "new link: mode $(stat -c %a "$w/real/dir")"
grep -q '^\* Foo: (foo)' "$w/real/dir" || fail "new link: entry missing"

# Checks that a failed run left DIR-FILE byte for byte as ORIGINAL, status 1,
# and no temporary file beside it.
check_intact() {  # what status dir-file original
  [ "$2" = 1 ] || fail "$1: status $2, expected 1"
  cmp -s "$3" "$4" || fail "$1: the dir file changed"
  [ -z "$(ls -A "$(dirname "$3")" | grep '^\.dir')" ] || fail "$1: temporary file left"
}

# A full file system, as a file-size limit: writes fail with EFBIG.
w=$tmp/full; mkdir "$w"; cp "$fixtures/foo.kivo" "$w/"
{ cat "$fixtures/dir"; for i in $(seq 100); do echo "* Item $i: (item$i).       Padding the file past the limit."; done; } >"$w/dir"
cp "$w/dir" "$tmp/full.orig"
(cd "$w" && trap '' XFSZ && ulimit -f 2 && exec "$prog" foo.kivo dir) 2>"$tmp/full.err"
check_intact "full file system" $? "$w/dir" "$tmp/full.orig"
grep -q 'dir: File too large' "$tmp/full.err" || fail "full file system: message: $(cat "$tmp/full.err")"

# The same through a compressor.
w=$tmp/fullgz; mkdir "$w"; cp "$fixtures/foo.kivo" "$w/"
head -c 5000 /dev/urandom | base64 | sed 's/^/  /' | cat "$fixtures/dir" - | gzip -c >"$w/dir.gz"
cp "$w/dir.gz" "$tmp/fullgz.orig"
(cd "$w" && trap '' XFSZ && ulimit -f 4 && exec "$prog" foo.kivo dir) 2>/dev/null
check_intact "full file system, compressed" $? "$w/dir.gz" "$tmp/fullgz.orig"

# A directory that takes no new file: made immutable for root, who may write
# into any directory, and read-only for anyone else. The dir file, which may
# be written, is rewritten in place.
w=$tmp/readonly; mkdir "$w"; cp "$fixtures/foo.kivo" "$fixtures/dir" "$w/"
if [ "$(id -u)" = 0 ]; then
  lock() { chattr +i "$w"; }; unlock() { chattr -i "$w"; }
else
  lock() { chmod 555 "$w"; }; unlock() { chmod 755 "$w"; }
fi
inode=$(stat -c %i "$w/dir")
if lock 2>/dev/null; then
  trap 'unlock; rm -rf "$tmp"' EXIT
  (cd "$w" && exec "$prog" foo.kivo dir) 2>"$tmp/ro.err" || fail "unwritable directory: status $?: $(cat "$tmp/ro.err")"
  cmp -s "$w/dir" "$tmp/plain/dir" || fail "unwritable directory: dir file not updated"
  [ "$(stat -c %i "$w/dir")" = "$inode" ] || fail "unwritable directory: the dir file was replaced"
  [ "$(ls -A "$w")" = "$(printf 'dir\nfoo.kivo')" ] || fail "unwritable directory: stray files: $(ls -A "$w")"
  unlock
else
  echo "note: no way to make a directory unwritable here; that check is skipped"
fi

exit $failed
