# Sourced by the install-kivo scripts with the program as $1: what
# tests/script-setup.sh gives, prog, the fixtures of the case
# insert-into-existing-section, and in $tmp/plain/dir what a plain run makes
# of them.
here=$(dirname "${BASH_SOURCE[0]}")
prog=$(realpath "$1")
. "$here/../script-setup.sh"
fixtures=$(cd "$here/cases/insert-into-existing-section/files" && pwd)
mkdir "$tmp/plain" && cp "$fixtures/dir" "$fixtures/foo.kivo" "$tmp/plain/"
(cd "$tmp/plain" && "$prog" foo.kivo dir) || fail "plain run"
