#!/usr/bin/env bash
# The compiled key file is rewritten in place where a new file could not
# stand in for it (other hard links, a directory that takes no new file), a
# file-size limit gives a reported failure, and a terminating signal while it
# is written leaves no temporary file.
#   output-file.sh PATH-TO-KIVOKEY
set -u
prog=$(realpath "$1")
. "$(dirname "$0")/../script-setup.sh"
. "$(dirname "$0")/../held-in-write.sh"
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

# Killed while the file is synced, before it is put in place.
if can_hold_writes; then
  for signal in TERM INT HUP; do
    mkdir "$signal" && echo old >"$signal/keys"
    if (cd "$signal" && kill_while_writing $signal fsync '^\.keys\.' "$prog" ../big.src -o keys \
        && echo "$killed_status ${left:-none}" >../result); then
      read -r status remaining <result
      [ "$status" = $((128 + $(kill -l $signal))) ] || fail "SIG$signal: status $status"
      [ "$remaining" = none ] || fail "SIG$signal: left behind: $remaining"
      [ "$(cat "$signal/keys")" = old ] || fail "SIG$signal: the old file changed"
    else
      fail "SIG$signal: the run never reached its write"
    fi
  done
else
  echo "note: strace cannot hold a write here; the checks of signals are skipped"
fi
exit $failed
