# Sourced by the end-to-end scripts that kill a program while it writes.
#   kill_while_writing SIGNAL SYSCALL PATTERN COMMAND...
# runs COMMAND in the current folder under strace, which holds the first
# SYSCALL (a write or a sync) for two seconds; once a file whose name matches
# the extended regular expression PATTERN is there, sends SIGNAL to COMMAND.
# Sets killed_status to COMMAND's exit status and left to the names matching
# PATTERN that remain. Returns 1 when the file never appeared.
#   require_held_writes: ends the script with ctest's skip status (77) unless
#   strace is there and may trace here.

require_held_writes() {
  command -v strace >/dev/null && strace -o /dev/null -qq true 2>/dev/null && return
  echo "strace cannot hold a write here"
  exit 77
}

kill_while_writing() {
  local signal=$1 syscall=$2 pattern=$3
  shift 3
  # Started in the background, a shell's child ignores SIGINT and SIGQUIT
  # unless told otherwise; the trap puts their default actions back.
  (trap - INT QUIT; exec strace -f -qq -o /dev/null -e trace="$syscall" \
    -e inject="$syscall":delay_enter=2000000:when=1 "$@") &
  local tracer=$! traced='' deadline=$((SECONDS + 10))
  # The traced program is strace's only child.
  until [ -n "$traced" ] && ls -A | grep -Eq "$pattern"; do
    if [ $SECONDS -ge $deadline ]; then
      kill $tracer; wait $tracer
      return 1
    fi
    sleep 0.02
    traced=$(cat "/proc/$tracer/task/$tracer/children" 2>/dev/null)
  done
  kill -s "$signal" $traced
  { wait $tracer; } 2>/dev/null
  killed_status=$?
  left=$(ls -A | grep -E "$pattern")
  return 0
}
