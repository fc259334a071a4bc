#!/usr/bin/env bash
# Times kivo dumping every node of the split document that make-dump-doc.sh
# writes (--subnodes from Top, to /dev/null), next to cat of its files: the
# mean wall time of five runs of each.
set -eu
build=${1:?usage: compare-dump.sh BUILD DATA-DIR}
data=${2:?usage: compare-dump.sh BUILD DATA-DIR}
docs=$data/dump
[ -s "$docs/dump-doc.kivo" ] || bash "$(dirname "$0")/make-dump-doc.sh" "$data"
kivo=$build/kivo/kivo
if [ ! -x "$kivo" ]; then
  echo "== compare-dump: $kivo is not built"
  exit 0
fi

mean_ms() {
  local runs=5 start end
  start=$(date +%s%N)
  for _ in $(seq $runs); do "$@" > /dev/null 2>&1; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}

dump() { HOME=$data "$kivo" --directory "$docs" --file dump-doc --subnodes --output -; }
nodes=$(dump 2>&1 >/dev/null | grep -c '^kivo: Writing node' || true)
echo "== compare-dump (build $build): mean of 5 runs, $nodes nodes written"
printf '%-40s %6s ms\n' "cat dump-doc.kivo*" "$(mean_ms sh -c 'cat "$1"/dump-doc.kivo*' sh "$docs")"
printf '%-40s %6s ms\n' "kivo --subnodes --output - (to /dev/null)" "$(mean_ms dump)"
