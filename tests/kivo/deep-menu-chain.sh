#!/usr/bin/env bash
# deep-menu-chain.sh KIVO: the subnodes of a chain of menus thousands of
# levels deep are dumped, in order, within a stack far smaller than a walk
# that took stack for each level would need.
set -u
kivo=$(realpath "$1")
. "$(dirname "$0")/../script-setup.sh"

# Top names N1, and each Ni names N(i+1); the last names no node.
levels=8000
awk -v n=$levels 'BEGIN {
  printf "\037\nFile: chain,  Node: Top,  Up: (dir)\n\n* Menu:\n\n* N1::\n"
  for (i = 1; i <= n; i++)
    printf "\037\nFile: chain,  Node: N%d,  Up: (dir)\n\n* Menu:\n\n* N%d::\n", i, i + 1
}' >"$tmp/chain.kivo"

(cd "$tmp" && ulimit -s 256 && exec env HOME="$tmp" KIVO_MAN_COMMAND=/bin/false \
  "$kivo" --file ./chain.kivo --subnodes --output out) </dev/null 2>"$tmp/err"
status=$?

[ "$status" = 0 ] || fail "exit status $status"
written=$(grep -c '^kivo: Writing node ' "$tmp/err")
[ "$written" = $((levels + 1)) ] || fail "$written nodes written, expected $((levels + 1))"
# The order is the chain's: each node's header comes right after the one before.
headers=$(grep -a -o 'Node: [A-Za-z0-9]*' "$tmp/out" | cut -d' ' -f2 | tr '\n' ' ')
want=$(printf 'Top '; seq -f 'N%g' 1 "$levels" | tr '\n' ' ')
[ "$headers" = "$want" ] || fail "the nodes were not written in the chain's order"
tail -n 2 "$tmp/err" | cmp -s - <(printf "kivo: Cannot find node \`(chain.kivo)N%d'.\nkivo: Done.\n" \
  $((levels + 1))) || fail "unexpected end of standard error: $(tail -n 2 "$tmp/err")"
exit $failed
