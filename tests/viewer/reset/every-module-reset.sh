#!/usr/bin/env bash
# every-module-reset.sh ARCHIVE...: every module of the store and of the
# viewer's layers (one archive each, the viewer's own last) that keeps state
# in a global, a namespace's or a function's, is reset by its layer: the
# layer's reset (its member *-reset.cc.o) calls a function of the module.
# The viewer's reset calls the reset of every layer. What is read is the
# compiled objects, so no global can hide from the check.
set -u
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The modules whose state no reset needs to touch, and why.
exempt() {
  case "$1" in
  libkivo_store.a:nodes-cache.cc.o) ;;         # made stale by the reset of the loaded files
  libkivo_store.a:search.cc.o) ;;              # the locale's case table, made anew for another locale
  libkivo_store.a:search-prefilter.cc.o) ;;    # the locale's folding rules, likewise
  libkivo_screen.a:window-node.cc.o) ;;        # the file name of reader-made nodes, never written
  libkivo_input.a:doc.cc.o) ;;                 # the commands' functions, put in once by the wiring
  libkivo_input.a:kivomap-file.cc.o) ;;        # the key file read, forgotten by the key maps' reset
  libkivo_commands.a:kivo-messages.cc.o) ;;    # translations of fixed messages, the same every time
  libkivo_commands.a:nodemenu.cc.o) ;;         # the node list's name, never written
  libkivo_commands.a:session-index-apropos.cc.o) ;;  # the apropos node's name, never written
  *) return 1 ;;
  esac
}

# state ARCHIVE: "member symbol" for each object in a writable section;
# guard variables, the sanitizers' own and the like are left out.
state() {
  objdump -t "$1" | awk '
    /file format/ { member = $1; sub(/:$/, "", member); next }
    {
      for (i = 2; i <= NF; i++) if ($i == "O") break
      if (i > NF) next
      section = $(i + 1); name = $NF
      if (section !~ /^\.(bss|data|tbss|tdata)/ || section ~ /rel\.ro|DW\.ref/) next
      if (name ~ /^(_ZGV|__|\.)/) next
      print member, name
    }'
}
# defined ARCHIVE MEMBER, called ARCHIVE MEMBER: the functions a member
# defines, and the symbols it uses from elsewhere.
defined() { nm --defined-only "$1" 2>/dev/null | awk -v m="$2:" '$0 == m { on = 1; next } /:$/ { on = 0 } on && $2 == "T" { print $3 }'; }
called() { nm --undefined-only "$1" 2>/dev/null | awk -v m="$2:" '$0 == m { on = 1; next } /:$/ { on = 0 } on && $1 == "U" { print $2 }'; }

layer_resets=()
for archive in "$@"; do
  name=$(basename "$archive")
  [ -f "$archive" ] || { fail "$archive: no such archive"; continue; }
  reset=$(ar t "$archive" | grep -- '-reset\.cc\.o$')
  [ "$(printf '%s\n' "$reset" | grep -c .)" -le 1 ] || fail "$name: more than one reset: $reset"
  if [ -n "$reset" ]; then
    layer_resets+=("$archive $reset")
    calls=$(called "$archive" "$reset")
  fi
  for member in $(state "$archive" | awk '{ print $1 }' | sort -u); do
    exempt "$name:$member" && continue
    if [ -z "$reset" ]; then
      fail "$name: $member keeps state, and the layer has no reset (a NAME-reset.cc beside its CMake list)"
      continue
    fi
    if ! defined "$archive" "$member" | grep -qxF -f - <(printf '%s\n' "$calls"); then
      fail "$name: $member keeps state ($(state "$archive" | awk -v m="$member" '$1 == m { print $2 }' | c++filt | head -3 | paste -sd, -)), which $reset does not reset"
    fi
  done
done

# The viewer's reset, the last archive's, calls every other layer's.
top=${layer_resets[-1]:-}
[ -n "$top" ] || fail "the last archive has no reset"
read -r top_archive top_member <<<"$top"
top_calls=$(called "$top_archive" "$top_member")
for entry in "${layer_resets[@]:0:${#layer_resets[@]}-1}"; do
  read -r archive member <<<"$entry"
  for function in $(defined "$archive" "$member"); do
    grep -qxF "$function" <<<"$top_calls" ||
      fail "$top_member does not call $(c++filt "$function") of $(basename "$archive")"
  done
done
[ "${#layer_resets[@]}" -ge 2 ] || fail "fewer than two layers have a reset: the archives were not read"
exit $failed
