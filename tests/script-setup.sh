# Sourced by the end-to-end scripts: a scratch folder $tmp, removed at the
# end and open to other users (for runs as another one), and fail, which
# reports a failed check and makes $failed the script's exit status.
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
export LC_ALL=C
