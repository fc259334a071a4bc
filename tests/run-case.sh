#!/usr/bin/env bash
# Runs one golden case: run-case.sh PROGRAM CASE-DIR
#
# A case folder holds:
#   args     the arguments, one a line (optional)
#   env      NAME=VALUE lines added to the environment (optional)
#   stdin    standard input (optional; else /dev/null)
#   files/   copied into the scratch folder the program runs in (optional)
# and what must come out:
#   out, err standard output and standard error, exactly (missing: empty)
#   status   the exit status (missing: 0)
#   expect/  every file here must be left in the scratch folder, byte for byte
# In args, env and stdin, @SCRATCH@ stands for the scratch folder's path.
set -u
prog=$1
case=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
work=$tmp/work
mkdir "$work"
[ -d "$case/files" ] && cp -a "$case/files/." "$work/"

expand() { sed "s|@SCRATCH@|$work|g" "$1"; }
args=()
[ -f "$case/args" ] && mapfile -t args < <(expand "$case/args")
envs=()
[ -f "$case/env" ] && mapfile -t envs < <(expand "$case/env")
input=/dev/null
if [ -f "$case/stdin" ]; then expand "$case/stdin" >"$tmp/stdin"; input=$tmp/stdin; fi

(cd "$work" && exec env LC_ALL=C "${envs[@]}" "$prog" "${args[@]}") <"$input" >"$tmp/out" 2>"$tmp/err"
status=$?

failed=0
check() {  # expected-file actual-file what
  local want=$1
  [ -f "$want" ] || want=/dev/null
  if ! cmp -s "$want" "$2"; then
    echo "--- $3 differs:"; diff -u "$want" "$2" | head -n 60; failed=1
  fi
}
check "$case/out" "$tmp/out" "standard output"
check "$case/err" "$tmp/err" "standard error"
want_status=0
[ -f "$case/status" ] && want_status=$(cat "$case/status")
if [ "$status" != "$want_status" ]; then
  echo "--- exit status $status, expected $want_status"; failed=1
fi
if [ -d "$case/expect" ]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$case/expect/"}
    if [ ! -f "$work/$rel" ]; then echo "--- $rel was not left behind"; failed=1; continue; fi
    check "$f" "$work/$rel" "$rel"
  done < <(find "$case/expect" -type f -print0)
fi
exit $failed
