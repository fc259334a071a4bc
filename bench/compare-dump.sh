#!/usr/bin/env bash
# Times kivo dumping every node of the split documents that make-dump-doc.sh
# writes (--subnodes from Top, to /dev/null) next to cat of their files: the
# best of five runs of each, their ratio, and kivo's peak resident memory
# against one and a half times the document's size plus 8 MB.
set -eu
build=${1:?usage: compare-dump.sh BUILD DATA-DIR}
data=${2:?usage: compare-dump.sh BUILD DATA-DIR}
sizes=(5000 50000)
bash "$(dirname "$0")/make-dump-doc.sh" "$data" "${sizes[@]}"
kivo=$build/kivo/kivo
if [ ! -x "$kivo" ]; then
  echo "== compare-dump: $kivo is not built"
  exit 0
fi

# The best wall time of five runs of the command, in microseconds.
best_us() {
  local best= start end
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    (( t = (end - start) / 1000 ))
    [ -z "$best" ] || [ "$t" -lt "$best" ] && best=$t
  done
  echo "$best"
}

# The peak resident memory of one run, in KB, or ? without a `time` that
# reports peak memory.
peak_kb() {
  local out
  [ -x /usr/bin/time ] || { echo "?"; return; }
  out=$(mktemp)
  /usr/bin/time -f %M -o "$out" "$@" > /dev/null 2>&1 || true
  tail -1 "$out"
  rm -f "$out"
}

dump() { HOME=$data "$kivo" --directory "$1" --file dump-doc --subnodes -o /dev/null; }
catall() { cat "$1"/dump-doc.kivo*; }

echo "== compare-dump (build $build): kivo --subnodes -o /dev/null against cat, best of 5 runs"
printf '%7s %9s %8s %9s %6s %11s %11s\n' nodes "size KB" "cat ms" "kivo ms" ratio "peak KB" "limit KB"
for n in "${sizes[@]}"; do
  docs=$data/dump-$n
  written=$(dump "$docs" 2>&1 | grep -c '^kivo: Writing node' || true)
  size_kb=$(( $(cat "$docs"/dump-doc.kivo* | wc -c) / 1024 ))
  cat_us=$(best_us catall "$docs")
  kivo_us=$(best_us dump "$docs")
  peak=$(peak_kb "$kivo" --directory "$docs" --file dump-doc --subnodes -o /dev/null)
  awk -v n="$written" -v size="$size_kb" -v c="$cat_us" -v k="$kivo_us" -v peak="$peak" \
    'BEGIN { printf "%7d %9d %8.1f %9.1f %6.1f %11s %11d\n", n, size, c / 1000, k / 1000, k / c, peak, size * 1.5 + 8192 }'
done
