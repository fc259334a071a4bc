#!/usr/bin/env bash
# Two runs with different documents on one dir file at the same time: every
# round keeps both entries, plain and compressed, and leaves no file beside
# the dir file.
#   concurrent-runs.sh PATH-TO-INSTALL-KIVO
set -u
. "$(dirname "$0")/script-setup.sh"
rounds=50

cd "$tmp"
for doc in alpha beta; do
  cat >$doc.kivo <<DOC
KIVO-DIR-SECTION Development
START-KIVO-DIR-ENTRY
* $doc: ($doc).                 The $doc tools.
END-KIVO-DIR-ENTRY
DOC
done

for kind in plain gzip; do
  lost=0
  for round in $(seq "$rounds"); do
    rm -rf w && mkdir w
    if [ $kind = gzip ]; then gzip -c <"$fixtures/dir" >w/dir.gz; else cp "$fixtures/dir" w/dir; fi
    "$prog" alpha.kivo w/dir 2>>err & first=$!
    "$prog" beta.kivo w/dir 2>>err & second=$!
    wait $first || fail "$kind round $round: the first run failed"
    wait $second || fail "$kind round $round: the second run failed"
    if [ $kind = gzip ]; then gzip -cd <w/dir.gz >result; else cp w/dir result; fi
    grep -q '^\* alpha: (alpha)' result && grep -q '^\* beta: (beta)' result || lost=$((lost + 1))
    [ "$(ls -A w)" = "$(basename w/dir*)" ] || fail "$kind round $round: left beside it: $(ls -A w)"
  done
  [ $lost = 0 ] || fail "$kind: an entry was lost in $lost of $rounds rounds"
done
[ ! -s err ] || fail "messages: $(sort -u err)"
exit $failed
