#!/usr/bin/env bash
# An output directory that cannot be written: kivokey names the file and the
# reason, ends with status 1, and the file already there, which may not be
# written either, keeps its contents. As root, which may write anywhere, the
# program runs as the user nobody.
set -u
prog=$1
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
mkdir "$tmp/locked"
printf 'x quit\n' >"$tmp/in"
printf 'old\n' >"$tmp/locked/keys.kivo"
chmod 755 "$tmp"
chmod 644 "$tmp/in"
chmod 444 "$tmp/locked/keys.kivo"
chmod 555 "$tmp/locked"

run=("$prog")
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || exit 77
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups "$prog")
fi

failed=0
for out in locked/new.kivo locked/keys.kivo; do
  err=$(cd "$tmp" && LC_ALL=C "${run[@]}" in -o "$out" 2>&1 >/dev/null)
  status=$?
  want="kivokey: cannot create output file \`$out' - Permission denied"
  if [ "$status" != 1 ] || [ "$err" != "$want" ]; then
    echo "--- -o $out: status $status, message: $err"; failed=1
  fi
done
[ "$(cat "$tmp/locked/keys.kivo")" = old ] || { echo "--- the old file changed"; failed=1; }
[ "$(ls -A "$tmp/locked")" = keys.kivo ] || { echo "--- files left behind: $(ls -A "$tmp/locked")"; failed=1; }
exit $failed
