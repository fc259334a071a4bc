#!/usr/bin/env bash
# Times cat and gzip -dc of the documents that read_bench reads, for
# comparison with its figures: the mean wall time of ten runs of each. The
# reader takes gzip's output through a pipe, so that is timed too.
set -eu
build=${1:?usage: compare-read.sh BUILD DATA-DIR}
data=${2:?usage: compare-read.sh BUILD DATA-DIR}
plain=$data/read-doc.kivo
packed=$plain.gz
[ -s "$plain" ] && [ -s "$packed" ] || bash "$(dirname "$0")/make-read-docs.sh" "$data"

mean_ms() {
  local runs=10 start end
  start=$(date +%s%N)
  for _ in $(seq $runs); do "$@" > /dev/null; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}

echo "== compare-read (build $build): mean of 10 runs"
printf '%-32s %6s ms\n' "cat read-doc.kivo" "$(mean_ms cat "$plain")"
printf '%-32s %6s ms\n' "gzip -dc read-doc.kivo.gz" "$(mean_ms gzip -dc "$packed")"
printf '%-32s %6s ms\n' "gzip -dc read-doc.kivo.gz | cat" \
  "$(mean_ms sh -c 'gzip -dc "$1" | cat' sh "$packed")"
