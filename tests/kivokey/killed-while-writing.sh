#!/usr/bin/env bash
# Any signal that ends kivokey while the compiled key file is synced,
# before it is put in place, ends it with the signal's status and leaves the
# old file and no temporary file. Skipped (status 77) where strace cannot
# hold the write.
#   killed-while-writing.sh PATH-TO-KIVOKEY
set -u
prog=$(realpath "$1")
. "$(dirname "$0")/../script-setup.sh"
. "$(dirname "$0")/../held-in-write.sh"
require_held_writes
cd "$tmp"
printf 'x\tnext-line\n' >keys.src

# The signals a user sends, those of a broken pipe, a timer and a limit.
ulimit -c 0
for signal in TERM INT HUP QUIT PIPE ALRM USR1 XCPU; do
  mkdir "$signal" && echo old >"$signal/keys"
  if (cd "$signal" && kill_while_writing $signal fsync '^\.keys\.' "$prog" ../keys.src -o keys \
      && echo "$killed_status ${left:-none}" >../result); then
    read -r status remaining <result
    [ "$status" = $((128 + $(kill -l $signal))) ] || fail "SIG$signal: status $status"
    [ "$remaining" = none ] || fail "SIG$signal: left behind: $remaining"
    [ "$(cat "$signal/keys")" = old ] || fail "SIG$signal: the old file changed"
  else
    fail "SIG$signal: the run never reached its write"
  fi
done
exit $failed
