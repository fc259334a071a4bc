#!/usr/bin/env bash
# Every example of `kivo --help' that opens a manual works on the manuals
# bundled with the reader: each writes its node without a complaint.
#   help-examples.sh PATH-TO-KIVO DOC-FOLDER
set -u
kivo=$(realpath "$1")
doc=$(realpath "$2")
. "$(dirname "$0")/../script-setup.sh"

examples=$("$kivo" --help | sed -n '/^Examples:$/,/^$/p' | grep '^  kivo\b' | sed 's/^  //; s/  .*//')
[ "$(echo "$examples" | wc -l)" = 8 ] || fail "the examples are: $examples"
n=0
while read -r -a words; do
  n=$((n + 1))
  args=("${words[@]:1}")
  case " ${args[*]} " in
    *" -f "*) continue ;;  # a file of the user's, not a manual
  esac
  w=$tmp/example-$n; mkdir "$w"
  output=()
  case " ${args[*]} " in *" -o "*) ;; *) output=(--output out.txt) ;; esac
  # --show-options wants a terminal type able to run a session even to write
  # the node, which it writes without taking the terminal.
  (cd "$w" && TERM=xterm exec "$kivo" --directory "$doc" "${args[@]}" "${output[@]}") \
    </dev/null >/dev/null 2>"$w/err"
  status=$?
  [ $status = 0 ] || fail "${words[*]}: status $status"
  [ -s "$w/out.txt" ] || fail "${words[*]}: nothing written"
  complaints=$(grep -v -e '^kivo: Writing node ' -e '^kivo: Done\.$' "$w/err")
  [ -z "$complaints" ] || fail "${words[*]}: $complaints"
done <<<"$examples"
exit $failed
