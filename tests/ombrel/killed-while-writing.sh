#!/usr/bin/env bash
# Any signal that ends ombrel while it writes its output removes the
# partial output and ends the run with the signal's status. Skipped (status
# 77) where strace cannot hold the write.
#   killed-while-writing.sh PATH-TO-OMBREL
set -u
prog=$(realpath "$1")
. "$(dirname "$0")/../script-setup.sh"
. "$(dirname "$0")/../held-in-write.sh"
require_held_writes
cd "$tmp"
for i in $(seq 1 500); do printf '\\entry {w%04d}{%d}{word %04d}\n' "$i" "$i" "$i"; done >big.cp

# The signals a user sends, those of a broken pipe, a timer and a limit.
ulimit -c 0
for signal in TERM INT HUP QUIT PIPE ALRM USR1 XCPU; do
  if kill_while_writing $signal write '^big\.cps$' "$prog" big.cp; then
    [ "$killed_status" = $((128 + $(kill -l $signal))) ] || fail "SIG$signal: status $killed_status"
    [ -z "$left" ] || fail "SIG$signal: $left was left behind"
  else
    fail "SIG$signal: the run never reached its write"
  fi
done
exit $failed
