#!/usr/bin/env bash
# Who may change the dir file stays as it was: a file with other hard links
# is rewritten in place, a file the user may not write is refused, and one
# that a new file could not stand in for (another owner) is rewritten in
# place. As root, which may write any file, the runs that need a user who
# may not are made as the user nobody.
#   dir-file-permissions.sh PATH-TO-INSTALL-KIVO
set -u
. "$(dirname "$0")/script-setup.sh"


# A scratch folder W with the document and the fixture's dir file.
fresh() { w=$tmp/$1; mkdir "$w"; cp "$fixtures/foo.kivo" "$fixtures/dir" "$w/"; }

# A second hard link sees the new contents: the file is the same one.
fresh linked; ln "$w/dir" "$w/other-link"; inode=$(stat -c %i "$w/dir")
(cd "$w" && "$prog" foo.kivo dir) || fail "hard link: status $?"
[ "$(stat -c %i "$w/dir")" = "$inode" ] || fail "hard link: the dir file was replaced"
cmp -s "$w/other-link" "$tmp/plain/dir" || fail "hard link: the other link does not see the update"

# The same through a compressor: the compressed contents are built whole first.
fresh linkedgz; gzip "$w/dir"; ln "$w/dir.gz" "$w/other-link.gz"
(cd "$w" && "$prog" foo.kivo dir) || fail "hard link, compressed: status $?"
gzip -cd <"$w/other-link.gz" | cmp -s - "$tmp/plain/dir" || fail "hard link, compressed: not updated"

# In place, a file-size limit stops the run before the file is touched.
fresh linkedlimit
for i in $(seq 100); do echo "* Item $i: (item$i).       Padding the file past the limit."; done >>"$w/dir"
ln "$w/dir" "$w/other-link"; cp "$w/dir" "$tmp/linkedlimit.orig"
(cd "$w" && ulimit -f 2 && exec "$prog" foo.kivo dir) 2>"$tmp/linkedlimit.err"
status=$?
[ $status = 1 ] || fail "hard link, file-size limit: status $status"
[ "$(cat "$tmp/linkedlimit.err")" = "dir: File too large" ] || fail "hard link, file-size limit: message: $(cat "$tmp/linkedlimit.err")"
cmp -s "$w/dir" "$tmp/linkedlimit.orig" || fail "hard link, file-size limit: the dir file changed"

# Runs as a user who may not write everything.
as_user=()
if [ "$(id -u)" = 0 ]; then
  if ! command -v setpriv >/dev/null; then
    echo "note: no setpriv to run as another user; the checks of refused files are skipped"
    exit $failed
  fi
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
owned_by_user() { [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$@"; true; }

# A read-only dir file in a writable directory is refused, not replaced.
fresh readonly; owned_by_user "$w"; chmod 444 "$w/dir"; owner=$(stat -c %u:%g "$w/dir")
(cd "$w" && exec "${as_user[@]}" "$prog" foo.kivo dir) 2>"$tmp/readonly.err"
status=$?
[ $status = 1 ] || fail "read-only file: status $status"
[ "$(cat "$tmp/readonly.err")" = "dir: Permission denied" ] || fail "read-only file: message: $(cat "$tmp/readonly.err")"
cmp -s "$w/dir" "$fixtures/dir" || fail "read-only file: the dir file changed"
[ "$(stat -c %u:%g:%a "$w/dir")" = "$owner:444" ] || fail "read-only file: owner or mode changed"
[ "$(ls -A "$w" | grep -c '^\.dir')" = 0 ] || fail "read-only file: temporary file left"

# A dir file of another owner that the user may write through its group: a
# new file would be the user's, so the file is rewritten in place. Only root
# can make such a file.
if [ "$(id -u)" = 0 ]; then
  fresh group; chown 65534:65534 "$w" "$w/foo.kivo"; chown 0:65534 "$w/dir"; chmod 664 "$w/dir"
  inode=$(stat -c %i "$w/dir")
  (cd "$w" && exec "${as_user[@]}" "$prog" foo.kivo dir) || fail "group-writable file: status $?"
  cmp -s "$w/dir" "$tmp/plain/dir" || fail "group-writable file: not updated"
  [ "$(stat -c %i:%u:%g:%a "$w/dir")" = "$inode:0:65534:664" ] || fail "group-writable file: replaced: $(stat -c %i:%u:%g:%a "$w/dir")"
fi
exit $failed
