#!/usr/bin/env bash
# Fails naming every test whose name is longer than LIMIT characters.
#   check-test-names.sh CTEST BUILD LIMIT
# ctest pads each result line to the longest name, so one long name widens
# every line of the run. The unit tests' names are known only once ctest has
# listed their binaries, which it does before it runs any test: the list read
# here is ctest's own, asked from within the run.
set -eu -o pipefail
ctest=$1 build=$2 limit=$3
names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "ctest lists no tests in $build"; exit 1; }
long=$(printf '%s\n' "$names" | LC_ALL=C awk -v limit="$limit" 'length($0) > limit')
if [ -n "$long" ]; then
  echo "test names longer than $limit characters:"
  printf '%s\n' "$long" | LC_ALL=C awk '{ print "  " length($0) " " $0 }'
  exit 1
fi
