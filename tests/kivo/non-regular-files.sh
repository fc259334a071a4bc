#!/usr/bin/env bash
# non-regular-files.sh KIVO SPLIT-DOCS: a FIFO or a directory where a
# document, or a subfile named by a split document's indirect table, is
# expected is refused at once and named, as a missing subfile is. SPLIT-DOCS
# holds split.kivo with its subfiles split.kivo-1 (Top, Alpha) and
# split.kivo-2 (Beta).
set -u
kivo=$(realpath "$1")
. "$(dirname "$0")/../script-setup.sh"
mkdir "$tmp/docs"
cp "$2"/split.kivo* "$tmp/docs/"

# run ARGS...: the reader's dump to standard output, with a deadline, so that
# an open that waits fails the test instead of hanging it.
run() {
  (cd "$tmp" && exec env HOME="$tmp" KIVO_MAN_COMMAND=/bin/false \
    timeout 10 "$kivo" --output - "$@") </dev/null >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ "$status" = 124 ] && fail "$*: still waiting after 10 seconds"
}
# refused WHAT MESSAGE ARGS...: the run fails with MESSAGE alone.
refused() {
  what=$1 message=$2
  shift 2
  run "$@"
  [ "$status" = 1 ] || fail "$what: exit status $status, expected 1"
  printf 'kivo: %s\n' "$message" | cmp -s - "$tmp/err" ||
    fail "$what: standard error is \"$(cat "$tmp/err")\", expected \"kivo: $message\""
}

mkfifo "$tmp/fifo" "$tmp/packed.gz"
mkdir "$tmp/folder"
refused 'a FIFO as the document' './fifo: Not a regular file' --file ./fifo
refused 'a FIFO to decompress' './packed.gz: Not a regular file' --file ./packed.gz
refused 'a directory as the document' './folder: Is a directory' --file ./folder

subfile=$tmp/docs/split.kivo-1
rm "$subfile"
mkfifo "$subfile"
refused 'a FIFO as a subfile' "$subfile: Not a regular file" --directory "$tmp/docs" --file split
# The nodes of the other subfiles stay readable.
run --directory "$tmp/docs" --file split --node Beta
[ "$status" = 0 ] || fail "Beta beside a FIFO subfile: exit status $status"
grep -q 'Node: Beta' "$tmp/out" || fail "Beta beside a FIFO subfile was not written"

rm "$subfile"
mkdir "$subfile"
refused 'a directory as a subfile' "$subfile: Is a directory" --directory "$tmp/docs" --file split
rmdir "$subfile"
refused 'a missing subfile' "$subfile: No such file or directory" --directory "$tmp/docs" --file split

exit $failed
