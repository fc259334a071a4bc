#!/usr/bin/env bash
# The compiled key file is rewritten in place where a new file could not
# stand in for it (other hard links, a directory that takes no new file), and
# a file-size limit gives a reported failure.
#   output-file.sh PATH-TO-KIVOKEY
set -u
prog=$(realpath "$1")
. "$(dirname "$0")/../script-setup.sh"
cd "$tmp"

# A source whose compiled file is larger than one 1024-byte block.
{
  for i in $(seq 95); do printf 'x%d\tnext-line\n' "$i"; done
  echo '#echo-area'
  for i in $(seq 95); do printf 'y%d\techo-area-kill-line\n' "$i"; done
  echo '#var'
  for i in $(seq 70); do printf 'v%d=%d\n' "$i" "$i"; done
} >big.src
chmod 644 big.src
"$prog" big.src -o expected || fail "plain run: status $?"

# A second hard link sees the new file.
mkdir linked; echo old >linked/keys; ln linked/keys linked/other
"$prog" big.src -o linked/keys || fail "hard link: status $?"
cmp -s linked/other expected || fail "hard link: the other link does not see the new file"

# A file-size limit: reported, and the old file stays, with no temporary file.
mkdir limit; echo old >limit/keys
(ulimit -f 1 && exec "$prog" big.src -o limit/keys) 2>limit.err
status=$?
[ $status = 1 ] || fail "file-size limit: status $status"
[ "$(cat limit.err)" = "kivokey: error writing to \`limit/keys' - File too large" ] || fail "file-size limit: message: $(cat limit.err)"
[ "$(cat limit/keys)" = old ] || fail "file-size limit: the old file changed"
[ "$(ls -A limit)" = keys ] || fail "file-size limit: left behind: $(ls -A limit)"

# A writable file in a directory that takes no new file: made immutable for
# root, who may write into any directory, and read-only for anyone else.
mkdir locked; echo old >locked/keys; inode=$(stat -c %i locked/keys)
if [ "$(id -u)" = 0 ]; then
  lock() { chattr +i locked; }; unlock() { chattr -i locked; }
else
  lock() { chmod 555 locked; }; unlock() { chmod 755 locked; }
fi
if lock 2>/dev/null; then
  "$prog" big.src -o locked/keys 2>locked.err || fail "unwritable directory: status $?: $(cat locked.err)"
  unlock
  cmp -s locked/keys expected || fail "unwritable directory: not rewritten"
  [ "$(stat -c %i locked/keys)" = "$inode" ] || fail "unwritable directory: replaced"
else
  echo "note: no way to make a directory unwritable here; that check is skipped"
fi

exit $failed
