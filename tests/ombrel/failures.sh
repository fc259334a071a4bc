#!/usr/bin/env bash
# Runs ombrel where it must fail: checks the message, the status and that no
# partial output is left. Usage: failures.sh PROGRAM
set -u
prog=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
export LC_ALL=C
failed=0

expect() {  # what status message
  local what=$1 want_status=$2 want_err=$3
  if [ "$status" != "$want_status" ]; then
    echo "--- $what: exit status $status, expected $want_status"; failed=1
  fi
  if [ "$(cat err)" != "$want_err" ]; then
    echo "--- $what: standard error:"; cat err; echo "--- expected:"; echo "$want_err"; failed=1
  fi
}
expect_gone() {  # what file
  if [ -e "$2" ]; then echo "--- $1: $2 was left behind"; failed=1; fi
}

# A line without a page number ends the run; the output begun is removed.
printf '%s\n' '\entry {a}{1}{a}' '\entry {b}{}{b}' >nopage.cp
echo stale >nopage.cps
"$prog" nopage.cp 2>err; status=$?
expect "no page number" 1 'ombrel: No page number in \entry {b}{}{b}'
expect_gone "no page number" nopage.cps

# An output that hits the file-size limit is reported and removed.
for i in $(seq 1 500); do printf '\\entry {w%04d}{%d}{word %04d}\n' "$i" "$i" "$i"; done >big.cp
(ulimit -f 4; trap '' XFSZ; exec "$prog" big.cp) 2>err; status=$?
expect "size limit" 1 'ombrel: big.cps: File too large'
expect_gone "size limit" big.cps

# The same with SIGXFSZ left as it comes: ombrel ignores it and reports.
(ulimit -f 4; exec "$prog" big.cp) 2>err; status=$?
expect "size limit, signal not ignored" 1 'ombrel: big.cps: File too large'
expect_gone "size limit, signal not ignored" big.cps


# A full device named as the output is reported and left alone.
"$prog" big.cp -o /dev/full 2>err; status=$?
expect "full device" 1 'ombrel: /dev/full: No space left on device'
[ -c /dev/full ] || { echo "--- /dev/full is gone"; failed=1; }

# An input whose size does not fit 32 bits is refused before it is read.
truncate -s 3G huge.cp
"$prog" huge.cp 2>err; status=$?
expect "huge input" 1 'ombrel: huge.cp: file too large'
expect_gone "huge input" huge.cps

exit $failed
