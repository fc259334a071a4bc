#!/usr/bin/env bash
# Signals while the dir file is written: a file-size limit gives a reported
# failed write, and any signal that ends the run ends it with its own
# status, leaving the old file and no temporary file beside it.
#   dir-file-signals.sh PATH-TO-INSTALL-KIVO
set -u
. "$(dirname "$0")/script-setup.sh"

# Waits up to ten seconds for COMMAND to succeed.
wait_for() {
  local deadline=$((SECONDS + 10))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.02
  done
}
temporary_files() { ls -A "$1" | grep '^\.dir\.'; }

# A file-size limit below the new file's size, SIGXFSZ left as it comes.
w=$tmp/limit; mkdir "$w"; cp "$fixtures/foo.kivo" "$w/"
{ cat "$fixtures/dir"; for i in $(seq 100); do echo "* Item $i: (item$i).       Padding the file past the limit."; done; } >"$w/dir"
cp "$w/dir" "$tmp/limit.orig"
(cd "$w" && ulimit -f 2 && exec "$prog" foo.kivo dir) 2>"$tmp/limit.err"
status=$?
[ $status = 1 ] || fail "file-size limit: status $status, expected 1"
[ "$(cat "$tmp/limit.err")" = "dir: File too large" ] || fail "file-size limit: message: $(cat "$tmp/limit.err")"
cmp -s "$w/dir" "$tmp/limit.orig" || fail "file-size limit: the dir file changed"
[ -z "$(temporary_files "$w")" ] || fail "file-size limit: temporary file left"

# A compressor that holds the run in the write until it is killed: "gzip"
# found first along PATH decompresses with the real one, but when asked to
# compress it says so and waits.
real_gzip=$(command -v gzip)
mkdir "$tmp/bin"
cat >"$tmp/bin/gzip" <<SCRIPT
#!/bin/sh
[ "\$1" = -cd ] && exec "$real_gzip" -cd
echo \$\$ >"\$HOLD_DIR/compressor"
exec sleep 60
SCRIPT
chmod +x "$tmp/bin/gzip"

# The signals a user sends, those of a broken pipe, timers and limits, and
# a crash; none may leave the temporary file.
ulimit -c 0
for signal in TERM INT HUP QUIT PIPE ALRM USR1 USR2 XCPU SEGV RTMIN; do
  w=$tmp/$signal; mkdir "$w"; cp "$fixtures/foo.kivo" "$w/"
  gzip -c <"$fixtures/dir" >"$w/dir.gz"
  cp "$w/dir.gz" "$tmp/$signal.orig"
  # Started in the background, a shell's child ignores SIGINT and SIGQUIT
  # unless told otherwise; the trap puts their default actions back.
  (cd "$w" && trap - INT QUIT && HOLD_DIR=$w PATH=$tmp/bin:$PATH exec "$prog" foo.kivo dir) &
  run=$!
  if wait_for test -s "$w/compressor" && wait_for temporary_files "$w" >/dev/null; then
    kill -s $signal $run
    { wait $run; } 2>/dev/null
    status=$?
    [ $status = $((128 + $(kill -l $signal))) ] || fail "SIG$signal: status $status"
    [ -z "$(temporary_files "$w")" ] || fail "SIG$signal: temporary file left"
    cmp -s "$w/dir.gz" "$tmp/$signal.orig" || fail "SIG$signal: the dir file changed"
  else
    fail "SIG$signal: the run never reached its write"
    kill $run
  fi
  [ -s "$w/compressor" ] && kill "$(cat "$w/compressor")" 2>/dev/null
done
exit $failed
