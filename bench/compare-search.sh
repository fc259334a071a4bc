#!/usr/bin/env bash
# Runs search_walk_bench on the document make-search-doc.sh writes and prints
# its figures as a table: for each case and locale, the reader's
# regular-expression search from the first node to the one match in the last
# node, grep -E over the document's files, and the ratio, each the median of
# five runs of the benchmark.
set -eu
build=${1:?usage: compare-search.sh BUILD DATA-DIR}
data=${2:?usage: compare-search.sh BUILD DATA-DIR}
bash "$(dirname "$0")/make-search-doc.sh" "$data"
bench=$build/bench/search_walk_bench
if [ ! -x "$bench" ]; then
  echo "== compare-search: $bench is not built"
  exit 0
fi

echo "== compare-search (build $build): search from the first node to the last against grep -E, medians of 5 runs"
printf '%-14s %-8s %9s %8s %6s\n' case locale "kivo ms" "grep ms" ratio
KIVO_BENCH_DATA=$data "$bench" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2> /dev/null | LC_ALL=C awk -F, '
  NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); column[$i] = i }; next }
  {
    gsub(/"/, "")
    if ($column["error_occurred"] == "true") {
      if (!($1 in failed)) printf "%s: %s\n", $1, $column["error_message"]
      failed[$1]
      next
    }
    if ($1 !~ /_median$/) next
    kind = $1 ~ /Folding/ ? "folding case" : "exact"
    printf "%-14s %-8s %9.1f %8.1f %6.1f\n", kind, $column["label"], $column["real_time"],
           $column["grep_ms"], $column["ratio"]
  }'
