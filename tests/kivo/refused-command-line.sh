#!/usr/bin/env bash
# refused-command-line.sh KIVO: a command line that the reader refuses
# leaves nothing behind: a --dribble file named before the fault is not
# made.
set -u
kivo=$(realpath "$1")
. "$(dirname "$0")/../script-setup.sh"

# run ARGS...: the reader in the scratch folder, its errors kept.
run() {
  (cd "$tmp" && exec env HOME="$tmp" KIVO_MAN_COMMAND=/bin/false "$kivo" "$@") \
    </dev/null >/dev/null 2>"$tmp/err"
  status=$?
}

for bad in --bogus --no -x --file; do
  run --dribble=keys "$bad"
  [ "$status" = 1 ] || fail "--dribble then $bad: exit status $status, expected 1"
  grep -q 'Try --help for more information.' "$tmp/err" || fail "--dribble then $bad: no pointer to --help"
  [ -e "$tmp/keys" ] && fail "--dribble then $bad: the record file was made"
done
exit $failed
