#!/usr/bin/env bash
# manual-pages.sh KIVO PAGE: with the roff PAGE installed as kivofixture(1),
# a name that is no document is dumped as a manual page.
set -u
kivo=$(realpath "$1")
fixture=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"

mkdir -p "$tmp/man/man1" "$tmp/docs"
cp "$fixture" "$tmp/man/man1/kivofixture.1"
chmod -R a+rX "$tmp/man"
printf '\037\nFile: dir,\tNode: Top,\tThe top.\n\n* Menu:\n\n* Guide: (guide).\tA guide.\n' \
  >"$tmp/docs/dir"

failed=0
fail() { echo "--- $*"; failed=1; }

# run NAME [ENV...]: the dump of NAME in $out, its status in $status.
run() {
  name=$1
  shift
  (cd "$tmp" && exec env -u KIVO_MAN_COMMAND LC_ALL=C MANPATH="$tmp/man" MANWIDTH=80 \
    MAN_KEEP_FORMATTING=1 KIVOPATH="$tmp/docs" "$@" "$kivo" --output - -- "$name") \
    </dev/null >"$tmp/out" 2>"$tmp/err"
  status=$?
  out=$(cat "$tmp/out"; echo .)
  out=${out%.}
}
# expect TEXT: the dump holds TEXT.
expect() {
  [[ $out == *"$1"* ]] || fail "$name: no \"$1\" in the dump: $out"
}

run kivofixture
[ "$status" = 0 ] || fail "kivofixture: exit status $status"
expect $'File: *manpages*,  Node: kivofixture,  Up: (dir)\n\n'
expect 'kivofixture - a page made for the tests'
expect $'\nSEE ALSO\n       ls(1), cp(1)'
[[ $out == *$'\b'* ]] && fail "kivofixture: overstrikes left in the dump"

run 'kivofixture(1)'
expect $'Node: kivofixture(1),  Up: (dir)\n'
expect 'kivofixture prints nothing at all.'

# A document of the name comes before the manual page.
printf '\037\nFile: kivofixture,  Node: Top,  Up: (dir)\n\nThe document.\n' \
  >"$tmp/docs/kivofixture.kivo"
run kivofixture
expect 'The document.'
[[ $out == *manpages* ]] && fail "kivofixture: the document lost to the manual page"
rm "$tmp/docs/kivofixture.kivo"

# A stand-in formatter: its separator bytes are dropped; a name that would be
# an option never reaches it.
cat >"$tmp/formatter" <<'SCRIPT'
#!/bin/sh
echo "$2" >>"$(dirname "$0")/ran"
printf 'one\037two\n'
SCRIPT
chmod 755 "$tmp/formatter"
run page KIVO_MAN_COMMAND="$tmp/formatter"
expect $'Node: page,  Up: (dir)\n\nonetwo\n'
[[ $out == *$'\037'* ]] && fail "page: a separator byte left in the dump"
run -x KIVO_MAN_COMMAND="$tmp/formatter"
[[ $out == *manpages* ]] && fail "-x: dumped as a manual page"
[ "$(cat "$tmp/ran")" = page ] || fail "the formatter ran for: $(cat "$tmp/ran")"

exit $failed
